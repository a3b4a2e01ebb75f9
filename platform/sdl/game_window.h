// reef::platform::GameWindow: where frames go. Windowed: a resizable SDL window (or full screen) with
// an SDL_Renderer, accelerated with vsync where the machine allows it, the software renderer otherwise;
// it follows the game's resolution, full-screen and pointer requests and tells when the game should
// pause. Headless: a software renderer drawing into a 1800 x 900 picture in memory, needing no display.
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
};

class GameWindow {
  public:
    /// Opens the window or the picture. Null, with `error` set, on failure (no display, say).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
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

    /// Applies the game's requests: a new resolution or full-screen state (each new request once) and
    /// the system pointer's visibility.
    void ApplyRequests(const Application& app);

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
    std::optional<ResolutionRequest> m_applied;
};

}  // namespace reef::platform
