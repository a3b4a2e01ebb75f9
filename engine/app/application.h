// reef::Application: what the game asks of the program around it: quit, where to keep files, which
// platform it runs on, and the screen resolution it would like. The platform layer reads the requests.
#pragma once

#include <optional>
#include <string>

namespace reef {

enum class Platform { Desktop, Android, Headless };

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

class Application {
  public:
    Application(std::string dataDirectory, Platform platform);

    /// Asks the program to end after the current frame.
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    /// The directory for stored settings and local data (created if missing; may be empty for none).
    const std::string& DataDirectory() const { return m_dataDirectory; }
    Platform platform() const { return m_platform; }
    /// Records a screen-resolution request (pixels); the platform honours it as far as it can.
    void RequestResolution(int width, int height, bool fullScreen);
    /// The last request, if any.
    std::optional<ResolutionRequest> RequestedResolution() const { return m_resolution; }
    /// Shows or hides the system's mouse pointer over the game (hidden while the game draws its own
    /// cursor); the platform applies it after each frame. Platforms without a pointer ignore it.
    void SetSystemPointerVisible(bool visible) { m_systemPointerVisible = visible; }
    bool SystemPointerVisible() const { return m_systemPointerVisible; }

  private:
    std::string m_dataDirectory;
    Platform m_platform;
    bool m_quitRequested = false;
    std::optional<ResolutionRequest> m_resolution;
    bool m_systemPointerVisible = true;
};

}  // namespace reef
