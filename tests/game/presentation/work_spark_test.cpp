// WorkSpark: each unit of work pops the spark up and it fades out over its game time; hidden between;
// a frozen battle holds it.
#include "game/presentation/work_spark.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Steps a working unit at 60 frames per second and watches the alpha and scale of the picture on
// its child object. The component learns about work by asking the workDone callback, which here
// returns the fixture's counter, so a test reports a unit of work by raising done and then
// stepping the engine. Durations are taken from the component's own seconds, so the tests hold
// when that default is tuned.
class WorkSparkTest : public ::testing::Test {
  protected:
    WorkSparkTest() {
        reef::GameObject& unit = h.engine().CreateObject("Villager");
        reef::GameObject& look = h.engine().CreateObject("Spark", &unit.transform());
        look.transform().SetLocalScale({0.4f, 0.4f, 1.0f});
        picture = &look.Add<reef::SpriteRenderer>();
        spark = &unit.Add<WorkSpark>();
        spark->spark = picture;
        spark->workDone = [this] { return done; };
    }
    float Alpha() const { return picture->color().a; }
    float Scale() const { return picture->transform().localScale().x; }
    // Adding 0.5 before the cast rounds to the nearest frame, as the cast alone would cut the
    // fraction off: 0.21 seconds is 12.6 frames and gives 13, not 12.
    int Ticks(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

    reef::testing::Harness h{1, 1.0f / 60.0f};
    reef::SpriteRenderer* picture = nullptr;
    WorkSpark* spark = nullptr;
    int done = 0;
};

TEST_F(WorkSparkTest, HiddenUntilTheWorkBeginsThenPopsUpAndFadesOut) {
    h.Step(10);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(spark->showing());
    ++done;
    h.Step();
    EXPECT_TRUE(spark->showing());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_LT(Scale(), 0.4f) << "it pops up from smaller than its own size";
    // The spark's time is walked in thirds: full size again after the first, half faded somewhere
    // in the second, gone after the last.
    h.Step(Ticks(spark->seconds / 3.0f));
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    h.Step(Ticks(spark->seconds / 3.0f));
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    // The extra frame makes up for thirds that were rounded down.
    h.Step(Ticks(spark->seconds / 3.0f) + 1);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(spark->showing()) << "no new work: no new spark";
    h.Step(30);
    ++done;
    h.Step();
    EXPECT_EQ(Alpha(), 1.0f) << "the next unit of work";
}

TEST_F(WorkSparkTest, AFrozenBattleHoldsTheSpark) {
    ++done;
    h.Step(Ticks(spark->seconds / 2.0f));
    const float held = Alpha();
    h.engine().time().SetScale(0.0f);
    // At 60 frames per second this is two seconds of stepping, yet with the time scale at 0 the
    // alpha must not move at all.
    h.Step(120);
    EXPECT_EQ(Alpha(), held);
    h.engine().time().SetScale(1.0f);
    h.Step(Ticks(spark->seconds));
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(WorkSparkTest, WithoutASparkOrAQuestionItDoesNothing) {
    spark->workDone = nullptr;
    h.Step(5);
    EXPECT_FALSE(spark->showing());
    spark->spark = {};
    // The counter rises on each call, so whenever the component asks, it finds new work and keeps
    // showing.
    spark->workDone = [this] { return ++done; };
    h.Step(5);
    EXPECT_TRUE(spark->showing()) << "counts its time, draws nothing";
}

}  // namespace
}  // namespace tidekeep
