// When the game pauses: the window out of focus, minimised, hidden or the app in the background each
// pause it, and it resumes only when none of them holds any more. A headless window is a picture of the
// logical screen, needing no display. A real window (SDL's dummy display) stays a window on the desktop
// whatever the game asks, switches with F11, and is drawn and pointed at by its real size, whatever size
// was asked for.
#include "platform/sdl/game_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/render/camera.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/harness.h"

namespace reef::platform {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

std::unique_ptr<GameWindow> Headless() {
    WindowOptions options;
    options.headless = true;
    std::string error;
    auto w = GameWindow::Open(options, error);
    EXPECT_TRUE(w) << error;
    return w;
}

TEST(GameWindow, HeadlessIsTheLogicalScreenInMemory) {
    auto w = Headless();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->headless());
    const Letterbox box = w->OutputBox();
    EXPECT_EQ(box.outputWidth, 1800);
    EXPECT_EQ(box.outputHeight, 900);
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
    EXPECT_EQ(w->rendererName(), "software");
    EXPECT_FALSE(w->ShouldPause());
}

TEST(GameWindow, PausesWhileAnyReasonHolds) {
    auto w = Headless();
    ASSERT_TRUE(w);
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(w->ShouldPause());
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(w->ShouldPause());  // still minimised
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(w->ShouldPause());
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(w->ShouldPause());
    w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(w->ShouldPause());
    w->SetInBackground(true);
    EXPECT_TRUE(w->ShouldPause());
    w->SetInBackground(false);
    EXPECT_FALSE(w->ShouldPause());
}

TEST(GameWindow, OtherEventsAreNotWindowEvents) {
    auto w = Headless();
    ASSERT_TRUE(w);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(w->HandleWindowEvent(key));
    EXPECT_TRUE(w->HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_MOVED)));
    EXPECT_FALSE(w->ShouldPause());
}

// --- a real window ------------------------------------------------------------------------------------

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Open(Platform platform, bool fullscreen = false) {
        WindowOptions options;
        options.platform = platform;
        options.fullscreen = fullscreen;
        options.software = true;
        std::string error;
        window = GameWindow::Open(options, error);
        ASSERT_TRUE(window) << error;
    }
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        return {w, h};
    }
    // The size the window manager (here: the test) gives the window, whatever was asked for; its events
    // arrive as they would.
    void Resize(int w, int h) {
        SDL_SetWindowSize(window->window(), w, h);
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) window->HandleWindowEvent(e);
    }

    std::unique_ptr<GameWindow> window;
};

TEST_F(RealWindow, OnTheDesktopTheGamesFullScreenRequestLeavesAWindow) {
    Open(Platform::Desktop);
    const auto before = Size();
    Application app("", Platform::Desktop);
    app.RequestResolution(1800, 900, true);
    window->ApplyRequests(app);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(Size(), before) << "the request sets the logical screen, not the window";
    EXPECT_EQ(window->logicalWidth(), 1800);
    EXPECT_EQ(window->logicalHeight(), 900);
}

TEST_F(RealWindow, OnAndroidTheGamesFullScreenRequestIsHonoured) {
    Open(Platform::Android);
    Application app("", Platform::Android);
    app.RequestResolution(1800, 900, true);
    window->ApplyRequests(app);
    EXPECT_TRUE(window->fullscreen());
}

TEST_F(RealWindow, FullscreenOptionStartsFullScreenAndF11SwitchesBothWays) {
    Open(Platform::Desktop, true);
    EXPECT_TRUE(window->fullscreen());
    ASSERT_TRUE(window->ToggleFullscreen()) << SDL_GetError();
    EXPECT_FALSE(window->fullscreen());
    ASSERT_TRUE(window->ToggleFullscreen()) << SDL_GetError();
    EXPECT_TRUE(window->fullscreen());
}

TEST_F(RealWindow, DrawingAndThePointerFollowTheWindowsRealSize) {
    Open(Platform::Desktop);
    Application app("", Platform::Desktop);
    app.RequestResolution(1800, 900, true);
    window->ApplyRequests(app);

    // A scene of one colour, so that the drawn view shows against the bars.
    testing::Harness h;
    GameObject& cameraObject = h.engine().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.Add<Camera>().SetBackgroundColor(Color{1, 0, 0, 1});
    h.Step();
    FrameRenderer frame(window->renderer(), nullptr);

    for (const auto& [w, h2] :
         {std::pair{1000, 700}, std::pair{640, 480}, std::pair{1500, 420}, std::pair{900, 450}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h2));
        Resize(w, h2);
        ASSERT_EQ(Size(), (std::pair{w, h2}));
        const Letterbox want = Letterbox::Fit(w, h2);
        const Letterbox out = window->OutputBox();
        const Letterbox pointer = window->PointerBox();
        EXPECT_EQ(out.outputWidth, w);
        EXPECT_EQ(out.outputHeight, h2);
        EXPECT_FLOAT_EQ(out.scale, want.scale);
        EXPECT_FLOAT_EQ(pointer.scale, want.scale);
        // The window's middle is the logical screen's middle; the view's top-left corner its top-left.
        const Vec2 middle = pointer.ToLogical(w / 2.0f, h2 / 2.0f);
        EXPECT_NEAR(middle.x, 900.0f, 1.0f);
        EXPECT_NEAR(middle.y, 450.0f, 1.0f);
        const Vec2 corner = pointer.ToLogical(want.offsetX, want.offsetY);
        EXPECT_NEAR(corner.x, 0.0f, 0.5f);
        EXPECT_NEAR(corner.y, 900.0f, 0.5f);

        // Drawn for this size: the view in red exactly where the letterbox puts it, bars around it.
        frame.Draw(h.engine(), out);
        SDL_Surface* picture = ReadPixels(window->renderer(), w, h2);
        ASSERT_NE(picture, nullptr) << SDL_GetError();
        const auto red = [&](float x, float y) {
            const auto* row =
                static_cast<const uint8_t*>(picture->pixels) + static_cast<int>(y) * picture->pitch;
            const uint8_t* p = row + static_cast<int>(x) * 4;
            return p[0] > 200 && p[1] < 50 && p[2] < 50;
        };
        const float x0 = want.offsetX, y0 = want.offsetY, x1 = x0 + want.viewWidth(),
                    y1 = y0 + want.viewHeight();
        EXPECT_TRUE(red(x0 + 1, y0 + 1));
        EXPECT_TRUE(red(x1 - 2, y1 - 2));
        EXPECT_TRUE(red(w / 2.0f, h2 / 2.0f));
        EXPECT_TRUE(y0 < 2 || !red(w / 2.0f, y0 - 2)) << "the bar above the view";
        EXPECT_TRUE(x0 < 2 || !red(x0 - 2, h2 / 2.0f)) << "the bar left of the view";
        SDL_FreeSurface(picture);
        window->Present();
    }
}

}  // namespace
}  // namespace reef::platform
