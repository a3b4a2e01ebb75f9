// Scroll views: the normalized position (vertical 1 at the top), value-changed events, the wheel, drags
// with inertia after release, elastic and clamped ends, and unscaled time.
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

// Runs a scroll view inside a full engine: tests push pointer and wheel events or set the position
// directly, step frames, and read back the normalized position, the content's rect and the events
// heard. Position changes show at once, while the change event is raised during a step, so counts
// of events are checked after stepping. Scrolling down moves the content up: its top goes from y =
// 600 at position 1 to 1500 at position 0.
constexpr Vec2 kInside{900, 450};  // the middle of the view

// A 400 x 300 view (700..1100 x 300..600) over a list 1200 high whose top starts at the view's top:
// 900 pixels can be scrolled.
class ScrollView : public ::testing::Test {
  protected:
    ScrollView() {
        Canvas& canvas = CreateCanvas(h.world(), "menu");
        RectTransform& viewRt = CreateUiObject(canvas.transform(), "view");
        viewRt.extraSize = {400, 300};
        viewRt.owner().Add<Image>();
        content = &CreateUiObject(viewRt.transform(), "content");
        // The content spans the view's width and hangs from its top edge, so an anchorOffset of
        // zero is the unscrolled state.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->extraSize = {0, 1200};
        scroll = &viewRt.owner().Add<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onChange.Add([this](Vec2 p) { heard.push_back(p); });
        // Steps once after everything is connected, so the tests start from a view that has
        // already been through a frame.
        h.Step();
    }
    // All the events given reach the engine in the same frame. Gestures that need time between
    // their parts, such as a drag, take one call for each part.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) h.engine().input().Push(e);
        h.Step();
    }
    float y() const { return scroll->verticalScroll(); }
    float contentTop() const { return content->canvasRect().max.y; }

    testing::Harness h;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> heard;
};

TEST_F(ScrollView, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_FLOAT_EQ(contentTop(), 600.0f);
    EXPECT_TRUE(heard.empty()) << "nothing moved yet";

    scroll->SetVerticalScroll(0.0f);
    EXPECT_FLOAT_EQ(content->canvasRect().min.y, 300.0f) << "the list's bottom at the view's bottom";
    EXPECT_FLOAT_EQ(y(), 0.0f);
    scroll->SetVerticalScroll(0.5f);
    // Half of the 900 scrollable pixels have passed, so the top is 450 above its resting place.
    EXPECT_FLOAT_EQ(contentTop(), 600.0f + 450.0f);
    EXPECT_FLOAT_EQ(y(), 0.5f);
    scroll->SetScrollPosition({0.3f, 7.0f});
    EXPECT_FLOAT_EQ(y(), 1.0f) << "a position past the end is taken as the end";
    // Three different positions were set since the last step, yet the last equals the one that
    // step ended on. Events come from comparing frames, not from the setters.
    h.Step();
    EXPECT_TRUE(heard.empty()) << "back where the frame began: the view did not move";

    scroll->SetVerticalScroll(0.5f);
    scroll->SetVerticalScroll(0.25f);
    h.Step();
    ASSERT_EQ(heard.size(), 1u) << "one event for the frame, after the changes";
    EXPECT_FLOAT_EQ(heard[0].y, 0.25f);
    h.Step(3);
    EXPECT_EQ(heard.size(), 1u) << "no event while nothing moves";
}

TEST_F(ScrollView, AListShorterThanTheViewStaysAtItsTop) {
    // 100 px of content in a view of 300 leaves nothing to scroll, so neither a set position nor
    // the wheel may move it off the top.
    content->extraSize = {0, 100};
    scroll->SetVerticalScroll(0.5f);
    EXPECT_FLOAT_EQ(contentTop(), 600.0f);
    Frame({InputEvent::PointerMove(kInside), InputEvent::Wheel(-3)});
    EXPECT_FLOAT_EQ(contentTop(), 600.0f);
}

TEST_F(ScrollView, TheWheelScrollsAndStopsAtTheEnds) {
    Frame({InputEvent::PointerMove(kInside), InputEvent::Wheel(-1)});
    EXPECT_FLOAT_EQ(contentTop(), 660.0f) << "down one notch: 60 pixels";
    EXPECT_NEAR(y(), 1.0f - 60.0f / 900.0f, 1e-5f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard.back().y, y(), 1e-6f);

    // Three notches are 180 px but only 60 remain above. The wheel stops dead at the end, although
    // drags in this default setup may go past it. The pointer is still over the view from the
    // frame before.
    Frame({InputEvent::Wheel(3)});
    EXPECT_FLOAT_EQ(y(), 1.0f) << "up past the top stops at the top";
    const size_t events = heard.size();
    Frame({InputEvent::Wheel(1)});
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_EQ(heard.size(), events) << "no event when already at the top";

    Frame({InputEvent::Wheel(-100)});
    EXPECT_FLOAT_EQ(y(), 0.0f) << "down past the bottom stops at the bottom";
    // The position is at the bottom, so five notches up would show if the wheel were heard from
    // outside the view.
    Frame({InputEvent::PointerMove({100, 100}), InputEvent::Wheel(5)});
    EXPECT_FLOAT_EQ(y(), 0.0f) << "the wheel away from the view does nothing";
}

TEST_F(ScrollView, ADragMovesTheListAndItGlidesOnAfterRelease) {
    Frame({InputEvent::PointerMove(kInside), InputEvent::PointerDown(kInside)});
    // 8 px is still below the drag threshold and 20 px is beyond it. The distance used up in
    // crossing it is not applied to the list.
    Frame({InputEvent::PointerMove(kInside + Vec2{0, 8})});
    EXPECT_FLOAT_EQ(contentTop(), 600.0f) << "not past the drag threshold yet";
    Frame({InputEvent::PointerMove(kInside + Vec2{0, 20})});  // the drag begins here
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(contentTop(), 600.0f) << "the drag starts from where it began";
    // The pointer goes from 20 to 170 above its start. Measured from where the drag began, that is
    // 150 px, so the top rises from 600 to 750.
    for (int i = 1; i <= 5; ++i) Frame({InputEvent::PointerMove(kInside + Vec2{0, 20.0f + 30.0f * i})});
    EXPECT_FLOAT_EQ(contentTop(), 750.0f);
    const float atRelease = y();
    EXPECT_NEAR(atRelease, 1.0f - 150.0f / 900.0f, 1e-5f);
    const size_t eventsWhileDragging = heard.size();
    EXPECT_EQ(eventsWhileDragging, 5u) << "one event per frame that moved";

    // The pointer still moves in the frame of the release, so the list is let go in motion; the
    // position was read before this frame.
    Frame({InputEvent::PointerMove(kInside + Vec2{0, 200}), InputEvent::PointerUp(kInside + Vec2{0, 200})});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_GT(scroll->velocity().y, 0.0f) << "moving up as the drag did";
    float last = y();
    int framesGliding = 0;
    // The glide has to end with a velocity of exactly zero for this loop to finish; the limit
    // keeps a glide that never ends from hanging the test.
    while (scroll->velocity().y != 0.0f && framesGliding < 1000) {
        h.Step();
        // A lower value is further down the list, so the glide may slow or pause but not turn
        // back.
        EXPECT_LE(y(), last) << "gliding on the same way, frame " << framesGliding;
        last = y();
        ++framesGliding;
    }
    EXPECT_GT(framesGliding, 10) << "the glide lasts, slowing down";
    EXPECT_LT(framesGliding, 1000) << "and stops";
    EXPECT_LT(y(), atRelease - 0.05f);
    EXPECT_GT(heard.size(), eventsWhileDragging + 10);
    const size_t settled = heard.size();
    h.Step(10);
    EXPECT_EQ(heard.size(), settled);
}

TEST_F(ScrollView, WithoutInertiaTheListStopsAtRelease) {
    scroll->inertia = false;
    Frame({InputEvent::PointerMove(kInside), InputEvent::PointerDown(kInside)});
    for (int i = 1; i <= 5; ++i) Frame({InputEvent::PointerMove(kInside + Vec2{0, 30.0f * i})});
    Frame({InputEvent::PointerUp(kInside + Vec2{0, 150})});
    // Read after the frame of the release, so the check covers the frames that follow, where a
    // glide would show.
    const float top = contentTop();
    h.Step(30);
    EXPECT_FLOAT_EQ(contentTop(), top);
}

TEST_F(ScrollView, ClampedMovementStopsAtTheEndsEvenWhenFlung) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Pulling down at the top does nothing.
    Frame({InputEvent::PointerMove(kInside), InputEvent::PointerDown(kInside)});
    Frame({InputEvent::PointerMove(kInside - Vec2{0, 100})});
    EXPECT_FLOAT_EQ(y(), 1.0f);
    Frame({InputEvent::PointerUp(kInside - Vec2{0, 100})});
    // A hard fling up runs into the bottom and stays there.
    Frame({InputEvent::PointerDown(kInside)});
    // The drag begins at the first of these moves, so the list has followed 600 px by the last one
    // and at most 720 with the release. That is short of the 900 available, which leaves the rest
    // to the fling.
    for (int i = 1; i <= 6; ++i) Frame({InputEvent::PointerMove(kInside + Vec2{0, 120.0f * i})});
    Frame({InputEvent::PointerMove(kInside + Vec2{0, 840}), InputEvent::PointerUp(kInside + Vec2{0, 840})});
    h.Step(200);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    // Reaching the end must also clear the velocity, or the list would go on pushing against it.
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(heard.back().y, 0.0f);
}

TEST_F(ScrollView, ElasticMovementGivesWayPastAnEndAndSpringsBack) {
    Frame({InputEvent::PointerMove(kInside), InputEvent::PointerDown(kInside)});
    Frame({InputEvent::PointerMove(kInside - Vec2{0, 20})});
    // The move before began the drag at -20, so the pull counts from there: 220 - 20 = 200.
    Frame({InputEvent::PointerMove(kInside - Vec2{0, 220})});  // pulled 200 pixels down past the top
    const float pulled = 600.0f - contentTop();
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f) << "it gives way less than the pointer moved";
    EXPECT_GT(y(), 1.0f) << "past the end reads above 1";
    Frame({InputEvent::PointerUp(kInside - Vec2{0, 220})});
    h.Step(120);
    // The spring closes in on the end gradually, so a small distance is allowed where the clamped
    // test asks for the exact end.
    EXPECT_NEAR(contentTop(), 600.0f, 0.01f);
    EXPECT_NEAR(y(), 1.0f, 1e-4f);
    EXPECT_NEAR(heard.back().y, 1.0f, 1e-4f);
}

TEST_F(ScrollView, ItScrollsAndGlidesWhileTheTimeScaleIsZero) {
    // The scale stays at zero to the end of the test, so movement driven by scaled time would
    // stand still.
    h.engine().time().SetScale(0.0f);
    Frame({InputEvent::PointerMove(kInside), InputEvent::Wheel(-2)});
    // Two notches of 60 px on top of 600.
    EXPECT_FLOAT_EQ(contentTop(), 720.0f);
    Frame({InputEvent::PointerDown(kInside)});
    for (int i = 1; i <= 5; ++i) Frame({InputEvent::PointerMove(kInside + Vec2{0, 30.0f * i})});
    Frame({InputEvent::PointerMove(kInside + Vec2{0, 180}), InputEvent::PointerUp(kInside + Vec2{0, 180})});
    const float atRelease = contentTop();
    h.Step(20);
    EXPECT_GT(contentTop(), atRelease) << "inertia runs on real time";
}

TEST_F(ScrollView, HorizontalPositionIsZeroAtTheLeft) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // The content now takes its height from the view and hangs from its left edge. Its width is
    // extraSize alone: 1000 against the view's 400.
    content->SetAnchors({0, 0}, {0, 1});
    content->pivot = {0, 0.5f};
    content->extraSize = {1000, 0};  // 600 pixels wider than the view, its left edge at the view's
    EXPECT_FLOAT_EQ(scroll->horizontalScroll(), 0.0f);
    // With the vertical axis off, a notch of 60 px goes to the horizontal one, out of the 600 px
    // available.
    Frame({InputEvent::PointerMove(kInside), InputEvent::Wheel(-1)});
    EXPECT_NEAR(scroll->horizontalScroll(), 60.0f / 600.0f, 1e-5f) << "the wheel scrolls sideways";
    scroll->SetHorizontalScroll(1.0f);
    // At 1 the content's right edge meets the view's right edge.
    EXPECT_FLOAT_EQ(content->canvasRect().max.x, 1100.0f);
    EXPECT_FLOAT_EQ(contentTop(), 600.0f) << "the vertical axis does not move";
}

}  // namespace
}  // namespace reef
