// Animator parameters: triggers are consumed once, flags and floats hold their values, speed is sane.
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Exercises the parameters an Animator holds by name (triggers, flags, floats) and its speed. The
// fixture gives each test its own engine with one animated object, so nothing set in one test
// reaches the next. No test steps the harness: every check reads a result straight after the call
// that should have caused it.
class AnimatorTest : public ::testing::Test {
  protected:
    // Must stay above anim: members are initialised in declaration order, and anim's initialiser
    // already calls h.
    Harness h;
    Animator& anim = h.engine().CreateObject("anim").Add<Animator>();
};

TEST_F(AnimatorTest, ATriggerIsConsumedOncePerSet) {
    EXPECT_FALSE(anim.ConsumeTrigger("shake")) << "never set";
    anim.FireTrigger("shake");
    anim.FireTrigger("shake");  // a trigger is a flag, not a counter
    EXPECT_TRUE(anim.IsTriggerSet("shake"));
    EXPECT_TRUE(anim.ConsumeTrigger("shake"));
    EXPECT_FALSE(anim.ConsumeTrigger("shake"));
    EXPECT_FALSE(anim.IsTriggerSet("shake"));

    anim.FireTrigger("shake");
    EXPECT_TRUE(anim.ConsumeTrigger("shake")) << "set again after consuming: consumed again";
}

TEST_F(AnimatorTest, ResetClearsOnlyThatTrigger) {
    anim.FireTrigger("shake");
    anim.FireTrigger("jump");
    anim.ClearTrigger("shake");
    // Clearing a name that was never fired must do no harm, and "jump" must still be pending
    // afterwards.
    anim.ClearTrigger("never-set");
    EXPECT_FALSE(anim.ConsumeTrigger("shake"));
    EXPECT_TRUE(anim.ConsumeTrigger("jump"));
}

TEST_F(AnimatorTest, FlagsAndFloatsKeepTheirValuesInTheirOwnNames) {
    EXPECT_FALSE(anim.GetFlag("display"));
    anim.SetFlag("display", true);
    EXPECT_TRUE(anim.GetFlag("display"));
    EXPECT_TRUE(anim.GetFlag("display")) << "reading a flag does not consume it";
    EXPECT_FALSE(anim.IsTriggerSet("display")) << "a flag that is set is not the trigger of its name";
    EXPECT_FALSE(anim.ConsumeTrigger("display"));
    EXPECT_EQ(anim.GetFloat("display"), 0.0f) << "nor the float of its name";
    anim.SetFlag("display", false);
    EXPECT_FALSE(anim.GetFlag("display"));

    // This trigger stays pending while the flag and float of the same name are read and written;
    // the last line consumes it to show that none of them touched it.
    anim.FireTrigger("display");
    EXPECT_FALSE(anim.GetFlag("display")) << "a trigger of the same name is another parameter";
    anim.SetFloat("display", 2.5f);
    EXPECT_EQ(anim.GetFloat("display"), 2.5f);
    EXPECT_EQ(anim.GetFloat("other"), 0.0f);
    EXPECT_TRUE(anim.ConsumeTrigger("display"));
}

TEST_F(AnimatorTest, SpeedRejectsNegativeAndNonFiniteValues) {
    EXPECT_EQ(anim.speed(), 1.0f);
    // NaN appears only as an input. It compares unequal even to itself, so the expected side has
    // to be an ordinary number, here 0.
    const struct {
        float in, out;
    } cases[] = {{1.4f, 1.4f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {INFINITY, 0.0f}};
    for (const auto& c : cases) {
        anim.SetSpeed(c.in);
        EXPECT_EQ(anim.speed(), c.out) << "speed " << c.in;
    }
}

}  // namespace
}  // namespace reef
