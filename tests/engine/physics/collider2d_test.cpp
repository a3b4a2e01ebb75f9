// Values that are not finite never reach Box2D: refused with one log line per collider and kind, while
// the collider keeps its last good place and shape.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "tests/engine/physics/trigger_recorder.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;
using testing::TriggerJournal;
using testing::TriggerRecorder;

// Feeds NaN and infinity into the transforms and setters of 2D colliders and checks what the
// physics still believes afterwards. Each test steps a harness of its own, then compares three
// views: the counts of trigger callbacks, the names a point query finds, and the matching lines in
// the log. The placement tests need one good step before the bad value, or there would be no
// earlier place to keep; the last test leaves that step out on purpose.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives one name per collider, not per object, in the query's order. An object with two colliders
// over the point would be listed twice.
std::vector<std::string> PointNames(Engine& e, Vec2 p) {
    std::vector<std::string> out;
    for (Collider2D* c : e.physics().OverlapPointAll(p)) out.push_back(c->owner().name());
    return out;
}

// How the placement goes bad: each keeps the body where it last was good.
struct BadPlacement {
    const char* name;
    void (*spoil)(Transform&);
};

// Holds no state: the harness and journal live in the test body, so each way of spoiling starts
// from a new world.
class NonFinitePlacement : public ::testing::TestWithParam<BadPlacement> {};

TEST_P(NonFinitePlacement, KeepsTheLastGoodPlaceAndLogsOnce) {
    TriggerJournal journal;
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    a.Add<CircleCollider2D>().FireTrigger(true);
    auto& rec = a.Add<TriggerRecorder>(&journal, "a");
    GameObject& b = h.engine().CreateObject("b");
    b.transform().SetPosition({0.5f, 0, 0});
    b.Add<BoxCollider2D>();
    h.Step();
    ASSERT_EQ(rec.enters, 1);

    GetParam().spoil(b.transform());
    // Five steps with the bad value in place: the pair must report a stay for each, while the log
    // gets one line in total.
    h.Step(5);
    // Still where it was: the pair stays, and queries find it there.
    EXPECT_EQ(rec.stays, 5);
    EXPECT_EQ(rec.exits, 0);
    EXPECT_EQ(PointNames(h.engine(), {0.5f, 0}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.log().Count("\"b\": its position, rotation or scale is not finite"), 1u);

    // Good again: it follows, and the log stays quiet.
    b.transform().SetParent(nullptr, false);
    // Each case spoils a different value, so parent, position, rotation and scale are all reset.
    // With no parent left, local x = 5 is also the world position, out of reach of the circle at
    // the origin.
    b.transform().SetLocalPosition({5, 0, 0});
    b.transform().SetLocalRotation(Quat{});
    b.transform().SetLocalScale({1, 1, 1});
    h.Step();
    EXPECT_EQ(rec.exits, 1);
    EXPECT_EQ(PointNames(h.engine(), {5, 0}), (std::vector<std::string>{"b"}));
    EXPECT_EQ(h.log().Count("not finite"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, NonFinitePlacement,
                         ::testing::Values(BadPlacement{"NanPosition",
                                                        [](Transform& tr) {
                                                            tr.SetPosition({kNan, 0, 0});
                                                        }},
                                           BadPlacement{"InfinitePosition",
                                                        [](Transform& tr) {
                                                            tr.SetPosition({0, -kInf, 0});
                                                        }},
                                           BadPlacement{"NanRotation",
                                                        [](Transform& tr) {
                                                            tr.SetLocalRotation(Quat{0, 0, kNan, 1});
                                                        }},
                                           BadPlacement{"InfiniteScale",
                                                        [](Transform& tr) {
                                                            tr.SetLocalScale({kInf, 1, 1});
                                                        }},
                                           BadPlacement{"NanParent",
                                                        [](Transform& tr) {
                                                            // Here b's own local values stay finite; the NaN
                                                            // reaches it only through the parent's scale, as
                                                            // passing false keeps the local values.
                                                            GameObject& p =
                                                                tr.engine().CreateObject("bad parent");
                                                            p.transform().SetLocalScale({kNan, kNan, 1});
                                                            tr.SetParent(&p.transform(), false);
                                                        }}),
                         [](const ::testing::TestParamInfo<BadPlacement>& p) {
                             // GoogleTest builds the test's name from this, so each name must be
                             // unique and free of spaces.
                             return std::string(p.param.name);
                         });

TEST(ColliderValues, NonFiniteRadiusSizeAndOffsetAreRefusedOncePerKind) {
    Harness h;
    GameObject& obj = h.engine().CreateObject("unit");
    auto& circle = obj.Add<CircleCollider2D>();
    auto& box = obj.Add<BoxCollider2D>();
    circle.SetRadius(1.5f);
    box.SetSize({2, 3});
    circle.SetOffset({0.25f, 0});
    // Two bad radii and two bad sizes per round make six refusals of each, yet one line each is
    // expected.
    for (int i = 0; i < 3; ++i) {
        circle.SetRadius(kNan);
        circle.SetRadius(-kInf);
        box.SetSize({kInf, 1});
        // One bad component refuses the whole size: the finite 1 must not replace the kept width
        // of 2.
        box.SetSize({1, kNan});
        circle.SetOffset({kNan, 0});
        box.SetOffset({0, kInf});
        h.Step();
    }
    EXPECT_EQ(circle.radius(), 1.5f);
    EXPECT_EQ(box.size(), (Vec2{2, 3}));
    EXPECT_EQ(circle.offset(), (Vec2{0.25f, 0}));
    // Never set to a good value, so the default offset is what stays.
    EXPECT_EQ(box.offset(), (Vec2{0, 0}));
    // One line per collider and kind: circle radius, circle offset, box size, box offset.
    EXPECT_EQ(h.log().Count("radius that is not finite"), 1u);
    EXPECT_EQ(h.log().Count("size that is not finite"), 1u);
    EXPECT_EQ(h.log().Count("offset that is not finite"), 2u);
    // The kept values still work.
    EXPECT_EQ(PointNames(h.engine(), {1.7f, 0}), (std::vector<std::string>{"unit"}));      // the circle only
    // The circle is centred at (0.25, 0) with radius 1.5; the box spans x -1..1 and y -1.5..1.5.
    // This point is about 1.59 from the circle's centre, so only the box holds it.
    EXPECT_EQ(PointNames(h.engine(), {0.9f, 1.45f}), (std::vector<std::string>{"unit"}));  // the box only
    EXPECT_EQ(PointNames(h.engine(), {1.2f, 1.4f}), (std::vector<std::string>{}));
}

TEST(ColliderValues, AColliderBornSomewhereBadWaitsForAGoodPlace) {
    TriggerJournal journal;
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    a.Add<CircleCollider2D>().FireTrigger(true);
    auto& rec = a.Add<TriggerRecorder>(&journal, "a");
    GameObject& b = h.engine().CreateObject("b");
    // Set before the collider is added, so the collider has no good place to fall back on and must
    // stay out of pairs and queries.
    b.transform().SetPosition({kNan, kNan, 0});
    b.Add<CircleCollider2D>();
    h.Step(3);
    EXPECT_EQ(rec.enters, 0);
    EXPECT_EQ(PointNames(h.engine(), {0, 0}), (std::vector<std::string>{"a"}));
    b.transform().SetPosition({0.2f, 0, 0});
    h.Step();
    EXPECT_EQ(rec.enters, 1);
    EXPECT_EQ(h.log().Count("not finite"), 1u);
}

}  // namespace
}  // namespace reef
