// Transforms: world and local values through the hierarchy, re-parenting, mirroring.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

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
    // The local point is scaled first, then turned, then moved: (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0) after the quarter turn, then (10, 2, 0). Another order of the steps would give
    // another point.
    ExpectNear(child.transform().position(), {10, 2, 0});
    child.transform().SetPosition({10, -4, 0});
    // The way back undoes the steps in reverse: (10, -4, 0) less the parent's position is (0, -4,
    // 0), turned back by 90 degrees it is (-4, 0, 0), and divided by the scale of 2 it is (-2, 0,
    // 0).
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
    // The child was never turned itself, so its 90 degrees come from the parent alone.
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
    // Keeping the world place means the local position takes up the difference: 1 - 5 = -4 on x
    // and y.
    ExpectNear(a.transform().localPosition(), {-4, -4, 0});

    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().localPosition(), {1, 1, 0});
    // With the local position kept, it is the world place that jumps: 5 + 1 = 6 on x and y.
    ExpectNear(b.transform().position(), {6, 6, 0});

    // Detaching keeps the world position: a unit leaving its group stays where it stands.
    a.transform().SetParent(nullptr, true);
    ExpectNear(a.transform().position(), {1, 1, 0});
    EXPECT_EQ(parent.transform().numChildren(), 1);
}

// A transform's children list is one pool block that grows as children come (1, 2, 4... places, past
// the pool's largest size too) and is given back with the transform; leaving keeps the others' order.
TEST(Transform, ChildrenKeepTheirOrderThroughComingsAndGoings) {
    Harness h;
    GameObject& parent = h.engine().CreateObject("p");
    std::vector<Transform*> expected;
    for (int i = 0; i < 200; ++i) {
        expected.push_back(
            &h.engine().CreateObject("c" + std::to_string(i), &parent.transform()).transform());
        // Checked after every child, so a growth of the list that drops or reorders entries is
        // reported at the size where it happens.
        ASSERT_TRUE(std::ranges::equal(parent.transform().children(), expected)) << "after child " << i;
    }
    // Every third leaves for another parent, and one comes back at the end.
    GameObject& other = h.engine().CreateObject("other");
    // Indices 0, 3, ... 198 leave, 67 children in all, which makes gaps at the front, in the
    // middle and near the end of the list.
    for (size_t i = 0; i < expected.size(); i += 3) expected[i]->SetParent(&other.transform());
    std::vector<Transform*> kept;
    for (size_t i = 0; i < expected.size(); ++i)
        if (i % 3 != 0) kept.push_back(expected[i]);
    // A child that comes back goes to the end, not to its old place, so other is left with 66 and
    // starts at expected[3].
    expected[0]->SetParent(&parent.transform());
    kept.push_back(expected[0]);
    EXPECT_TRUE(std::ranges::equal(parent.transform().children(), kept));
    EXPECT_EQ(other.transform().numChildren(), 66);
    EXPECT_EQ(other.transform().Child(0), expected[3]);
    EXPECT_EQ(parent.transform().numChildren(), static_cast<int>(kept.size()));
    EXPECT_EQ(parent.transform().Child(static_cast<int>(kept.size()) - 1), expected[0]);
    // Valid indices run from 0 to the count less one; the count itself and -1 must both throw.
    EXPECT_THROW(parent.transform().Child(static_cast<int>(kept.size())), std::out_of_range);
    EXPECT_THROW(parent.transform().Child(-1), std::out_of_range);
    EXPECT_EQ(parent.transform().Find("c199"), expected[199]);

    // All gone again: the list is empty and takes new children.
    parent.transform().UnparentChildren();
    EXPECT_TRUE(parent.transform().children().empty());
    EXPECT_EQ(expected[5]->parent(), nullptr);
    GameObject& late = h.engine().CreateObject("late", &parent.transform());
    ASSERT_EQ(parent.transform().numChildren(), 1);
    EXPECT_EQ(parent.transform().Child(0), &late.transform());

    // A child destroyed alone leaves its place; a parent destroyed takes its children and their list.
    Transform* gone = other.transform().Child(1);
    // The Ref reads as false once its object is destroyed, so the test can ask about other
    // afterwards without touching it.
    const Ref<GameObject> otherRef = &other;
    h.engine().Destroy(gone->owner());
    h.Step();
    ASSERT_EQ(other.transform().numChildren(), 65);
    EXPECT_EQ(other.transform().Child(0), expected[3]);
    // The destroyed child was expected[6], so expected[9] moves up from place 2 to place 1.
    EXPECT_EQ(other.transform().Child(1), expected[9]);
    // Two levels below other, to show that destroying a parent reaches its whole subtree and not
    // just its direct children.
    const Ref<GameObject> grandchild = &h.engine().CreateObject("g", expected[9]);
    h.engine().Destroy(other);
    h.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(parent.transform().numChildren(), 1);
}

TEST(Transform, RefusesACycle) {
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b", &a.transform());
    // b already stands under a, so this would close a loop and a walk up the parents would never
    // end. The call must log an error and leave both parent links as they were.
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
    // Only the parent's flag is off; a's own is never touched. So activeInTree has to follow the
    // new parent here, and come back by itself when a is detached.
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

// The angles are compared as plain numbers, so each case must be written in the form Euler() gives
// back: 315 has to return as 315, not as the equal turn of -45.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 0, 90}},
                                           EulerCase{{0, 0, 315}}, EulerCase{{30, 0, 200}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{0, 180, 45}}));

}  // namespace
}  // namespace reef
