// Kept world values: after any change of a transform or of one of its parents, in any order of reads
// and writes, the world position, rotation and scale read the very bits a walk up the parents gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// The world values worked out from the local ones alone, without anything kept: each parent in turn
// scales, turns and moves the point, from the nearest up.
Vec3 Walked(const Transform* t, Vec3 p) {
    return t ? Walked(t->parent(), t->localRotation() * Vec3::Scale(t->localScale(), p) + t->localPosition())
             : p;
}
Vec3 WalkedPosition(const Transform& t) {
    return Walked(t.parent(), t.localPosition());
}
Quat WalkedRotation(const Transform& t) {
    return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 WalkedScale(const Transform& t) {
    return t.parent() ? Vec3::Scale(WalkedScale(*t.parent()), t.localScale()) : t.localScale();
}
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Two chains five deep under one root, with a side branch: "r", "a1".."a4", "b1".."b4", "s" under a2.
class KeptWorldValues : public ::testing::Test {
  public:
    Harness h;
    std::vector<Transform*> all;

    KeptWorldValues() {
        Transform& root = Make("r", nullptr, 0);
        Transform* a = &root;
        Transform* b = &root;
        for (int i = 1; i <= 4; ++i) {
            a = &Make("a" + std::to_string(i), a, i);
            b = &Make("b" + std::to_string(i), b, i + 10);
            if (i == 2) Make("s", a, 30);
        }
    }
    Transform& Make(const std::string& name, Transform* parent, int k) {
        Transform& t = h.engine().CreateObject(name, parent).transform();
        const float f = static_cast<float>(k);
        t.SetLocalPosition({0.7f * f + 0.3f, -0.2f * f, 0.1f});
        t.SetLocalRotation(Quat::FromZ(13.0f * f + 7.0f));
        t.SetLocalScale({1.0f + 0.1f * f, k % 3 == 0 ? -0.9f : 1.1f, 1});
        all.push_back(&t);
        return t;
    }
    Transform& Named(const std::string& name) {
        for (Transform* t : all)
            if (t->owner().name() == name) return *t;
        ADD_FAILURE() << "no " << name;
        return *all.front();
    }
    void ExpectAllAsWalked(const std::string& after) {
        for (Transform* t : all) {
            EXPECT_TRUE(SameBits(t->position(), WalkedPosition(*t)))
                << t->owner().name() << " after " << after;
            EXPECT_TRUE(SameBits(t->rotation(), WalkedRotation(*t)))
                << t->owner().name() << " after " << after;
            EXPECT_TRUE(SameBits(t->worldScale(), WalkedScale(*t)))
                << t->owner().name() << " after " << after;
        }
    }
};

TEST_F(KeptWorldValues, EveryKindOfChangeAtEveryLevelReachesEveryDescendant) {
    struct Change {
        const char* name;
        std::function<void(KeptWorldValues&, Transform&)> apply;
    };
    const Change changes[] = {
        {"SetLocalPosition",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalPosition({1.5f, -2, 0});
         }},
        {"SetLocalRotation", [](KeptWorldValues&, Transform& t) { t.SetLocalRotation(Quat::FromZ(-41)); }},
        {"SetLocalScale",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalScale({0.5f, -2, 1});
         }},
        {"SetLocalRotationAndScale",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalRotationAndScale(Quat::FromZ(-17), {0.75f, 1.5f, 1});
         }},
        {"SetLocalRotationAndScaleWithOnlyTheScaleNew",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalRotationAndScale(t.localRotation(), t.localScale() * 1.25f);
         }},
        {"SetLocalRotationAndScaleWithOnlyTheRotationNew",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalRotationAndScale(t.localRotation() * Quat::FromZ(9), t.localScale());
         }},
        {"SetLocalPositionToTheBitsItHolds",
         [](KeptWorldValues&, Transform& t) { t.SetLocalPosition(t.localPosition()); }},
        {"SetLocalEulerDegrees",
         [](KeptWorldValues&, Transform& t) {
             t.SetLocalEulerDegrees({0, 0, 200});
         }},
        {"RotateZ", [](KeptWorldValues&, Transform& t) { t.RotateZ(33); }},
        {"SetPosition",
         [](KeptWorldValues&, Transform& t) {
             t.SetPosition({-3, 4, 0});
         }},
        {"SetRotation", [](KeptWorldValues&, Transform& t) { t.SetRotation(Quat::FromZ(75)); }},
        {"Translate",
         [](KeptWorldValues&, Transform& t) {
             t.Translate({0.25f, 0.5f, 0});
         }},
        {"SetParentKeepingWorld",
         [](KeptWorldValues& f, Transform& t) { t.SetParent(&f.Named("b3"), true); }},
        {"SetParentKeepingLocal",
         [](KeptWorldValues& f, Transform& t) { t.SetParent(&f.Named("b2"), false); }},
        {"ToTheRoot", [](KeptWorldValues&, Transform& t) { t.SetParent(nullptr, false); }},
    };
    const char* levels[] = {"r", "a1", "a2", "a3"};
    for (const Change& c : changes)
        for (const char* level : levels) {
            Transform& t = Named(level);
            if (t.IsDescendantOf(Named("b2")) ||
                (&t == &Named("r") && std::string(c.name).find("Parent") != std::string::npos))
                continue;
            ExpectAllAsWalked("reading everything");  // everything kept before the change
            c.apply(*this, t);
            ExpectAllAsWalked(std::string(c.name) + " on " + level);
        }
}

TEST_F(KeptWorldValues, RotationAndScaleTogetherLeaveWhatTheTwoSetsInTurnLeave) {
    Transform& mid = Named("a2");
    const Quat restRotation = mid.localRotation();
    const Vec3 restScale = mid.localScale();
    const Quat q = Quat::FromZ(61);
    const Vec3 s{0.8f, -1.3f, 1};
    const auto readAll = [this] {
        std::vector<float> bits;
        for (Transform* t : all) {
            const Vec3 p = t->position(), ws = t->worldScale();
            const Quat r = t->rotation();
            bits.insert(bits.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w, ws.x, ws.y, ws.z});
        }
        return bits;
    };
    (void)readAll();  // everything kept
    mid.SetLocalRotationAndScale(q, s);
    const std::vector<float> together = readAll();
    ExpectAllAsWalked("SetLocalRotationAndScale");
    mid.SetLocalRotation(restRotation);
    mid.SetLocalScale(restScale);
    (void)readAll();
    mid.SetLocalRotation(q);
    mid.SetLocalScale(s);
    const std::vector<float> inTurn = readAll();
    ASSERT_EQ(together.size(), inTurn.size());
    EXPECT_EQ(std::memcmp(together.data(), inTurn.data(), together.size() * sizeof(float)), 0);
}

TEST(KeptWorldValuesOfZeros, AMinusZeroForAPlusZeroIsAChangeTheChildrenSee) {
    // The child's point turns to -0 in x, so its world x is the parent's x plus -0: +0 for a parent at +0,
    // -0 for one at -0. Equal as numbers, so only a bit-for-bit test of the new value forgets the kept +0.
    Harness h;
    Transform& parent = h.engine().CreateObject("parent").transform();
    Transform& child = h.engine().CreateObject("child", &parent).transform();
    child.SetLocalPosition({-0.0f, -1, -1});
    EXPECT_FALSE(std::signbit(child.position().x));
    parent.SetLocalPosition({-0.0f, 0, 0});
    EXPECT_TRUE(std::signbit(child.position().x));
    EXPECT_TRUE(SameBits(child.position(), WalkedPosition(child)));
}

TEST_F(KeptWorldValues, ADeepReadBeforeAParentsChangeIsNotKeptStale) {
    // Only the leaf is read (its parents' values are worked out on the way), then an ancestor changes.
    Transform& leaf = Named("a4");
    Transform& mid = Named("a2");
    const Vec3 before = leaf.position();
    mid.SetLocalPosition(mid.localPosition() + Vec3{1, 0, 0});
    EXPECT_FALSE(SameBits(leaf.position(), before));
    EXPECT_TRUE(SameBits(leaf.position(), WalkedPosition(leaf)));
    // The same with the rotation and the scale, read at the leaf alone.
    const Quat turned = leaf.rotation();
    Named("a1").RotateZ(10);
    EXPECT_TRUE(SameBits(leaf.rotation(), WalkedRotation(leaf)));
    EXPECT_FALSE(SameBits(leaf.rotation(), turned));
    (void)leaf.worldScale();
    Named("r").SetLocalScale({3, 3, 1});
    EXPECT_TRUE(SameBits(leaf.worldScale(), WalkedScale(leaf)));
    EXPECT_TRUE(SameBits(leaf.position(), WalkedPosition(leaf)));
}

// The same bits in every component that is a number, and a NaN where the other has one. Which NaN a
// sum of two NaNs keeps depends on the order the compiler puts them in, so two builds of the same
// steps may differ there and nowhere else.
bool SameBitsOrNaNs(Vec3 a, Vec3 b) {
    const auto same = [](float u, float v) {
        return std::isnan(u) ? std::isnan(v) : std::memcmp(&u, &v, sizeof u) == 0;
    };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// The way back, from the root down, each transform in turn taking off its position, turning back and
// dividing by its scale (a scale too near zero to divide by maps to 0), as the general steps do.
float InverseOrZero(float v) {
    return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v;
}
Vec3 WalkedBack(const Transform* t, Vec3 world) {
    if (!t) return world;
    const Vec3 q = WalkedBack(t->parent(), world);
    const Vec3 s = t->localScale();
    return Vec3::Scale({InverseOrZero(s.x), InverseOrZero(s.y), InverseOrZero(s.z)},
                       t->localRotation().Inverse() * (q - t->localPosition()));
}

// A transform whose rotation is the identity and whose scale is one takes a shorter way through points.
// Every point, every position of such a parent and every mix of such parents with turned or scaled ones
// must give the general steps' bits: signed zeros, tiny and huge values, sums that overflow, infinities
// and NaNs (a NaN where the general steps make one: see SameBitsOrNaNs). And a transform turned or scaled
// away from the identity and back (also by the combined set) must follow at once, both ways.
TEST(PlainTransforms, PointsGoThroughThemToTheGeneralStepsBits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Vec3 points[] = {{0, 0, 0},        {-0.0f, 0, 0},       {-0.0f, -0.0f, -0.0f}, {0, -0.0f, -0.0f},
                           {-0.0f, -1, -1},  {-0.0f, 1, -1},      {3.5f, -0.0f, 2},      {-0.0f, -2, -0.0f},
                           {tiny, -tiny, 0}, {1e-30f, -1e30f, 7}, {big, big, -big},      {inf, 1, 0},
                           {1, -inf, 0},     {0, 0, inf},         {nan, 1, 2},           {1, -nan, 0},
                           {-0.0f, 0, nan},  {inf, -inf, nan}};
    const Vec3 positions[] = {{0, 0, 0},      {-0.0f, -0.0f, -0.0f}, {-0.0f, 0, 0}, {1.25f, -7, 0},
                              {big, -big, 0}, {inf, 0, -0.0f},       {nan, 0, 0}};
    struct Pose {
        const char* name;
        Quat rotation;
        Vec3 scale;
    };
    const Pose poses[] = {
        {"identity", Quat::Identity(), Vec3::One()},
        {"turned by nothing", Quat::FromZ(0), Vec3::One()},
        {"turned by -0 degrees", Quat::FromZ(-0.0f), Vec3::One()},
        {"-0 in x", {-0.0f, 0, 0, 1}, Vec3::One()},
        {"w of -1", {0, 0, 0, -1}, Vec3::One()},
        {"turned", Quat::FromZ(30), Vec3::One()},
        {"mirrored", Quat::Identity(), {1, -1, 1}},
        {"scaled", Quat::Identity(), {2, 0.5f, 1}},
        {"scale with -0", Quat::Identity(), {1, 1, -0.0f}},
    };
    Harness h;
    Transform& root = h.engine().CreateObject("root").transform();
    Transform& mid = h.engine().CreateObject("mid", &root).transform();
    Transform& leaf = h.engine().CreateObject("leaf", &mid).transform();
    const auto expectAsWalked = [&](const std::string& what) {
        for (const Vec3 p : points) {
            const std::string at = what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                   std::to_string(p.z) + ")";
            EXPECT_TRUE(SameBitsOrNaNs(leaf.LocalToWorld(p), Walked(&leaf, p))) << "to the world, " << at;
            EXPECT_TRUE(SameBitsOrNaNs(mid.LocalToWorld(p), Walked(&mid, p)))
                << "to the world from mid, " << at;
            EXPECT_TRUE(SameBitsOrNaNs(leaf.WorldToLocal(p), WalkedBack(&leaf, p))) << "back, " << at;
            leaf.SetLocalPosition(p);
            EXPECT_TRUE(SameBitsOrNaNs(leaf.position(), WalkedPosition(leaf))) << "kept position, " << at;
            // mid stands right under the root, whose own kept position its work-out takes care of.
            const Vec3 midAt = mid.localPosition();
            mid.SetLocalPosition(p);
            EXPECT_TRUE(SameBitsOrNaNs(mid.position(), WalkedPosition(mid))) << "mid's kept position, " << at;
            EXPECT_TRUE(SameBitsOrNaNs(root.position(), root.localPosition())) << "root's, " << at;
            EXPECT_TRUE(SameBitsOrNaNs(leaf.position(), WalkedPosition(leaf))) << "under mid there, " << at;
            mid.SetLocalPosition(midAt);
        }
    };
    for (const Pose& outer : poses)
        for (const Pose& inner : poses)
            for (const Vec3 at : positions) {
                root.SetLocalRotation(outer.rotation);
                root.SetLocalScale(outer.scale);
                root.SetLocalPosition(at);
                mid.SetLocalRotationAndScale(inner.rotation, inner.scale);
                mid.SetLocalPosition({at.y, at.x, at.z});
                expectAsWalked(std::string("root ") + outer.name + ", mid " + inner.name + ", placed at x " +
                               std::to_string(at.x));
            }
    // Away from the identity and back by each setter: the short way must stop and start again with it.
    mid.SetLocalPosition({0.5f, -0.0f, 0});
    root.SetLocalRotation(Quat::Identity());
    root.SetLocalScale(Vec3::One());
    mid.SetLocalRotationAndScale(Quat::Identity(), Vec3::One());
    expectAsWalked("all plain");
    mid.SetLocalRotation(Quat::FromZ(45));
    expectAsWalked("mid turned");
    mid.SetLocalRotation(Quat::Identity());
    expectAsWalked("mid turned back");
    mid.SetLocalScale({1, -1, 1});
    expectAsWalked("mid mirrored");
    mid.SetLocalScale(Vec3::One());
    expectAsWalked("mid mirrored back");
    mid.SetLocalRotationAndScale(Quat::FromZ(-20), {3, 3, 1});
    expectAsWalked("mid posed");
    mid.SetLocalRotationAndScale(Quat::Identity(), Vec3::One());
    expectAsWalked("mid posed back");
    mid.SetLocalEulerDegrees({0, 0, 90});
    expectAsWalked("mid by Euler angles");
    mid.SetRotation(root.rotation());
    expectAsWalked("mid by world rotation");
}

// The same bits or both NaN, for rotations (see SameBitsOrNaNs).
bool SameQuatBitsOrNaNs(Quat a, Quat b) {
    return SameBitsOrNaNs({a.x, a.y, a.z}, {b.x, b.y, b.z}) && SameBitsOrNaNs({a.w, 0, 0}, {b.w, 0, 0});
}

// A world rotation set under a parent is the parent's world rotation undone, then the rotation: under a
// parent not turned in the world the inverse is written in, and it must leave the general steps' bits
// for every rotation (signed zeros, infinities, NaNs), and follow the parent when it turns, either way.
TEST(PlainTransforms, AWorldRotationSetUnderAParentLeavesTheGeneralStepsBits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quat rotations[] = {
        Quat::Identity(),   {-0.0f, -0.0f, -0.0f, 1}, {0, 0, -0.0f, -1}, Quat::FromZ(0),
        Quat::FromZ(-0.0f), Quat::FromZ(33),          Quat::FromZ(-170), Quat::FromEuler({20, 40, 60}),
        {0, 0, 1e-40f, 1},  {0, 0, inf, 1},           {nan, 0, 0, 1},    {0, -0.0f, nan, -0.0f}};
    const Quat parentTurns[] = {Quat::Identity(),
                                {-0.0f, 0, 0, 1},
                                {0, 0, 0, -1},
                                Quat::FromZ(0),
                                Quat::FromZ(-0.0f),
                                Quat::FromZ(90),
                                Quat::FromEuler({0, 180, 0})};
    Harness h;
    Transform& base = h.engine().CreateObject("base").transform();
    Transform& stand = h.engine().CreateObject("stand", &base).transform();
    Transform& barrel = h.engine().CreateObject("barrel", &stand).transform();
    for (const Quat& outer : parentTurns)
        for (const Quat& inner : parentTurns) {
            base.SetLocalRotation(outer);
            stand.SetLocalRotation(inner);
            for (const Quat& q : rotations) {
                barrel.SetRotation(q);
                EXPECT_TRUE(SameQuatBitsOrNaNs(barrel.localRotation(), WalkedRotation(stand).Inverse() * q))
                    << "base (" << outer.x << ", " << outer.y << ", " << outer.z << ", " << outer.w
                    << "), stand (" << inner.x << ", " << inner.y << ", " << inner.z << ", " << inner.w
                    << "), set (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
                stand.SetRotation(q);
                EXPECT_TRUE(SameQuatBitsOrNaNs(stand.localRotation(), WalkedRotation(base).Inverse() * q));
                stand.SetLocalRotation(inner);
            }
        }
}

}  // namespace
}  // namespace reef
