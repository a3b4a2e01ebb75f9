// Particle emitters: how many particles live for a rate and a lifetime, bursts, emission on and off,
// stopping and clearing, one-shot cycles, the cap, space, gravity, the same particles for a seed, and no
// room kept by an emitter that has stopped with nothing left.
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Exact binary fractions keep ages and rates free of rounding.
constexpr float kDt = 0.125f;

ParticleEmitter& MakeEmitter(Harness& h, const std::function<void(ParticleEmitter&)>& setup) {
    World::BuildScope scope(h.world());
    ParticleEmitter& e = h.engine().CreateObject("emitter").Add<ParticleEmitter>();
    setup(e);
    return e;
}

struct RateCase {
    float rate;
    float lifetime;
    int steady;  // rate x lifetime
};

class EmitterCounts : public ::testing::TestWithParam<RateCase> {};

TEST_P(EmitterCounts, RiseByTheRateUntilLifetimeTimesRateLive) {
    const RateCase c = GetParam();
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [&](ParticleEmitter& p) {
        p.rateOverTime = c.rate;
        p.startLifetime = {c.lifetime, c.lifetime};
    });
    const int perStep = static_cast<int>(c.rate * kDt);
    for (int step = 1; step <= 40; ++step) {
        h.Step();
        ASSERT_EQ(e.particleCount(), std::min(step * perStep, c.steady)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(RatesAndLifetimes, EmitterCounts,
                         ::testing::Values(RateCase{8, 1.0f, 8}, RateCase{16, 0.5f, 8}, RateCase{8, 2.0f, 16},
                                           RateCase{24, 1.0f, 24}));

TEST(ParticleEmitter, AFractionalRateCarriesOverBetweenFrames) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 2.0f;  // a quarter of a particle per step
        p.startLifetime = {100, 100};
    });
    h.Step(3);
    EXPECT_EQ(e.particleCount(), 0);
    h.Step();
    EXPECT_EQ(e.particleCount(), 1);
    h.Step(12);
    EXPECT_EQ(e.particleCount(), 4);
}

TEST(ParticleEmitter, EmissionOffStopsNewParticlesButKeepsPlaying) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) { p.rateOverTime = 8; });
    h.Step(8);
    ASSERT_EQ(e.particleCount(), 8);
    e.SetEmissionEnabled(false);
    EXPECT_FALSE(e.emissionEnabled());
    EXPECT_FALSE(e.IsEmitting());
    for (int step = 1; step <= 8; ++step) {
        h.Step();
        EXPECT_EQ(e.particleCount(), 8 - step) << "the living ones age out, none are born";
    }
    EXPECT_TRUE(e.IsPlaying());
    h.Step(4);
    EXPECT_EQ(e.particleCount(), 0);
    e.SetEmissionEnabled(true);
    h.Step();
    EXPECT_EQ(e.particleCount(), 1);
}

TEST(ParticleEmitter, StopLetsParticlesFinishAndStopClearRemovesThem) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) { p.rateOverTime = 8; });
    h.Step(8);
    e.Stop();
    EXPECT_FALSE(e.IsPlaying());
    h.Step(3);
    EXPECT_EQ(e.particleCount(), 5);
    e.Play();
    EXPECT_TRUE(e.IsPlaying());
    h.Step();
    EXPECT_EQ(e.particleCount(), 5) << "one born, one aged out";
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0);
    h.Step(4);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST(ParticleEmitter, BurstsFireOncePerCycle) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 0;
        p.duration = 1.0f;
        p.startLifetime = {0.25f, 0.25f};
        p.bursts = {{0.0f, 5}, {0.5f, 3}};
    });
    std::vector<int> counts;
    for (int step = 0; step < 12; ++step) {
        h.Step();
        counts.push_back(e.particleCount());
    }
    // Steps cover [0, 0.125), [0.125, 0.25), ...; each burst lives two steps; the cycle repeats at 1 s.
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 0, 0, 3, 3, 0, 0, 5, 5, 0, 0}));
}

TEST(ParticleEmitter, AOneShotCycleEmitsItsShareThenStopsPlayingWhenTheLastDies) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.looping = false;
        p.duration = 1.0f;
        p.rateOverTime = 8;
        p.startLifetime = {0.5f, 0.5f};
        p.bursts = {{0.0f, 10}};
    });
    std::vector<int> counts;
    for (int step = 0; step < 8; ++step) {
        h.Step();
        counts.push_back(e.particleCount());
    }
    // The burst and the first particles die at 0.5 s; one a step is born until the cycle ends at 1 s.
    EXPECT_EQ(counts, (std::vector<int>{11, 12, 13, 14, 4, 4, 4, 4}));
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying()) << "its last particles still live";
    EXPECT_EQ(e.particleCount(), 4);
    h.Step(4);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_EQ(e.particleRoom(), 0u) << "a finished one-shot keeps no room for particles";
    e.Play();
    h.Step();
    EXPECT_EQ(e.particleCount(), 11) << "played again, it bursts as the first time";
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 800;
        p.maxParticles = 30;
        p.bursts = {{0.0f, 50}};
    });
    h.Step(5);
    EXPECT_EQ(e.particleCount(), 30);
}

// A particle the two tests below gave birth to.
struct Born {
    float steps;  // its lifetime in steps, which also tells it apart
    int at;       // the step it was born after
};

/// Takes out of `expected` the particles whose lifetime has run out by `step`.
void DropTheDead(std::vector<Born>& expected, int step) {
    std::erase_if(expected, [&](const Born& b) { return static_cast<float>(step - b.at) >= b.steps; });
}

/// The emitter's living particles are `expected`, oldest first, each with its own lifetime and age.
void ExpectTheLiving(const ParticleEmitter& e, const std::vector<Born>& expected, int step,
                     const char* when) {
    const auto living = e.particles();
    ASSERT_EQ(living.size(), expected.size()) << when << ", step " << step;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(living[i].lifetime, expected[i].steps * kDt) << when << ", step " << step << ", #" << i;
        EXPECT_EQ(living[i].age, static_cast<float>(step - expected[i].at) * kDt)
            << when << ", step " << step << ", #" << i;
    }
}

// The dead stay in their slots until they are packed out: the living still come out oldest first, the
// dead's room is used again before any is added, only the living count against the maximum, and one
// born since the last step lives until the next even with no life at all.
TEST(ParticleEmitter, TheLivingComeOutInOrderWhateverHasDiedAmongThem) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.playOnEnable = false;
        p.startSpeed = {0, 0};
        p.maxParticles = 8;
    });
    std::vector<Born> expected;
    int step = 0;
    auto emit = [&](float steps) {
        e.startLifetime = {steps * kDt, steps * kDt};
        const int before = e.particleCount();
        e.Emit(1);
        if (e.particleCount() > before) expected.push_back({steps, step});
    };
    auto check = [&](const char* when) {
        ASSERT_EQ(e.particleCount(), static_cast<int>(expected.size())) << when << ", step " << step;
        ASSERT_NO_FATAL_FAILURE(ExpectTheLiving(e, expected, step, when));
    };
    for (float steps : {3.0f, 1.0f, 4.0f, 1.0f, 5.0f, 9.0f, 2.0f, 6.0f}) emit(steps);
    const size_t room = e.particleRoom();
    emit(7.0f);
    EXPECT_EQ(expected.size(), 8u) << "a ninth is over the maximum";
    check("full");
    // One refill between steps after each of the first three (the dead's slots are taken again), then
    // the rest die out.
    for (int round = 0; round < 10; ++round) {
        h.Step();
        ++step;
        DropTheDead(expected, step);
        check("after the step");
        if (round < 3) {
            emit(7.0f);
            emit(0.0f);  // no life at all: listed until the next step
            emit(2.0f);
            check("after the refill");
        }
        EXPECT_EQ(e.particleRoom(), room) << "round " << round;
    }
    EXPECT_EQ(e.particleCount(), 0);
}

// Births into full blocks among the dead: a block is added while the room reserved has one, the dead
// are packed by a step or, at the end of the room, by a birth. Either way the living come out oldest
// first with their own ages and the looks they were born with, and no room is added.
TEST(ParticleEmitter, BirthsIntoFullBlocksAmongTheDeadKeepTheLivingInOrder) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.playOnEnable = false;
        p.startSpeed = {0, 0};
        p.maxParticles = 16;
    });
    std::vector<Born> expected;  // the living, oldest first
    int step = 0;
    auto emit = [&](std::initializer_list<float> lives) {
        for (float steps : lives) {
            e.startLifetime = {steps * kDt, steps * kDt};
            e.Emit(1);
            expected.push_back({steps, step});
        }
    };
    // Three full blocks: the first dies after one step, the third after two, the second lives on.
    emit({1.0f, 1.0f, 1.0f, 1.0f, 20.0f, 21.0f, 22.0f, 23.0f, 2.0f, 2.0f, 2.0f, 2.0f});
    const size_t room = e.particleRoom();
    ASSERT_GT(room, 12u) << "room for a block more than the three";
    for (step = 1; step <= 10; ++step) {
        h.Step();
        DropTheDead(expected, step);
        // Born since the step with a colour of their own, which they show until their first step; one of
        // each two dies at the next step.
        const Color born{0.05f * static_cast<float>(step), 0.5f, 0.25f, 1.0f};
        e.startColor = born;
        emit({1.0f, 40.0f + static_cast<float>(step)});
        ASSERT_NO_FATAL_FAILURE(ExpectTheLiving(e, expected, step, "after the births"));
        EXPECT_EQ(e.particles().back().color, born) << "step " << step;
        EXPECT_EQ(e.particleRoom(), room) << "step " << step;
    }
}

TEST(ParticleEmitter, SteadyEmissionAllocatesNothing) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 64;
        p.maxParticles = 100;
    });
    h.Step();
    const Particle* storage = e.particles().data();
    for (int i = 0; i < 50; ++i) {
        h.Step();
        ASSERT_EQ(e.particles().data(), storage) << "step " << i;
    }
    EXPECT_EQ(e.particleCount(), 64);
}

std::vector<Particle> RunWithSeed(uint64_t seed) {
    Harness h(seed, 1.0f / 60.0f);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 50;
        p.startLifetime = {0.5f, 1.5f};
        p.startSpeed = {1.0f, 3.0f};
        p.startSize = {0.1f, 0.4f};
        p.radius = 0.5f;
        p.gravity = 2.0f;
    });
    h.Step(45);
    return {e.particles().begin(), e.particles().end()};
}

bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].lifetime != b[i].lifetime || a[i].size != b[i].size || a[i].color != b[i].color)
            return false;
    return true;
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    const std::vector<Particle> first = RunWithSeed(42);
    ASSERT_GT(first.size(), 20u);
    EXPECT_TRUE(Same(first, RunWithSeed(42)));
    EXPECT_FALSE(Same(first, RunWithSeed(43)));
}

// Looks are blended when the particles are read, not in the step: whether anyone reads them between
// steps (a drawn game) or not (headless) must not change a bit of them, while the tuning changes, the
// game emits by hand between steps and time freezes now and then.
std::vector<Particle> RunReadingEveryStep(bool read) {
    Harness h(5, 1.0f / 60.0f);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 40;
        p.startLifetime = {0.3f, 1.2f};
        p.startSpeed = {0.5f, 2.0f};
        p.startSize = {0.1f, 0.3f};
        p.endSizeMultiplier = 2.5f;
        p.startColor = Color{1.0f, 0.6f, 0.2f, 1.0f};
        p.endColor = Color{0.3f, 0.1f, 0.0f, 0.0f};
        p.gravity = -1.5f;
    });
    for (int step = 0; step < 90; ++step) {
        if (step % 7 == 3) {
            e.startColor = Color{0.2f, 0.01f * static_cast<float>(step), 0.9f, 0.8f};
            e.endColor = Color{1.0f, 1.0f, 1.0f, 0.1f * static_cast<float>(step % 5)};
            e.endSizeMultiplier = 0.05f * static_cast<float>(step);
        }
        if (step % 5 == 1) e.Emit(2);
        h.engine().time().SetScale(step % 11 == 10 ? 0.0f : 1.0f);
        h.Step();
        if (read) (void)e.particles();
    }
    e.startColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    e.Emit(1);
    e.startColor = Color{0, 0, 0, 1};  // changed after the last step and emission: shows in no particle
    e.endSizeMultiplier = 9.0f;
    return {e.particles().begin(), e.particles().end()};
}

TEST(ParticleEmitter, ReadingTheParticlesBetweenStepsOrNotChangesNoneOfThem) {
    const std::vector<Particle> drawn = RunReadingEveryStep(true);
    ASSERT_GT(drawn.size(), 15u);
    EXPECT_TRUE(Same(drawn, RunReadingEveryStep(false)));
    EXPECT_EQ(drawn.back().color, (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "born after the last step: as born";
    EXPECT_EQ(drawn.back().size, drawn.back().startSize);
    EXPECT_NE(drawn.front().color, drawn.back().color) << "the oldest has been blended";
}

TEST(ParticleEmitter, AStoppedEmitterWithNothingLeftStillEmitsWhereItNowIs) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.playOnEnable = false;
        p.startSpeed = {0, 0};
        p.startLifetime = {10, 10};
    });
    h.Step();
    e.transform().SetPosition({4, -2, 0});
    h.Step(2);
    e.Emit(1);
    ASSERT_EQ(e.particleCount(), 1);
    EXPECT_EQ(e.WorldPosition(e.particles()[0]), (Vec3{4, -2, 0}));
    e.transform().SetPosition({-1, 1, 0});
    e.Play();
    h.Step();
    EXPECT_EQ(e.particles().back().position, (Vec3{-1, 1, 0})) << "played again, it emits from its new place";
}

TEST(ParticleEmitter, ParticlesStartOnTheShapeHeadingWithinTheArc) {
    Harness h(3, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.shape = ParticleShape::Circle;
        p.radius = 2.0f;
        p.direction = 90.0f;
        p.arc = 90.0f;  // up, 45 degrees either way
        p.startSpeed = {1.0f, 1.0f};
        p.bursts = {{0.0f, 200}};
        p.rateOverTime = 0;
    });
    e.transform().SetPosition({5, 5, 0});
    h.Step();
    ASSERT_EQ(e.particleCount(), 200);
    for (const Particle& p : e.particles()) {
        // Born at the end of the step: they have not moved yet.
        const Vec2 start = p.position.xy() - Vec2{5, 5};
        EXPECT_LE(start.Length(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.Length(), 1.0f, 1e-5f);
        EXPECT_GE(p.velocity.y, std::cos(45.0f * kDegToRad) - 1e-5f) << "within 45 degrees of up";
    }
}

TEST(ParticleEmitter, AConeWithNoArcHeadsExactlyAlongItsDirectionTurnedWithTheEmitter) {
    Harness h(3, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.shape = ParticleShape::Cone;
        p.direction = 0.0f;
        p.arc = 0.0f;
        p.radius = 1.0f;
        p.startSpeed = {2.0f, 2.0f};
        p.bursts = {{0.0f, 20}};
        p.rateOverTime = 0;
    });
    e.transform().SetLocalEulerDegrees({0, 0, 90});  // now heading up
    h.Step();
    for (const Particle& p : e.particles()) {
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 2.0f, 1e-5f);
        EXPECT_LE(std::fabs(p.position.x), 1.0f + 1e-5f) << "along the cone's base, across the heading";
    }
}

TEST(ParticleEmitter, GravityPullsDownInWorldUnitsPerSecondSquared) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.startSpeed = {0, 0};
        p.gravity = 8.0f;
        p.startLifetime = {10, 10};
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 1}};
    });
    h.Step(5);  // born in the first step, then four steps of fall
    ASSERT_EQ(e.particleCount(), 1);
    const Particle& p = e.particles()[0];
    EXPECT_EQ(p.velocity.y, -8.0f * 4 * kDt);
    EXPECT_EQ(p.position.y, -8.0f * kDt * kDt * (1 + 2 + 3 + 4));
}

TEST(ParticleEmitter, SizeAndColourBlendOverLife) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.startSize = {0.4f, 0.4f};
        p.endSizeMultiplier = 0.5f;
        p.startColor = Color{1, 0.5f, 0, 1};
        p.endColor = Color{1, 0.5f, 0, 0};
        p.startLifetime = {1, 1};
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 1}};
    });
    h.Step(5);  // four steps old: half its life
    const Particle& p = e.particles()[0];
    EXPECT_FLOAT_EQ(p.size, 0.3f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_EQ(p.color.g, 0.5f);
}

TEST(ParticleEmitter, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
        Harness h(1, kDt);
        ParticleEmitter& e = MakeEmitter(h, [&](ParticleEmitter& p) {
            p.simulationSpace = space;
            p.startSpeed = {0, 0};
            p.startLifetime = {10, 10};
            p.rateOverTime = 0;
            p.bursts = {{0.0f, 1}};
        });
        h.Step();
        e.transform().SetPosition({3, 0, 0});
        e.transform().SetLocalScale({2, 2, 1});
        h.Step();
        const Particle& p = e.particles()[0];
        if (space == SimulationSpace::World) {
            EXPECT_EQ(e.WorldPosition(p), (Vec3{0, 0, 0}));
            EXPECT_FLOAT_EQ(e.WorldSize(p), 0.2f);
        } else {
            EXPECT_EQ(e.WorldPosition(p), (Vec3{3, 0, 0}));
            EXPECT_FLOAT_EQ(e.WorldSize(p), 0.4f) << "a scaled emitter draws bigger particles";
        }
    }
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The emitter's map of its space walks up the parents, with a shortcut for a level that is not turned:
// what it draws must be, to the bit, what the transform's LocalToWorld makes of the same three points,
// turned or not at each level, with -0 in the positions too.
TEST(ParticleEmitter, LocalParticlesAreDrawnThroughTheEmittersWholeChainOfParents) {
    struct Level {
        Vec3 position;
        float degrees;  // 0: not turned at all
        Vec3 scale;
    };
    struct Chain {
        Level boat, mast, torch;
    };
    const Chain chains[] = {
        {{{2.5f, -1.25f, 0.5f}, 33.0f, {1.5f, 0.75f, 1.0f}},
         {{0.3f, 1.7f, 0}, -71.0f, {0.9f, 1.1f, 1.0f}},
         {{-0.4f, 0.2f, 0}, 12.0f, {1, 1, 1}}},
        {{{2.5f, -1.25f, 0.5f}, 0.0f, {1.5f, 0.75f, 1.0f}},
         {{0.3f, 1.7f, 0}, 0.0f, {0.9f, 1.1f, 1.0f}},
         {{-0.4f, 0.2f, 0}, 0.0f, {1, 1, 1}}},
        {{{-0.0f, 3.0f, -0.0f}, 0.0f, {-1.0f, 2.0f, 1.0f}},
         {{0.3f, -0.0f, 0}, 45.0f, {0.9f, 1.1f, 1.0f}},
         {{-0.0f, -0.0f, -0.0f}, 0.0f, {0.5f, -0.5f, 1}}},
        {{{1.0f, 1.0f, 0}, 90.0f, {2, 2, 1}},
         {{-0.0f, 0.0f, 0}, 0.0f, {1, 1, 1}},
         {{0.25f, -0.0f, 0}, -30.0f, {1, 3, 1}}},
        // A scale without end: the +0 terms of an unturned level's rows still meet it (0 x inf is NaN).
        {{{1.0f, 1.0f, 0}, 0.0f, {1, 1, 1}},
         {{0, 0, 0}, 0.0f, {1, 1, 1}},
         {{0.5f, 0.5f, 0}, 0.0f, {1, std::numeric_limits<float>::infinity(), 1}}},
    };
    for (const Chain& c : chains) {
        Harness h(1, kDt);
        auto place = [](Transform& t, const Level& l) {
            t.SetLocalPosition(l.position);
            if (l.degrees != 0.0f) t.SetLocalEulerDegrees({0, 0, l.degrees});
            t.SetLocalScale(l.scale);
        };
        GameObject& boat = h.engine().CreateObject("boat");
        place(boat.transform(), c.boat);
        GameObject& mast = h.engine().CreateObject("mast", &boat.transform());
        place(mast.transform(), c.mast);
        ParticleEmitter& e = [&]() -> ParticleEmitter& {
            World::BuildScope scope(h.world());
            auto& p = h.engine().CreateObject("torch", &mast.transform()).Add<ParticleEmitter>();
            p.simulationSpace = SimulationSpace::Local;
            p.direction = 30.0f;
            p.arc = 0.0f;
            p.startSpeed = {2, 2};
            p.startLifetime = {10, 10};
            p.rateOverTime = 0;
            p.bursts = {{0.0f, 1}};
            return p;
        }();
        place(e.transform(), c.torch);
        h.Step(2);
        ASSERT_EQ(e.particleCount(), 1);
        const Particle& p = e.particles()[0];
        // The emitter's own map of its space, made from the transform's LocalToWorld.
        const Transform& t = e.transform();
        const Vec3 o = t.LocalToWorld({0, 0, 0});
        const Vec2 ax = (t.LocalToWorld({1, 0, 0}) - o).xy(), ay = (t.LocalToWorld({0, 1, 0}) - o).xy();
        const Vec2 at = ax * p.position.x + ay * p.position.y;
        const Vec3 want{o.x + at.x, o.y + at.y, o.z + p.position.z};
        EXPECT_TRUE(SameBits(e.WorldPosition(p), want))
            << "turns " << c.boat.degrees << ", " << c.mast.degrees << ", " << c.torch.degrees;
        EXPECT_TRUE(SameBits(e.WorldSize(p), p.size * (0.5f * (ax.Length() + ay.Length()))));
    }
}

TEST(ParticleEmitter, UnscaledEmittersRunWhileTheGameIsFrozen) {
    for (bool unscaled : {false, true}) {
        Harness h(1, kDt);
        ParticleEmitter& e = MakeEmitter(h, [&](ParticleEmitter& p) {
            p.rateOverTime = 8;
            p.useUnscaledTime = unscaled;
        });
        h.engine().time().SetScale(0.0f);
        h.Step(4);
        EXPECT_EQ(e.particleCount(), unscaled ? 4 : 0) << (unscaled ? "unscaled" : "scaled");
    }
}

TEST(ParticleEmitter, AFrozenStepChangesNothingButFollowsAMovedEmitterAndFiresADueBurst) {
    Harness h(1, kDt);
    ParticleEmitter& e = MakeEmitter(h, [](ParticleEmitter& p) {
        p.simulationSpace = SimulationSpace::Local;
        p.rateOverTime = 8;
        p.startLifetime = {10, 10};
        p.startSpeed = {1, 2};
    });
    h.Step(3);
    const std::vector<Particle> before(e.particles().begin(), e.particles().end());
    ASSERT_EQ(before.size(), 3u);
    h.engine().time().SetScale(0.0f);
    const float nextDraw = [&] {
        Random probe = h.engine().random();
        return probe.Value();
    }();
    e.transform().SetPosition({5, 0, 0});
    h.Step(3);
    // The particles stand as they were, no random number was drawn, and they are drawn where the
    // emitter now is.
    ASSERT_EQ(e.particleCount(), 3);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(e.particles()[i].age, before[i].age);
        EXPECT_EQ(e.particles()[i].position, before[i].position);
        EXPECT_EQ(e.particles()[i].color, before[i].color);
    }
    EXPECT_EQ(e.WorldPosition(e.particles()[0]).x, 5.0f + before[0].position.x);
    EXPECT_EQ(h.engine().random().Value(), nextDraw);
    // An emitter played while frozen still fires its burst due at time 0, and only once.
    ParticleEmitter& burst = MakeEmitter(h, [](ParticleEmitter& p) {
        p.rateOverTime = 0;
        p.bursts = {{0.0f, 4}};
    });
    h.Step(3);
    EXPECT_EQ(burst.particleCount(), 4);
    h.engine().time().SetScale(1.0f);
    h.Step();
    EXPECT_EQ(e.particleCount(), 4) << "the rate goes on after the thaw";
}

TEST(ParticleEmitter, PlaysOnAwakeOnlyWhenAskedAndHidingClears) {
    Harness h(1, kDt);
    ParticleEmitter& idle = MakeEmitter(h, [](ParticleEmitter& p) { p.playOnEnable = false; });
    ParticleEmitter& busy = MakeEmitter(h, [](ParticleEmitter& p) { p.rateOverTime = 8; });
    h.Step(2);
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_EQ(idle.particleCount(), 0);
    EXPECT_EQ(busy.particleCount(), 2);
    idle.Emit(3);
    EXPECT_EQ(idle.particleCount(), 3) << "Emit works without playing";
    busy.owner().SetActiveFlag(false);
    EXPECT_EQ(busy.particleCount(), 0);
    EXPECT_EQ(busy.particleRoom(), 0u) << "a hidden emitter keeps no room for particles";
    EXPECT_TRUE(h.engine().render().particleEmitters().size() == 1u);
}

}  // namespace
}  // namespace reef
