#include "platform/sdl/game_window.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "engine/input/screen.h"

namespace reef::platform {
namespace {

// The window's size as the window system has it, which is not SDL's idea of it when SDL's full screen
// was not carried out (X11 without a window manager); false when only SDL's idea can be had.
bool SystemWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) != 0) {
            width = a.width;
            height = a.height;
            return true;
        }
    }
#endif
    SDL_GetWindowSize(window, &width, &height);
    return false;
}

// How long a window manager may take to make the window cover the screen.
constexpr uint64_t kFullscreenAnswerMs = 600;

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->m_platform = options.platform;
    if (options.headless) {
        // ARGB8888: the compositor paints the world straight into it (see FrameRenderer).
        w->m_surface = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        w->m_renderer = w->m_surface ? SDL_CreateSoftwareRenderer(w->m_surface) : nullptr;
        if (!w->m_renderer) {
            error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return nullptr;
        }
        return w;
    }

    // As large as fits on the display with room for its decorations, keeping the logical screen's shape.
    int width = static_cast<int>(kScreenWidth), height = static_cast<int>(kScreenHeight);
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, usable.w * 0.95f / kScreenWidth, usable.h * 0.9f / kScreenHeight});
        width = static_cast<int>(kScreenWidth * fit);
        height = static_cast<int>(kScreenHeight * fit);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow("深海守城 Tidekeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
    if (!w->m_window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_window, 320, 160);
    if (!options.software)
        w->m_renderer =
            SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->m_renderer) w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->m_renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The software renderer may claim vsync without waiting for anything: the loop then paces itself.
    if (SDL_GetRendererInfo(w->m_renderer, &info) == 0)
        w->m_vsync =
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return w;
}

GameWindow::~GameWindow() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_surface) SDL_FreeSurface(m_surface);
}

// Both boxes are worked out from the sizes as they are now, never from a size that was asked for.
Letterbox GameWindow::OutputBox() const {
    const auto lw = static_cast<float>(m_logicalWidth), lh = static_cast<float>(m_logicalHeight);
    if (m_surface) return Letterbox::Fit(m_surface->w, m_surface->h, lw, lh);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) SDL_GetWindowSizeInPixels(m_window, &w, &h);
    return Letterbox::Fit(w, h, lw, lh);
}

Letterbox GameWindow::PointerBox() const {
    if (!m_window) return OutputBox();
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return Letterbox::Fit(w, h, static_cast<float>(m_logicalWidth), static_cast<float>(m_logicalHeight));
}

bool GameWindow::fullscreen() const {
    return m_coveringByItself || (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool GameWindow::ToggleFullscreen() {
    if (!m_window) return false;
    m_fullscreenAskedAt = 0;
    if (m_coveringByItself) {
        m_coveringByItself = false;
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowedPlace.w, m_windowedPlace.h);
        SDL_SetWindowPosition(m_window, m_windowedPlace.x, m_windowedPlace.y);
        return true;
    }
    if (fullscreen()) return SDL_SetWindowFullscreen(m_window, 0) == 0;
    // The place and size to come back to, should the window have to cover the screen by itself.
    SDL_GetWindowPosition(m_window, &m_windowedPlace.x, &m_windowedPlace.y);
    SDL_GetWindowSize(m_window, &m_windowedPlace.w, &m_windowedPlace.h);
    if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    m_fullscreenAskedAt = std::max<uint64_t>(1, SDL_GetTicks64());
    return true;
}

void GameWindow::FollowFullscreen() {
    if (!m_window || m_fullscreenAskedAt == 0 || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) == 0)
        return;
    if (SDL_GetTicks64() < m_fullscreenAskedAt + kFullscreenAnswerMs) return;
    m_fullscreenAskedAt = 0;
    int w = 0, h = 0, sdlW = 0, sdlH = 0;
    if (!SystemWindowSize(m_window, w, h)) return;
    SDL_GetWindowSize(m_window, &sdlW, &sdlH);
    if (w == sdlW && h == sdlH) return;  // the window manager did it
    // Nobody answered: back to SDL's window (which is the window's real size), then cover the screen.
    SDL_Rect screen{0, 0, 0, 0};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    if (SDL_SetWindowFullscreen(m_window, 0) != 0 || SDL_GetDisplayBounds(display, &screen) != 0) return;
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
    m_coveringByItself = true;
}

void GameWindow::Present() {
    if (m_window) SDL_RenderPresent(m_renderer);
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

bool GameWindow::HandleWindowEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_minimized = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            m_hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            m_hidden = false;
            break;
        default:
            break;
    }
    return true;
}

void GameWindow::ApplyRequests(const Application& app) {
    if (!m_window) return;
    if (app.SystemPointerVisible() != m_pointerVisible) {
        m_pointerVisible = app.SystemPointerVisible();
        SDL_ShowCursor(m_pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    }
    const std::optional<ResolutionRequest> want = app.RequestedResolution();
    if (!want) return;
    if (m_applied && m_applied->width == want->width && m_applied->height == want->height &&
        m_applied->fullScreen == want->fullScreen)
        return;
    m_applied = want;
    if (want->width > 0 && want->height > 0) {
        m_logicalWidth = want->width;
        m_logicalHeight = want->height;
    }
    // On the desktop the player decides (--fullscreen, F11); a phone's game is full screen as designed.
    if (m_platform != Platform::Android) return;
    if (want->fullScreen) {
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowSize(m_window, want->width, want->height);
    }
}

}  // namespace reef::platform
