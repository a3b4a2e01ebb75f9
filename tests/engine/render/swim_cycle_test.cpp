// A unit's swim cycle: a bounded wobble whose rate follows its animator's speed and that leaves the
// rest pose exactly as it found it.
#include "engine/render/swim_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

const Quat kRestRotation = Quat::FromZ(30.0f);
constexpr Vec3 kRestScale{2.0f, 2.0f, 1.0f};

SwimCycle& MakeSwimmer(Engine& engine, float speed) {
    GameObject& fish = engine.CreateObject("fish");
    fish.transform().SetLocalRotation(kRestRotation);
    fish.transform().SetLocalScale(kRestScale);
    fish.Add<Animator>().SetSpeed(speed);
    return fish.Add<SwimCycle>();
}

float SignedSway(const Transform& t) {
    float a = (t.localRotation() * kRestRotation.Inverse()).ZAngle();
    return a > 180.0f ? a - 360.0f : a;
}

TEST(SwimCycle, WobblesWithinItsAmplitudes) {
    Harness h;
    SwimCycle& swim = MakeSwimmer(h.engine(), 1.0f);
    float mostSway = 0.0f, mostSquash = 0.0f;
    for (int i = 0; i < 120; ++i) {
        h.Step();
        mostSway = std::max(mostSway, std::fabs(SignedSway(swim.transform())));
        mostSquash = std::max(mostSquash, std::fabs(swim.transform().localScale().x / kRestScale.x - 1.0f));
        EXPECT_EQ(swim.transform().localScale().z, kRestScale.z);
    }
    EXPECT_GT(mostSway, swim.swayDegrees * 0.9f);
    EXPECT_LE(mostSway, swim.swayDegrees + 1e-3f);
    EXPECT_GT(mostSquash, swim.squash * 0.9f);
    EXPECT_LE(mostSquash, swim.squash + 1e-5f);
}

// The pose at a phase p: rest turned by swayDegrees x sin(2 pi p) about z, x and y of the rest scale
// stretched and squashed by squash x sin(4 pi p), for small sways (worked out cheaply) and large ones.
TEST(SwimCycle, ThePoseIsTheWaveAtItsPhase) {
    struct Case {
        float phase, sway, squash;
    };
    const Case cases[] = {
        {0.0f, 4.0f, 0.04f},   {0.1f, 4.0f, 0.04f},   {0.25f, 4.0f, 0.04f},  {0.3f, 2.5f, 0.1f},
        {0.5f, 4.0f, 0.04f},   {0.625f, 4.0f, 0.04f}, {0.8f, -6.0f, 0.04f},  {0.95f, 4.0f, -0.2f},
        {0.2f, 28.0f, 0.04f},  {0.7f, 29.0f, 0.3f},   {0.15f, 90.0f, 0.04f}, {0.55f, 170.0f, 0.5f},
        {0.125f, 4.0f, 0.04f}, {0.375f, 4.0f, 0.04f}, {0.8749f, 4.0f, 0.3f}, {0.9999f, 4.0f, 0.04f}};
    for (const Case& c : cases) {
        Harness h;
        SwimCycle& swim = MakeSwimmer(h.engine(), 0.0f);  // speed 0: the step shows the phase set
        swim.SetPhase(c.phase);
        swim.swayDegrees = c.sway;
        swim.squash = c.squash;
        h.Step();
        // The wave in double precision: what the float pose comes within a few ulps of.
        const double angle = 2.0 * 3.14159265358979323846 * static_cast<double>(c.phase);
        const Quat want = kRestRotation * Quat::FromZ(static_cast<float>(c.sway * std::sin(angle)));
        const Quat got = swim.transform().localRotation();
        const auto stretch = static_cast<float>(c.squash * std::sin(2.0 * angle));
        const Vec3 scale = swim.transform().localScale();
        EXPECT_NEAR(got.x, want.x, 1e-6f) << "phase " << c.phase << ", sway " << c.sway;
        EXPECT_NEAR(got.y, want.y, 1e-6f) << "phase " << c.phase << ", sway " << c.sway;
        EXPECT_NEAR(got.z, want.z, 1e-6f) << "phase " << c.phase << ", sway " << c.sway;
        EXPECT_NEAR(got.w, want.w, 1e-6f) << "phase " << c.phase << ", sway " << c.sway;
        EXPECT_NEAR(scale.x, kRestScale.x * (1.0f + stretch), 2e-6f) << "phase " << c.phase;
        EXPECT_NEAR(scale.y, kRestScale.y * (1.0f - stretch), 2e-6f) << "phase " << c.phase;
        EXPECT_EQ(scale.z, kRestScale.z);
    }
}

TEST(SwimCycle, ThePhaseAdvancesByTheStepAndWrapsAtTheEndsOfTheCycle) {
    // Quarter cycles are exact in binary: the phase lands on 1 itself, which is 0 again.
    Harness h(1, 0.25f);
    SwimCycle& swim = MakeSwimmer(h.engine(), 1.0f);
    swim.cyclesPerSecond = 1.0f;
    for (const float expected : {0.25f, 0.5f, 0.75f, 0.0f, 0.25f}) {
        h.Step();
        EXPECT_EQ(swim.phase(), expected);
    }
    swim.SetPhase(0.875f);
    swim.cyclesPerSecond = 1.5f;  // 0.375 of a cycle a step
    for (const float expected : {0.25f, 0.625f, 0.0f, 0.375f}) {
        h.Step();
        EXPECT_EQ(swim.phase(), expected);
    }
    swim.cyclesPerSecond = 6.0f;  // one and a half cycles a step
    h.Step();
    EXPECT_EQ(swim.phase(), 0.875f);
}

TEST(SwimCycle, ItsRateFollowsTheAnimatorSpeed) {
    Harness h;
    SwimCycle& slow = MakeSwimmer(h.engine(), 0.6f);
    SwimCycle& fast = MakeSwimmer(h.engine(), 1.2f);
    SwimCycle& held = MakeSwimmer(h.engine(), 0.0f);
    h.Step(12);  // 0.2 s: slow at 0.144 of a cycle, fast at 0.288, before either wraps
    EXPECT_NEAR(slow.phase(), 0.2f * 1.2f * 0.6f, 1e-5f);
    EXPECT_NEAR(fast.phase(), 2.0f * slow.phase(), 1e-5f);
    EXPECT_EQ(held.phase(), 0.0f);
    EXPECT_EQ(held.transform().localRotation(), kRestRotation) << "speed 0 holds the pose";
}

TEST(SwimCycle, StoppingLeavesTheRestPoseExactly) {
    Harness h;
    SwimCycle& swim = MakeSwimmer(h.engine(), 1.0f);
    h.Step(17);
    ASSERT_NE(swim.transform().localRotation(), kRestRotation);
    swim.SetEnabled(false);
    EXPECT_EQ(swim.transform().localRotation(), kRestRotation);
    EXPECT_EQ(swim.transform().localScale(), kRestScale);

    swim.SetEnabled(true);
    h.Step(9);
    swim.owner().SetActiveFlag(false);
    EXPECT_EQ(swim.transform().localRotation(), kRestRotation);
    EXPECT_EQ(swim.transform().localScale(), kRestScale);
}

TEST(SwimCycle, ATurnByOtherCodeBecomesTheNewRest) {
    Harness h;
    SwimCycle& swim = MakeSwimmer(h.engine(), 1.0f);
    h.Step(5);
    const Quat facing = Quat::FromZ(180.0f);
    const Vec3 mirrored{-2.0f, 2.0f, 1.0f};
    swim.transform().SetLocalRotation(facing);
    swim.transform().SetLocalScale(mirrored);
    h.Step(7);
    EXPECT_EQ(swim.restRotation(), facing);
    EXPECT_EQ(swim.restScale(), mirrored);
    EXPECT_LT(swim.transform().localScale().x, 0.0f) << "the wobble plays around the mirrored pose";
    swim.SetEnabled(false);
    EXPECT_EQ(swim.transform().localRotation(), facing);
    EXPECT_EQ(swim.transform().localScale(), mirrored);
}

// A step that does not move the cycle (a frozen battle, speed 0) writes nothing, so that a frozen field
// costs nothing; what other code does to the transform meanwhile still becomes the rest.
TEST(SwimCycle, AFrozenStepHoldsThePoseAndStillTakesOutsideChanges) {
    Harness h;
    SwimCycle& swim = MakeSwimmer(h.engine(), 1.0f);
    h.Step(7);
    const Quat swayed = swim.transform().localRotation();
    const Vec3 squashed = swim.transform().localScale();
    const float phase = swim.phase();
    h.engine().time().SetScale(0.0f);
    h.Step(5);
    EXPECT_EQ(swim.phase(), phase);
    EXPECT_EQ(swim.transform().localRotation(), swayed);
    EXPECT_EQ(swim.transform().localScale(), squashed);

    const Quat facing = Quat::FromZ(180.0f);
    swim.transform().SetLocalRotation(facing);
    h.Step();
    EXPECT_EQ(swim.restRotation(), facing) << "a turn while frozen is the new rest";
    EXPECT_NE(swim.transform().localRotation(), facing) << "and the frozen sway plays around it";

    swim.swayDegrees = 0.0f;
    h.Step();
    EXPECT_EQ(swim.transform().localRotation(), facing) << "a new amplitude shows while frozen too";

    swim.SetPhase(0.25f);
    h.Step();
    EXPECT_EQ(swim.phase(), 0.25f);
    EXPECT_NE(swim.transform().localScale(), squashed) << "a phase jump shows while frozen";
}

// The render world steps its swim cycles four at a time: each fish's pose is the one it takes swimming
// alone, to the bit, whatever fish share its step (tuned apart, frozen, turned by other code, swaying
// too far for the series), and in a school that does not fill its last four.
TEST(SwimCycle, AFishInASchoolTakesThePoseItTakesAlone) {
    struct Fish {
        float phase, sway, squash, cycles, speed;
    };
    const Fish school[] = {
        {0.0f, 4.0f, 0.04f, 1.2f, 1.0f},  {0.3f, 2.5f, 0.1f, 1.2f, 0.6f},  {0.8f, -6.0f, 0.04f, 2.0f, 1.3f},
        {0.2f, 28.0f, 0.04f, 1.2f, 1.0f}, {0.7f, 90.0f, 0.3f, 0.5f, 1.0f}, {0.95f, 4.0f, -0.2f, 1.2f, 0.0f},
        {0.5f, 170.0f, 0.5f, 3.0f, 1.0f}, {0.1f, 4.0f, 0.04f, 0.0f, 1.0f}, {0.45f, 4.0f, 0.04f, 1.2f, 2.0f},
        {0.6f, 12.0f, 0.2f, 0.9f, 1.0f},  {0.99f, 4.0f, 0.04f, 1.2f, 1.0f}};
    constexpr int kFrames = 40;
    struct Pose {
        Quat rotation;
        Vec3 scale;
        float phase;
    };
    // Every fish's pose after every frame; at frame 15 other code turns every third fish of the school
    // round (`first` is the school's index of fish[0]).
    const auto swim = [&](std::span<const Fish> fish, size_t first) {
        Harness h;
        std::vector<SwimCycle*> cycles;
        for (const Fish& f : fish) {
            SwimCycle& c = MakeSwimmer(h.engine(), f.speed);
            c.SetPhase(f.phase);
            c.swayDegrees = f.sway;
            c.squash = f.squash;
            c.cyclesPerSecond = f.cycles;
            cycles.push_back(&c);
        }
        std::vector<std::vector<Pose>> poses(fish.size());
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 15)
                for (size_t i = 0; i < cycles.size(); ++i)
                    if ((first + i) % 3 == 0) cycles[i]->transform().SetLocalRotation(Quat::FromZ(180.0f));
            h.Step();
            for (size_t i = 0; i < cycles.size(); ++i) {
                const Transform& t = cycles[i]->transform();
                poses[i].push_back({t.localRotation(), t.localScale(), cycles[i]->phase()});
            }
        }
        return poses;
    };
    const auto together = swim(school, 0);
    for (size_t i = 0; i < std::size(school); ++i) {
        const auto alone = swim(std::span<const Fish>(&school[i], 1), i);
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_EQ(std::memcmp(&together[i][frame], &alone[0][frame], sizeof(Pose)), 0)
                << "fish " << i << ", frame " << frame;
    }
}

TEST(SwimCycle, WithoutAnAnimatorItStaysStillAndSaysSo) {
    Harness h;
    GameObject& fish = h.engine().CreateObject("lonely fish");
    SwimCycle& swim = fish.Add<SwimCycle>();
    h.Step(10);
    EXPECT_EQ(swim.transform().localRotation(), Quat{});
    EXPECT_EQ(h.log().Count("no animator"), 1u);
}

TEST(SwimCycle, FindsTheAnimatorOnAParent) {
    Harness h;
    GameObject& unit = h.engine().CreateObject("unit");
    Animator& anim = unit.Add<Animator>();
    GameObject& look = h.engine().CreateObject("look", &unit.transform());
    SwimCycle& swim = look.Add<SwimCycle>();
    EXPECT_EQ(swim.animator(), &anim);
    h.Step(6);
    EXPECT_GT(swim.phase(), 0.0f);
}

}  // namespace
}  // namespace reef
