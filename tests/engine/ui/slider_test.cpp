// Sliders: the value stays within the range whatever is set, the listeners hear each change, and the
// pointer sets the value while the slider is interactive.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

// Exercises a slider first on its own, through its setters, then inside an engine where pointer
// events drive it and a fill image shows the result. A setter first brings the range and the value
// into agreement and then tells the listeners once, and only if the value changed. The first test
// is a script of such calls, each starting from the state the last one left, so its rows depend on
// their order. The pointer test maps x along the bar to the range and steps a frame for each
// gesture.
TEST(Slider, TheValueStaysWithinTheRangeThroughEveryChange) {
    enum class Op { Value, Min, Max, Whole, Fraction };
    struct Step {
        Op op;
        float arg;
        float value, min, max;
        bool notified;  // the listeners heard of a change
    };
    // A minimum of 60 over a maximum of 50 moves the maximum and the value to 60 with a single
    // call. Infinity is refused like NaN and leaves the value at 0; it is not clamped to 100.
    // Turning whole numbers on rounds the present value, 33.4 to 33. Over 10 to 120, a fraction of
    // 0.5 gives 10 + 0.5 * 110 = 65, and 7 is taken as 1, giving 120.
    const Step steps[] = {
        {Op::Max, 100, 0, 0, 100, false},
        {Op::Value, 42.5f, 42.5f, 0, 100, true},
        {Op::Value, 42.5f, 42.5f, 0, 100, false},  // no change, no call
        {Op::Value, 250, 100, 0, 100, true},
        {Op::Value, -5, 0, 0, 100, true},
        {Op::Value, NAN, 0, 0, 100, false},
        {Op::Value, INFINITY, 0, 0, 100, false},
        {Op::Value, 80, 80, 0, 100, true},
        {Op::Max, 50, 50, 0, 50, true},   // the castle's health bar shrinking under its value
        {Op::Min, 60, 60, 60, 60, true},  // a minimum above the maximum takes the maximum along
        {Op::Max, 120, 60, 60, 120, false},
        {Op::Min, 10, 60, 10, 120, false},
        {Op::Value, 33.4f, 33.4f, 10, 120, true},
        {Op::Whole, 1, 33, 10, 120, true},
        {Op::Value, 70.6f, 71, 10, 120, true},
        {Op::Fraction, 0.5f, 65, 10, 120, true},
        {Op::Fraction, 7, 120, 10, 120, true},
        {Op::Min, NAN, 120, 10, 120, false},
    };
    Slider slider;
    std::vector<float> heard;
    slider.onChange.Add([&](float v) { heard.push_back(v); });
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        const size_t before = heard.size();
        switch (s.op) {
            case Op::Value:
                slider.SetValue(s.arg);
                break;
            case Op::Min:
                slider.SetMinimum(s.arg);
                break;
            case Op::Max:
                slider.SetMaximum(s.arg);
                break;
            case Op::Whole:
                slider.SetIntegersOnly(s.arg != 0);
                break;
            case Op::Fraction:
                slider.SetFraction(s.arg);
                break;
        }
        EXPECT_FLOAT_EQ(slider.value(), s.value) << "step " << i;
        EXPECT_FLOAT_EQ(slider.minimum(), s.min) << "step " << i;
        EXPECT_FLOAT_EQ(slider.maximum(), s.max) << "step " << i;
        EXPECT_GE(slider.value(), slider.minimum()) << "step " << i;
        EXPECT_LE(slider.value(), slider.maximum()) << "step " << i;
        // Checks for exactly one call or none. It stops the test on a mismatch, since later steps
        // build on this one and heard.back() below needs an entry.
        ASSERT_EQ(heard.size(), before + (s.notified ? 1 : 0)) << "step " << i;
        if (s.notified) {
            EXPECT_FLOAT_EQ(heard.back(), s.value) << "step " << i;
        }
    }
}

TEST(Slider, FillFractionAndWithoutNotify) {
    Slider slider;
    int calls = 0;
    slider.onChange.Add([&](float) { ++calls; });
    slider.SetMinimum(-10);
    slider.SetMaximum(30);
    slider.SetValueQuietly(20);
    // Neither range change moved the value, as the starting 0 lies within both ranges, and the
    // quiet setter changed it without a call.
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(slider.value(), 20);
    // (20 - -10) / (30 - -10) = 30 / 40.
    EXPECT_FLOAT_EQ(slider.fillFraction(), 0.75f);
    // Minimum and maximum are now both 30. The fraction would be zero divided by zero, so this
    // case needs an answer of its own.
    slider.SetMinimum(30);
    EXPECT_FLOAT_EQ(slider.fillFraction(), 0.0f) << "an empty range shows an empty bar";
}

TEST(Slider, ThePointerSetsTheValueFromItsPositionWhileInteractable) {
    testing::Harness h;
    Canvas& canvas = CreateCanvas(h.world(), "hud");
    RectTransform& rt = CreateUiObject(canvas.transform(), "bar");
    rt.extraSize = {400, 40};  // x from 700 to 1100
    rt.owner().Add<Image>();
    RectTransform& fillRt = CreateUiObject(rt.transform(), "fill");
    fillRt.FillParent();
    Image& fill = fillRt.owner().Add<Image>();
    // The fill covers the whole bar, so it gives up pointer events to let a press reach the bar
    // that carries the slider.
    fill.takesPointer = false;
    Slider& slider = rt.owner().Add<Slider>();
    slider.SetMaximum(200);
    slider.fillImage = &fill;
    Input& input = h.engine().input();

    input.Push(InputEvent::PointerDown({800, 450}));
    h.Step();
    // The press alone sets the value, with no drag needed: (800 - 700) / 400 of 200 is 50.
    EXPECT_FLOAT_EQ(slider.value(), 50);
    // The test never sets this flag; the slider has to switch its image to filled drawing itself.
    EXPECT_TRUE(fill.filled);
    EXPECT_FLOAT_EQ(fill.visibleFraction(), 0.25f);

    input.Push(InputEvent::PointerMove({1000, 470}));
    h.Step();
    EXPECT_FLOAT_EQ(slider.value(), 150) << "dragging moves the value";
    // The pointer is now outside the bar, but the press that began on it still holds, so the value
    // follows and stops at the maximum.
    input.Push(InputEvent::PointerMove({1500, 470}));
    h.Step();
    EXPECT_FLOAT_EQ(slider.value(), 200) << "kept within the range past the end";
    input.Push(InputEvent::PointerUp({1500, 470}));
    h.Step();

    slider.interactive = false;
    // With the slider interactive, a press at 720 would set the value to 20 / 400 * 200 = 10. The
    // earlier drag was released first, so this is a fresh press.
    input.Push(InputEvent::PointerDown({720, 450}));
    input.Push(InputEvent::PointerUp({720, 450}));
    h.Step();
    EXPECT_FLOAT_EQ(slider.value(), 200);
}

}  // namespace
}  // namespace reef
