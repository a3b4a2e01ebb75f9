// RisingText: the text appears by the pointer, kept on the screen, rises and fades on real time, and its
// object is gone when its life is over, whatever the time scale.
#include "game/presentation/rising_text.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class RisingTextTest : public ::testing::Test {
  protected:
    /// A warning made where the pointer is now.
    RisingText& Make() {
        return reef::testing::Assemble(h.world(), [&]() -> RisingText& {
            reef::Canvas& canvas = reef::CreateCanvas(h.world(), "Warning", 5);
            reef::RectTransform& rt = reef::CreateUiObject(canvas.transform(), "Text");
            rt.extraSize = {300, 60};
            reef::Text& label = rt.owner().Add<reef::Text>();
            label.text = "金币不足!";
            RisingText& rising = canvas.owner().Add<RisingText>();
            rising.label = &label;
            return rising;
        });
    }
    void PointerAt(reef::Vec2 at) {
        h.engine().input().Push(reef::InputEvent::PointerMove(at));
        h.Step();
    }
    reef::Vec2 LabelAt(RisingText& r) { return r.label->rectTransform()->canvasRect().center(); }

    reef::testing::Harness h;
};

TEST_F(RisingTextTest, RisesAndFadesByThePointerAndIsGoneWithinASecond) {
    PointerAt({900, 300});
    RisingText& r = Make();
    const reef::Ref<reef::GameObject> obj(&r.owner());
    EXPECT_FLOAT_EQ(LabelAt(r).x, 900.0f);
    EXPECT_FLOAT_EQ(LabelAt(r).y, 300.0f + r.offset.y);
    EXPECT_FLOAT_EQ(r.label->color.a, 1.0f);
    h.Step(18);  // 0.3 s: still rising at full strength
    EXPECT_GT(LabelAt(r).y, 300.0f + r.offset.y);
    EXPECT_FLOAT_EQ(r.label->color.a, 1.0f);
    h.Step(18);  // 0.6 s: fading
    const float y = LabelAt(r).y;
    EXPECT_LT(r.label->color.a, 1.0f);
    EXPECT_GT(r.label->color.a, 0.0f);
    h.Step(12);
    EXPECT_GT(LabelAt(r).y, y);
    h.Step(7);  // 55 frames: the life of 0.9 s is over
    EXPECT_FALSE(obj);
}

TEST_F(RisingTextTest, RunsOnRealTimeAtAnyTimeScale) {
    PointerAt({900, 300});
    h.engine().time().SetScale(5.0f);
    const reef::Ref<reef::GameObject> obj(&Make().owner());
    h.Step(53);
    EXPECT_TRUE(obj);
    h.Step(2);
    EXPECT_FALSE(obj);
}

TEST_F(RisingTextTest, StaysOnTheScreenByAnEdge) {
    struct Case {
        reef::Vec2 pointer, expected;
    };
    // The label is 300 x 60 and rises 80 pixels.
    const Case cases[] = {
        {{10, 300}, {150, 370}}, {{1795, 300}, {1650, 370}}, {{900, 890}, {900, 790}}, {{900, 0}, {900, 70}}};
    for (const Case& c : cases) {
        PointerAt(c.pointer);
        RisingText& r = Make();
        EXPECT_FLOAT_EQ(r.start().x, c.expected.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_FLOAT_EQ(r.start().y, c.expected.y) << c.pointer.x << "," << c.pointer.y;
    }
}

}  // namespace
}  // namespace tidekeep
