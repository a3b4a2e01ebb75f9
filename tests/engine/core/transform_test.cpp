// Transforms: world and local values through the hierarchy, re-parenting, mirroring.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPositionFollowsParentPositionRotationAndScale) {
    Harness h;
    GameObject& parent = h.engine().CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quat::FromZ(90));
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = h.engine().CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.transform().position(), {10, 2, 0});
    child.transform().SetPosition({10, -4, 0});
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
    EXPECT_NEAR(child.transform().rotation().ZAngle(), 90.0f, 1e-3f);
}

TEST(Transform, SetParentKeepsTheWorldPositionOrTheLocalOne) {
    Harness h;
    GameObject& parent = h.engine().CreateObject("p");
    parent.transform().SetPosition({5, 5, 0});
    GameObject& a = h.engine().CreateObject("a");
    a.transform().SetPosition({1, 1, 0});
    GameObject& b = h.engine().CreateObject("b");
    b.transform().SetPosition({1, 1, 0});

    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().position(), {1, 1, 0});
    ExpectNear(a.transform().localPosition(), {-4, -4, 0});

    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().localPosition(), {1, 1, 0});
    ExpectNear(b.transform().position(), {6, 6, 0});

    // Detaching keeps the world position: a unit leaving its group stays where it stands.
    a.transform().SetParent(nullptr, true);
    ExpectNear(a.transform().position(), {1, 1, 0});
    EXPECT_EQ(parent.transform().numChildren(), 1);
}

TEST(Transform, RefusesACycle) {
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b", &a.transform());
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "descendant"));
}

TEST(Transform, ReParentingUnderAHiddenObjectHidesTheChild) {
    Harness h;
    GameObject& hidden = h.engine().CreateObject("hidden");
    hidden.SetActiveFlag(false);
    GameObject& a = h.engine().CreateObject("a");
    a.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(a.activeInTree());
    a.transform().SetParent(nullptr);
    EXPECT_TRUE(a.activeInTree());
}

struct EulerCase {
    Vec3 euler;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ZAngleAndEulerAnglesComeBack) {
    const Vec3 e = GetParam().euler;
    const Vec3 back = Quat::FromEuler(e).Euler();
    ExpectNear(back, e);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 0, 90}},
                                           EulerCase{{0, 0, 315}}, EulerCase{{30, 0, 200}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{0, 180, 45}}));

}  // namespace
}  // namespace reef
