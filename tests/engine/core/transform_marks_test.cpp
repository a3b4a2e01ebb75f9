// Change marks: a transform whose world position was kept when a mark was taken reads as changed
// after exactly the writes that move it in the world (its own, and any of a parent's, however far up).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// r (root) > a > b > c, and s, a root elsewhere.
struct Chain {
    Transform *r, *a, *b, *c, *s;
};

struct MarkCase {
    const char* what;
    std::function<void(Chain&)> change;
    bool bUnchanged;  // what b.UnchangedSince(mark) says after it
};

TEST(ChangeMarks, ATransformReadsAsChangedAfterExactlyTheWritesThatMoveItInTheWorld) {
    const MarkCase cases[] = {
        {"nothing", [](Chain&) {}, true},
        {"its own position, to the bits it holds",
         [](Chain& k) { k.b->SetLocalPosition(k.b->localPosition()); }, true},
        {"its own rotation, to the bits it holds",
         [](Chain& k) { k.b->SetLocalRotation(k.b->localRotation()); }, true},
        {"its own position",
         [](Chain& k) {
             k.b->SetLocalPosition({1, 2, 0});
         },
         false},
        {"its own rotation", [](Chain& k) { k.b->RotateZ(10); }, false},
        {"its own scale",
         [](Chain& k) {
             k.b->SetLocalScale({2, 2, 1});
         },
         false},
        {"the root moved",
         [](Chain& k) {
             k.r->SetPosition({5, 0, 0});
         },
         false},
        {"the root turned",
         [](Chain& k) {
             k.r->SetEulerDegrees({0, 0, 30});
         },
         false},
        {"the root scaled",
         [](Chain& k) {
             k.r->SetLocalScale({3, 3, 1});
         },
         false},
        {"its parent's pose in one",
         [](Chain& k) {
             k.a->SetLocalRotationAndScale(Quat::FromZ(5), {1, 2, 1});
         },
         false},
        {"moved under another", [](Chain& k) { k.b->SetParent(k.s, false); }, false},
        {"moved under another, keeping its place", [](Chain& k) { k.b->SetParent(k.s, true); }, false},
        {"its parent moved under another", [](Chain& k) { k.a->SetParent(k.s, false); }, false},
        {"the root moved and its position read again",
         [](Chain& k) {
             k.r->SetPosition({0, 7, 0});
             (void)k.b->position();
             (void)k.b->rotation();
         },
         false},
        {"another root moved",
         [](Chain& k) {
             k.s->SetPosition({9, 9, 0});
         },
         true},
        {"its child moved",
         [](Chain& k) {
             k.c->SetLocalPosition({0, 3, 0});
         },
         true},
        {"its child turned", [](Chain& k) { k.c->RotateZ(45); }, true},
    };
    for (const MarkCase& mc : cases) {
        Harness h;
        Engine& e = h.engine();
        Chain k{};
        k.r = &e.CreateObject("r").transform();
        k.a = &e.CreateObject("a", k.r).transform();
        k.b = &e.CreateObject("b", k.a).transform();
        k.c = &e.CreateObject("c", k.b).transform();
        k.s = &e.CreateObject("s").transform();
        k.a->SetLocalPosition({1, 0, 0});
        k.b->SetLocalPosition({0, 1, 0});
        k.s->SetPosition({-4, 0, 0});
        (void)k.b->position();  // b keeps its world position: it tracks its parents
        ASSERT_TRUE(k.b->TracksParents()) << mc.what;
        const uint32_t mark = Transform::TakeChangeMark();
        EXPECT_TRUE(k.b->UnchangedSince(mark)) << mc.what;
        mc.change(k);
        EXPECT_EQ(k.b->UnchangedSince(mark), mc.bUnchanged) << mc.what;
        // A mark taken after the change holds again until the next write.
        const uint32_t later = Transform::TakeChangeMark();
        EXPECT_TRUE(k.b->UnchangedSince(later)) << mc.what;
    }
}

TEST(ChangeMarks, OnlyARootOrATransformThatKeepsItsWorldPositionTracksItsParents) {
    Harness h;
    Transform& root = h.engine().CreateObject("root").transform();
    Transform& child = h.engine().CreateObject("child", &root).transform();
    child.SetLocalPosition({1, 0, 0});  // forgets the world position its parenting read
    EXPECT_TRUE(root.TracksParents());
    EXPECT_FALSE(child.TracksParents());
    (void)child.position();
    EXPECT_TRUE(child.TracksParents());
    root.SetPosition({2, 0, 0});  // the child forgets it again
    EXPECT_FALSE(child.TracksParents());
}

TEST(ChangeMarks, ARootThatKeepsNoWorldValueReadsAsChangedOnceMovedUnderAParent) {
    Harness h;
    Transform& parent = h.engine().CreateObject("parent").transform();
    parent.SetPosition({3, 0, 0});
    Transform& root = h.engine().CreateObject("root").transform();
    root.SetLocalPosition({1, 0, 0});  // nothing read: it keeps no world value
    ASSERT_TRUE(root.TracksParents());
    const uint32_t mark = Transform::TakeChangeMark();
    root.SetParent(&parent, false);
    EXPECT_FALSE(root.UnchangedSince(mark));
}

TEST(ChangeMarks, ATransformMadeAfterAMarkIsNotUnchangedSinceIt) {
    Harness h;
    const uint32_t mark = Transform::TakeChangeMark();
    Transform& made = h.engine().CreateObject("made").transform();
    EXPECT_FALSE(made.UnchangedSince(mark));
}

}  // namespace
}  // namespace reef
