// reef::platform::GameWindow: where frames go. Windowed: a resizable SDL window (or full screen) with
// an SDL_Renderer, accelerated with vsync where the machine allows it, the software renderer otherwise;
// it follows the game's resolution and pointer requests and tells when the game should pause. On the
// desktop the game's resolution request only sets the logical screen: the window stays a window unless
// --fullscreen is given or the player presses F11 (which toggles); on Android a full-screen request is
// honoured. Drawing and the pointer follow the window's real size, asked anew on every frame and every
// event, whatever size was asked for and whatever the window manager made of it. Headless: a software
// renderer drawing into a 1800 x 900 picture in memory, needing no display.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/application.h"
#include "platform/sdl/letterbox.h"

namespace reef::platform {

struct WindowOptions {
    bool headless = false;
    bool fullscreen = false;
    /// Use the software renderer even with a GPU (screenshots are drawn the same way everywhere).
    bool software = false;
    /// Where the window runs: a full-screen request of the game is honoured on Android only.
    Platform platform = Platform::Desktop;
};

class GameWindow {
  public:
    /// Opens the window or the picture. Null, with `error` set, on failure (no display, say).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    /// The window (null headless).
    SDL_Window* window() const { return m_window; }
    /// Headless: the picture in memory the renderer draws into; windowed: null.
    SDL_Surface* picture() const { return m_surface; }
    /// The logical screen in the renderer's output pixels.
    Letterbox OutputBox() const;
    /// The logical screen in window points, the coordinates of mouse events.
    Letterbox PointerBox() const;
    /// Shows the drawn frame (windowed), or nothing (headless: the picture already holds it).
    void Present();
    /// The renderer waits for the display's refresh when presenting.
    bool vsync() const { return m_vsync; }
    bool headless() const { return m_window == nullptr; }
    /// The renderer's name ("opengl", "software", ...).
    std::string rendererName() const;

    /// Follows a window event: focus, minimising, showing. Returns true if it was one.
    bool HandleWindowEvent(const SDL_Event& event);
    /// The app went to the background or came back (mobile life-cycle events).
    void SetInBackground(bool background) { m_background = background; }
    /// The game should not tick: the window is out of focus, minimised, hidden or in the background.
    bool ShouldPause() const { return !m_focused || m_minimized || m_hidden || m_background; }

    /// Applies the game's requests (each new one once): a resolution sets the logical screen (and, on
    /// Android, the full-screen state); and the system pointer's visibility.
    void ApplyRequests(const Application& app);
    /// Switches between a window and full screen (F11). Returns false, leaving things as they are, when
    /// the system refuses (the reason is in SDL_GetError()).
    bool ToggleFullscreen();
    /// Once a frame: where the system's full screen needs a window manager and none made the window
    /// cover the screen (X11 without one), the window is made to cover it by itself (no border, the
    /// screen's place and size), so that SDL's idea of its size is its real size again.
    void FollowFullscreen();
    /// The window covers the screen (SDL's full screen, or by itself where that needed a window manager).
    bool fullscreen() const;
    /// The logical screen's size: the game's resolution request, 1800 x 900 until one comes.
    int logicalWidth() const { return m_logicalWidth; }
    int logicalHeight() const { return m_logicalHeight; }

  private:
    GameWindow() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // headless picture
    bool m_vsync = false;
    bool m_focused = true;
    bool m_minimized = false;
    bool m_hidden = false;
    bool m_background = false;
    bool m_pointerVisible = true;
    Platform m_platform = Platform::Desktop;
    int m_logicalWidth = static_cast<int>(kScreenWidth);
    int m_logicalHeight = static_cast<int>(kScreenHeight);
    std::optional<ResolutionRequest> m_applied;
    // F11 asked for full screen at this SDL_GetTicks() time and it is not confirmed yet (0: nothing asked).
    uint64_t m_fullscreenAskedAt = 0;
    // Covering the screen by itself, with the window's place and size to go back to.
    bool m_coveringByItself = false;
    SDL_Rect m_windowedPlace{0, 0, 0, 0};
};

}  // namespace reef::platform
