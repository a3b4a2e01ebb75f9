// When the game pauses: the window out of focus, minimised, hidden or the app in the background each
// pause it, and it resumes only when none of them holds any more. And a headless window is a picture
// of the logical screen, needing no display.
#include "platform/sdl/game_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
}  // namespace reef::platform
