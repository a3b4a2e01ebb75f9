// The object model: handles, creation and start hooks, update order, destruction, show and hide, finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace reef {
namespace {

using testing::Harness;
using testing::Journal;
using testing::Probe;

// A headless engine whose probes write into one journal. The journal comes first so that it outlives
// the engine, which still writes to it on shutdown.
class JournalWorld : public ::testing::Test {
  protected:
    /// A probe on `obj` that writes its hooks into the journal as "label.hook".
    Probe& AddProbe(GameObject& obj, std::string label) { return obj.Add<Probe>(&journal, std::move(label)); }

    Journal journal;
    Harness h;
};
using Lifecycle = JournalWorld;
using Destruction = JournalWorld;
using Scenes = JournalWorld;

TEST(Handles, ReadEmptyOnlyAfterTheEndOfTheFrameOfDestroy) {
    Harness h;
    GameObject& obj = h.engine().CreateObject("a");
    Probe& probe = obj.Add<Probe>(nullptr, "a");
    Ref<GameObject> objRef(obj);
    Ref<Probe> probeRef(probe);
    Ref<Component> asBase = probeRef;

    h.engine().Destroy(obj);
    EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(probeRef);
    EXPECT_TRUE(obj.IsDestroyRequested());
    h.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(objRef.Get(), nullptr);
    EXPECT_THROW((void)objRef->name(), EmptyRefError);
}

TEST(Handles, AReusedSlotDoesNotReviveAStaleHandle) {
    Harness h;
    Ref<GameObject> stale(h.engine().CreateObject("first"));
    h.engine().Destroy(*stale);
    h.Step();
    // New objects take the freed slots; the old handle must not see them.
    for (int i = 0; i < 8; ++i) h.engine().CreateObject("new");
    EXPECT_FALSE(stale);
}

TEST(Handles, ASlotTakenAgainAndAgainCountsItsGenerationsOn) {
    // A free slot keeps, in its entry, the generation its next owner takes: each owner of one slot has
    // a generation one past the one before, and the handle to each earlier owner stays empty.
    Harness h;
    h.Step();
    std::vector<Ref<GameObject>> owners{Ref<GameObject>(h.engine().CreateObject("owner"))};
    const uint32_t slot = owners[0].Slot();
    for (int round = 0; round < 4; ++round) {
        h.engine().Destroy(*owners.back());
        h.Step();
        GameObject& next = h.engine().CreateObject("owner");
        ASSERT_EQ(next.HandleSlot(), slot) << "the freed slot is the first taken again";
        EXPECT_EQ(next.HandleGeneration(), owners.back().Generation() + 1);
        owners.emplace_back(next);
        for (size_t i = 0; i + 1 < owners.size(); ++i) EXPECT_FALSE(owners[i]) << "owner " << i;
        EXPECT_EQ(owners.back().Get(), &next);
    }
}

TEST(Handles, InterfaceHandlesFollowTheirComponent) {
    struct IFriendly {
        virtual ~IFriendly() = default;
        virtual bool IsFriendly() const = 0;
    };
    struct Friend : Component, IFriendly {
        bool IsFriendly() const override { return true; }
    };
    Harness h;
    GameObject& obj = h.engine().CreateObject("f");
    obj.Add<Friend>();
    IFriendly* iface = obj.Get<IFriendly>();
    ASSERT_NE(iface, nullptr);
    Ref<IFriendly> ref(iface);
    EXPECT_TRUE(ref->IsFriendly());
    EXPECT_EQ(h.world().FindFirst<IFriendly>(), iface);
    h.engine().Destroy(obj);
    h.Step();
    EXPECT_FALSE(ref);
}

TEST(Handles, AnInterfaceHandleNamesTheComponentBehindItWhereverTheInterfaceLies) {
    // A handle made from an interface pointer finds the component behind it (a cross cast remembered per
    // class and part): classes with the interface at different places, one with it twice (each part
    // names the same component), and a plain object with the interface that is no component (an empty
    // handle). Each is asked twice, in turns, so that the remembered answers are used and never mixed up.
    struct IFriendly {
        virtual ~IFriendly() = default;
        virtual int Which() const = 0;
    };
    struct First : Component, IFriendly {
        int Which() const override { return 1; }
    };
    struct Padding {
        virtual ~Padding() = default;
        double room[3] = {};
    };
    struct Later : Padding, Component, IFriendly {  // its Object part does not open the object
        int Which() const override { return 2; }
    };
    struct Left : IFriendly {
        int Which() const override { return 3; }
    };
    struct Right : IFriendly {
        int Which() const override { return 4; }
    };
    struct Twice : Component, Left, Right {};
    struct NotAComponent : IFriendly {
        int Which() const override { return 5; }
    };
    Harness h;
    GameObject& obj = h.engine().CreateObject("f");
    First& first = obj.Add<First>();
    Later& later = obj.Add<Later>();
    Twice& twice = obj.Add<Twice>();
    NotAComponent plain;
    struct Case {
        IFriendly* part;
        const Component* behind;  // null: no handle
        IFriendly* read;          // what the handle reads back (null: the interface is there twice)
    };
    const Case cases[] = {{&first, &first, &first},
                          {&later, &later, &later},
                          {static_cast<Left*>(&twice), &twice, nullptr},
                          {static_cast<Right*>(&twice), &twice, nullptr},
                          {&plain, nullptr, nullptr}};
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE("round " + std::to_string(round) + ", part " + std::to_string(c.part->Which()));
            const Ref<IFriendly> ref(c.part);
            if (c.behind)
                EXPECT_TRUE(ref.Names(*c.behind));
            else
                EXPECT_EQ(ref.Slot(), Ref<IFriendly>().Slot()) << "no handle for a part of no component";
            EXPECT_EQ(ref.Get(), c.read);
        }
    }
}

TEST_F(Lifecycle, CreationHooksRunAfterTheWholeNewTreeExists) {
    bool sawChild = false;
    Template tpl = MakeTemplate("group", [&](GameObject& root) {
        Probe& rootProbe = AddProbe(root, "root");
        rootProbe.onCreate = [&](Probe& self) {
            // The child was added after this component, yet it exists when this hook runs.
            sawChild = self.transform().numChildren() == 1 &&
                       self.transform().Child(0)->owner().Get<Probe>() != nullptr;
        };
        GameObject& child = root.engine().CreateObject("child", &root.transform());
        AddProbe(child, "child");
    });
    h.engine().Instantiate(tpl, Vec3{1, 2, 0});
    EXPECT_TRUE(sawChild);
    // Every creation hook runs before any enable hook.
    EXPECT_EQ(journal, (Journal{"root.create", "child.create", "root.enable", "child.enable"}));
}

TEST_F(Lifecycle, HooksThatBuildOrDestroyAtOnceRunEveryHookOnceRoundAfterRound) {
    // A creation hook that builds a tree of its own, and a destruction hook that makes an object and
    // destroys another: the world's lists of each batch must neither lose nor repeat a component, the
    // second round (reusing the lists of the first) as the first.
    Template inner = MakeTemplate("inner", [&](GameObject& root) { AddProbe(root, "inner"); });
    Ref<GameObject> innerObj;
    Template outer = MakeTemplate("outer", [&](GameObject& root) {
        AddProbe(root, "outer").onCreate = [&](Probe&) { innerObj = h.engine().Instantiate(inner); };
        AddProbe(root, "outer2").onDestroy = [&](Probe&) {
            AddProbe(h.engine().CreateObject("late"), "late");
            if (GameObject* g = innerObj.Get()) h.engine().Destroy(*g);
        };
    });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        journal.clear();
        Ref<GameObject> outerObj = h.engine().Instantiate(outer);
        EXPECT_EQ(journal, (Journal{"outer.create", "inner.create", "inner.enable", "outer2.create",
                                    "outer.enable", "outer2.enable"}));
        h.Step();
        journal.clear();
        h.engine().Destroy(*outerObj);
        h.Step();
        std::erase_if(journal, [](const std::string& line) { return line.ends_with(".update"); });
        EXPECT_EQ(journal, (Journal{"outer.disable", "outer2.disable", "outer.destroy", "outer2.destroy",
                                    "late.create", "late.enable", "inner.disable", "inner.destroy"}));
        EXPECT_FALSE(outerObj);
        EXPECT_FALSE(innerObj);
    }
}

TEST_F(Lifecycle, InstantiatePlacesTheTreeAtTheGivenWorldPosition) {
    Template tpl = MakeTemplate("t", [](GameObject& root) {
        GameObject& child = root.engine().CreateObject("child", &root.transform());
        child.transform().SetLocalPosition({1, 0, 0});
    });
    GameObject& parent = h.engine().CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    Ref<GameObject> made = h.engine().Instantiate(tpl, Vec3{3, 4, 0}, Quat{}, &parent.transform());
    EXPECT_EQ(made->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(made->transform().localPosition(), (Vec3{-7, 4, 0}));
    EXPECT_EQ(made->transform().Child(0)->position(), (Vec3{4, 4, 0}));
    EXPECT_EQ(made->name(), "t");
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    AddProbe(h.engine().CreateObject("a"), "a");
    journal.clear();
    h.Step(2);
    EXPECT_EQ(journal, (Journal{"a.start", "a.update", "a.update"}));
}

TEST_F(Lifecycle, AComponentMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Probe& spawner = AddProbe(h.engine().CreateObject("spawner"), "spawner");
    spawner.onUpdate = [&](Probe& self) {
        if (self.updates == 1) AddProbe(self.engine().CreateObject("late"), "late");
    };
    h.Step(2);
    EXPECT_EQ(journal,
              (Journal{"spawner.create", "spawner.enable", "spawner.start", "spawner.update", "late.create",
                       "late.enable", "late.start", "spawner.update", "late.update"}));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrder) {
    GameObject& parent = h.engine().CreateObject("p");
    GameObject& child = h.engine().CreateObject("c", &parent.transform());
    AddProbe(child, "1");
    AddProbe(parent, "2");
    AddProbe(child, "3");
    h.Step();
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (Journal{"1.update", "2.update", "3.update"}));
}

TEST_F(Lifecycle, HiddenObjectsAreNotUpdatedAndSendDisableAndEnable) {
    GameObject& parent = h.engine().CreateObject("p");
    GameObject& child = h.engine().CreateObject("c", &parent.transform());
    Probe& probe = AddProbe(child, "c");
    h.Step();
    parent.SetActiveFlag(false);
    EXPECT_FALSE(child.activeInTree());
    EXPECT_TRUE(child.activeFlag());
    h.Step(3);
    EXPECT_EQ(probe.updates, 1);
    parent.SetActiveFlag(true);
    h.Step();
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(journal,
              (Journal{"c.create", "c.enable", "c.start", "c.update", "c.disable", "c.enable", "c.update"}));
}

TEST_F(Lifecycle, TheUpdateWalkFollowsEveryChangeOfAComponentsStateEvenMidWalk) {
    // An earlier component switches a later one off and on and hides its object in the middle of the
    // walk; the later one must be updated exactly in the frames in which it runs when its turn comes,
    // also after the world has compacted its update list.
    GameObject& parent = h.engine().CreateObject("p");
    Probe& driver = AddProbe(h.engine().CreateObject("driver"), "driver");
    std::vector<GameObject*> filler;  // destroyed together later, to make the world compact its lists
    for (int i = 0; i < 20; ++i) {
        filler.push_back(&h.engine().CreateObject("f"));
        AddProbe(*filler.back(), "f");
    }
    GameObject& obj = h.engine().CreateObject("o", &parent.transform());
    Probe& later = AddProbe(obj, "later");
    int frame = 0;
    driver.onUpdate = [&](Probe&) {
        switch (++frame) {
            case 2:
                later.SetEnabled(false);
                break;
            case 3:
                later.SetEnabled(true);
                break;
            case 4:
                parent.SetActiveFlag(false);
                break;
            case 5:
                parent.SetActiveFlag(true);
                break;
            case 6:
                for (GameObject* f : filler) h.engine().Destroy(*f);
                break;
            case 8:
                later.SetEnabled(false);
                break;
            case 9:
                later.SetEnabled(true);
                break;
            default:
                break;
        }
    };
    std::vector<int> updatesAfter;
    for (int i = 0; i < 9; ++i) {
        h.Step();
        updatesAfter.push_back(later.updates);
    }
    // Frame 2 off before its turn, 3 on, 4 hidden, 5 shown, 6 the list compacts after it, 8 off, 9 on.
    EXPECT_EQ(updatesAfter, (std::vector<int>{1, 1, 2, 2, 3, 4, 5, 5, 6}));
}

TEST_F(Lifecycle, AComponentWhoseUpdateHandsOverToTheBaseLeavesTheWalkForGood) {
    // A class with an update of its own that, from its third update on, hands over to the base's (which
    // has none): it leaves the update list in that update, while the components before and after it,
    // and one made later, keep their updates in creation order through the list's compaction.
    struct Quitter : Component {
        explicit Quitter(Journal* journal) : journal(journal) {}
        void OnUpdate() override {
            journal->push_back("q.update");
            if (++updates >= 3) Component::OnUpdate();
        }
        Journal* journal;
        int updates = 0;
    };
    AddProbe(h.engine().CreateObject("before"), "b");
    Quitter& quitter = h.engine().CreateObject("quitter").Add<Quitter>(&journal);
    AddProbe(h.engine().CreateObject("after"), "a");
    const size_t listed = h.world().UpdateListSize();
    h.Step(3);
    AddProbe(h.engine().CreateObject("late"), "l");
    journal.clear();
    h.Step(2);
    EXPECT_EQ(quitter.updates, 3);
    EXPECT_EQ(journal,
              (Journal{"l.start", "b.update", "a.update", "l.update", "b.update", "a.update", "l.update"}));
    EXPECT_EQ(h.world().UpdateListSize(), listed) << "one left, one came (compacted: the list is short)";
}

TEST_F(Lifecycle, TheUpdateListsPackingKeepsWhetherEachComponentIsToBeUpdated) {
    // Destroying most of the listed components makes the world pack its update list at the frame's end.
    // The components moved down keep whether they are to be updated: one switched off, one on a hidden
    // object, one made in that frame (not started yet) and one running; switched on and shown again, each
    // updates again, in creation order.
    std::vector<GameObject*> filler;
    for (int i = 0; i < 20; ++i) {
        filler.push_back(&h.engine().CreateObject("f"));
        AddProbe(*filler.back(), "f");
    }
    Probe& off = AddProbe(h.engine().CreateObject("off"), "off");
    GameObject& hiddenObj = h.engine().CreateObject("hidden");
    AddProbe(hiddenObj, "hidden");
    Probe& running = AddProbe(h.engine().CreateObject("running"), "running");
    h.Step();
    off.SetEnabled(false);
    hiddenObj.SetActiveFlag(false);
    running.onUpdate = [&](Probe& self) {
        if (self.updates != 2) return;
        for (GameObject* f : filler) h.engine().Destroy(*f);
        AddProbe(h.engine().CreateObject("fresh"), "fresh");
    };
    const size_t listed = h.world().UpdateListSize();
    h.Step();
    ASSERT_LT(h.world().UpdateListSize(), listed) << "the list was not packed";
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (Journal{"fresh.start", "running.update", "fresh.update"}));
    off.SetEnabled(true);
    hiddenObj.SetActiveFlag(true);
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (Journal{"off.update", "hidden.update", "running.update", "fresh.update"}));
}

TEST_F(Lifecycle, AComponentCreatedHiddenStartsWhenFirstShown) {
    GameObject& obj = h.engine().CreateObject("hidden");
    obj.SetActiveFlag(false);
    AddProbe(obj, "h");
    h.Step(2);
    EXPECT_EQ(journal, (Journal{"h.create"}));
    obj.SetActiveFlag(true);
    h.Step();
    EXPECT_EQ(journal, (Journal{"h.create", "h.enable", "h.start", "h.update"}));
}

TEST_F(Destruction, DestroyTakesTheWholeSubtreeAtTheEndOfTheFrame) {
    GameObject& parent = h.engine().CreateObject("p");
    GameObject& child = h.engine().CreateObject("c", &parent.transform());
    AddProbe(parent, "p");
    AddProbe(child, "c");
    GameObject& other = h.engine().CreateObject("other");
    Probe& otherProbe = AddProbe(other, "o");
    otherProbe.onUpdate = [&](Probe& self) {
        if (self.updates == 1) self.engine().Destroy(parent);
    };
    h.Step();
    // Disable for all, then destroy for all; both after the frame's updates.
    EXPECT_EQ(journal, (Journal{"p.create", "p.enable", "c.create", "c.enable", "o.create", "o.enable",
                                "p.start", "c.start", "o.start", "p.update", "c.update", "o.update",
                                "p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_EQ(h.world().ObjectCount(), 1u);
}

TEST(Names, ObjectsOfOneNameShareItsCopyAndARenameMovesOneAlone) {
    Harness h;
    GameObject& a = h.engine().CreateObject("Bullet");
    GameObject& b = h.engine().CreateObject(std::string("Bul") + "let");
    EXPECT_EQ(&a.name(), &b.name()) << "one copy of the name";
    b.SetName("Spent bullet");
    EXPECT_EQ(a.name(), "Bullet");
    EXPECT_EQ(b.name(), "Spent bullet");
    b.SetName("Bullet");
    EXPECT_EQ(&a.name(), &b.name());
}

TEST(Names, NamesNoObjectHasAnyMoreAreForgottenOnceTheyAreMany) {
    // Objects named from data, made and destroyed one after another: the kept names stay bounded, and
    // the living objects' names read right all along.
    Harness h;
    GameObject& keeper = h.engine().CreateObject("Keeper");
    size_t most = 0;
    for (int i = 0; i < 5000; ++i) {
        GameObject& g = h.engine().CreateObject("Item " + std::to_string(i));
        ASSERT_EQ(g.name(), "Item " + std::to_string(i));
        h.engine().Destroy(g);
        h.Step();
        most = std::max(most, detail::KeptNameCount());
    }
    EXPECT_LT(most, 2000u) << "unused names pile up";
    EXPECT_EQ(keeper.name(), "Keeper") << "a name in use is never forgotten";
    GameObject& again = h.engine().CreateObject("Item 4999");
    EXPECT_EQ(again.name(), "Item 4999");
}

TEST(Ownership, TheWorldDeletesWhatItDestroysAndWhatIsLeftWhenItGoes) {
    // A component that counts its own deletion: an object destroyed in a frame is deleted at its end,
    // children with it, and what still lives when the engine shuts down is deleted then.
    struct Counted : Component {
        explicit Counted(int* deleted) : m_deleted(deleted) {}
        ~Counted() override { ++*m_deleted; }
        int* m_deleted;
    };
    int deleted = 0;
    {
        Harness h;
        GameObject& parent = h.engine().CreateObject("parent");
        parent.Add<Counted>(&deleted);
        h.engine().CreateObject("child", &parent.transform()).Add<Counted>(&deleted);
        h.engine().CreateObject("kept").Add<Counted>(&deleted);
        h.engine().Destroy(parent);
        EXPECT_EQ(deleted, 0) << "nothing goes before the end of the frame";
        h.Step();
        EXPECT_EQ(deleted, 2) << "the destroyed object and its child";
    }
    EXPECT_EQ(deleted, 3) << "the object still living when the engine went";
}

TEST(Ownership, AnObjectDeletesItsComponentsLastAddedFirstEachOutOfTheListAsItGoes) {
    // Many components, so that the list grows past the pool's sizes; each notes, as it is deleted, how
    // many its object still lists (the transform, first, stays to the end).
    struct Noting : Component {
        Noting(std::vector<std::pair<int, size_t>>* notes, int id) : m_notes(notes), m_id(id) {}
        ~Noting() override { m_notes->emplace_back(m_id, owner().components().size()); }
        std::vector<std::pair<int, size_t>>* m_notes;
        int m_id;
    };
    std::vector<std::pair<int, size_t>> notes;
    Harness h;
    GameObject& g = h.engine().CreateObject("many");
    std::vector<Component*> added{&g.transform()};
    for (int i = 1; i <= 150; ++i) added.push_back(&g.Add<Noting>(&notes, i));
    ASSERT_TRUE(std::ranges::equal(g.components(), added));
    EXPECT_EQ(g.Get<Noting>(), added[1]);
    EXPECT_EQ(g.GetAll<Noting>().size(), 150u);
    h.engine().Destroy(g);
    h.Step();
    ASSERT_EQ(notes.size(), 150u);
    for (int i = 150; i >= 1; --i)
        EXPECT_EQ(notes[static_cast<size_t>(150 - i)], (std::pair<int, size_t>{i, static_cast<size_t>(i)}));
}

TEST_F(Destruction, DestroyingAChildDetachesItFromALivingParent) {
    GameObject& parent = h.engine().CreateObject("p");
    GameObject& child = h.engine().CreateObject("c", &parent.transform());
    h.engine().Destroy(child);
    h.Step();
    EXPECT_EQ(parent.transform().numChildren(), 0);
}

struct DelayCase {
    float scale;
    float delay;
    int expectedFrame;  // the tick at whose end the object is gone
};

class DelayedDestroy : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedDestroy, FollowsScaledTime) {
    const DelayCase c = GetParam();
    Harness h(1, 0.1f);
    h.engine().time().SetScale(c.scale);
    Ref<GameObject> obj(h.engine().CreateObject("doomed"));
    h.engine().Destroy(*obj, c.delay);
    int frame = 0;
    while (obj && frame < 1000) {
        h.Step();
        ++frame;
    }
    ASSERT_FALSE(obj) << "still there after 1000 frames";
    EXPECT_EQ(frame, c.expectedFrame);
}

// With 0.1 s frames: 1 s at half speed takes 20 frames; at five-fold speed 2 frames.
INSTANTIATE_TEST_SUITE_P(Scales, DelayedDestroy,
                         ::testing::Values(DelayCase{1.0f, 1.0f, 10}, DelayCase{0.5f, 1.0f, 20},
                                           DelayCase{5.0f, 1.0f, 2}, DelayCase{5.0f, 3.0f, 6}));

TEST(DelayedDestroys, GoAtTheirOwnFramesWhicheverOrderTheyWereAskedIn) {
    // The world passes over its list of delayed destructions until the soonest is due: a sooner one
    // asked after a later one, one asked in the middle of the run, and one whose object was destroyed
    // outright before its time must not make any other go late or early. Two due in the same frame go in
    // the order they were asked for.
    Harness h(1, 0.1f);
    std::vector<std::pair<std::string, int>> frames;
    int frame = 0;
    auto doomed = [&](const std::string& label) -> GameObject& {
        GameObject& g = h.engine().CreateObject(label);
        g.Add<Probe>(nullptr, label).onDestroy = [&, label](Probe&) { frames.emplace_back(label, frame); };
        return g;
    };
    h.engine().Destroy(doomed("far"), 0.8f);
    h.engine().Destroy(doomed("soon"), 0.3f);
    GameObject& early = doomed("early");
    h.engine().Destroy(early, 0.2f);
    Probe& driver = h.engine().CreateObject("driver").Add<Probe>(nullptr, "driver");
    driver.onUpdate = [&](Probe&) {
        if (frame == 1) h.engine().Destroy(early);  // outright, before its time
        if (frame == 4) {
            h.engine().Destroy(doomed("mid"), 0.2f);   // at 0.6 s: sooner than "far"
            h.engine().Destroy(doomed("twin"), 0.4f);  // at 0.8 s, with "far"
        }
    };
    for (frame = 1; frame <= 10; ++frame) h.Step();
    EXPECT_EQ(frames, (std::vector<std::pair<std::string, int>>{
                          {"early", 1}, {"soon", 3}, {"mid", 6}, {"far", 8}, {"twin", 8}}));
    EXPECT_EQ(h.world().ObjectCount(), 1u);
}

TEST_F(Destruction, DelayedDestroyDoesNothingWhileTimeIsFrozen) {
    Ref<GameObject> obj(h.engine().CreateObject("doomed"));
    h.engine().Destroy(*obj, 0.5f);
    h.engine().time().SetScale(0.0f);
    h.Step(120);
    EXPECT_TRUE(obj);
    h.engine().time().SetScale(1.0f);
    h.Step(31);
    EXPECT_FALSE(obj);
}

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
    int builds = 0;
    h.engine().RegisterScene("battle", [&](Engine& e) {
        ++builds;
        AddProbe(e.CreateObject("castle"), "castle" + std::to_string(builds));
    });
    ASSERT_TRUE(h.engine().LoadSceneImmediately("battle"));
    GameObject& keeper = h.engine().CreateObject("keeper");
    GameObject& keeperChild = h.engine().CreateObject("keeperChild", &keeper.transform());
    h.engine().KeepAcrossSceneLoads(keeperChild);  // marks its root
    Ref<GameObject> keeperRef(keeper), childRef(keeperChild);
    Ref<GameObject> firstCastle(h.world().Find("castle"));
    ASSERT_TRUE(firstCastle);
    h.Step();
    journal.clear();

    Probe& trigger = AddProbe(keeper, "keeper");
    trigger.onUpdate = [&](Probe& self) {
        if (self.updates == 1) {
            EXPECT_TRUE(self.engine().LoadScene("battle"));
        }
    };
    h.Step();
    EXPECT_FALSE(firstCastle);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(journal,
              (Journal{"keeper.create", "keeper.enable", "keeper.start", "castle1.update", "keeper.update",
                       "castle1.disable", "castle1.destroy", "castle2.create", "castle2.enable"}));
    EXPECT_DOUBLE_EQ(h.engine().time().SinceSceneLoad(), 0.0);
    journal.clear();
    h.Step();
    // The new scene starts before its first frame; the survivor, older, updates first.
    EXPECT_EQ(journal, (Journal{"castle2.start", "keeper.update", "castle2.update"}));
    EXPECT_NEAR(h.engine().time().SinceSceneLoad(), h.dt(), 1e-6);
}

TEST_F(Scenes, AnUnknownSceneIsRefusedWithALogLine) {
    EXPECT_FALSE(h.engine().LoadScene("nowhere"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "nowhere"));
}

TEST(Finds, ByTagSeesActiveObjectsOnly) {
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    a.SetTag("Enemy");
    GameObject& b = h.engine().CreateObject("b");
    b.SetTag("Enemy");
    EXPECT_EQ(h.engine().FindTagged("Enemy"), &a);
    a.SetActiveFlag(false);
    EXPECT_EQ(h.engine().FindTagged("Enemy"), &b);
    EXPECT_EQ(h.world().FindAllTagged("Enemy").size(), 1u);
    EXPECT_EQ(h.engine().FindTagged("Castle"), nullptr);
}

// What a walk of every object answers for a tag: the finds by tag must always agree with it.
std::vector<GameObject*> EveryActiveTagged(World& world, std::string_view tag) {
    std::vector<GameObject*> out;
    world.ForEachObject([&](GameObject& g) {
        if (g.activeInTree() && g.HasTag(tag)) out.push_back(&g);
    });
    return out;
}

void ExpectFindsAgreeWithAWalk(World& world, const std::string& when) {
    for (std::string_view tag : {"Enemy", "Castle", "Untagged", "Nobody"}) {
        SCOPED_TRACE(when + ", tag " + std::string(tag));
        const std::vector<GameObject*> walk = EveryActiveTagged(world, tag);
        EXPECT_EQ(world.FindAllTagged(tag), walk);
        std::vector<GameObject*> reused{nullptr, nullptr, nullptr};  // stale contents are replaced
        world.FindAllTagged(tag, reused);
        EXPECT_EQ(reused, walk);
        EXPECT_EQ(world.FindTagged(tag), walk.empty() ? nullptr : walk.front());
    }
}

TEST(Finds, ByTagFollowTagChangesActivityAndDestructionInCreationOrder) {
    Harness h;
    World& w = h.world();
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b");
    GameObject& c = h.engine().CreateObject("c", &a.transform());
    b.SetTag("Enemy");
    a.SetTag("Enemy");  // tagged after b, found before it: creation order decides
    c.SetTag("Enemy");
    ExpectFindsAgreeWithAWalk(w, "tagged out of order");
    EXPECT_EQ(w.FindAllTagged("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));

    a.SetActiveFlag(false);  // hides a and its child c
    ExpectFindsAgreeWithAWalk(w, "a hidden");
    EXPECT_EQ(w.FindAllTagged("Enemy"), (std::vector<GameObject*>{&b}));
    a.SetActiveFlag(true);

    b.SetTag("Castle");
    ExpectFindsAgreeWithAWalk(w, "b re-tagged");
    b.SetTag("Enemy");
    ExpectFindsAgreeWithAWalk(w, "b tagged back");
    EXPECT_EQ(w.FindAllTagged("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));
    c.SetTag("Untagged");
    ExpectFindsAgreeWithAWalk(w, "c untagged");

    h.engine().Destroy(a);
    ExpectFindsAgreeWithAWalk(w, "a waiting for destruction");  // still there until the frame ends
    EXPECT_EQ(w.FindTagged("Enemy"), &a);
    h.Step();
    ExpectFindsAgreeWithAWalk(w, "a destroyed");
    EXPECT_EQ(w.FindAllTagged("Enemy"), (std::vector<GameObject*>{&b}));
}

// Objects with one tag point at its one copy; re-tagging one object changes that object alone.
TEST(Finds, ObjectsWithOneTagShareItsCopyAndReTagAlone) {
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b");
    EXPECT_EQ(&a.tag(), &b.tag()) << "both start untagged";
    EXPECT_EQ(a.tag(), GameObject::kUntagged);
    a.SetTag(std::string("Sea") + "weed");
    b.SetTag("Seaweed");
    EXPECT_EQ(&a.tag(), &b.tag());
    b.SetTag("Coral");
    EXPECT_EQ(a.tag(), "Seaweed");
    EXPECT_EQ(b.tag(), "Coral");
    EXPECT_TRUE(a.HasTag("Seaweed"));
    EXPECT_FALSE(b.HasTag("Seaweed"));
    EXPECT_EQ(h.world().FindAllTagged("Seaweed"), (std::vector<GameObject*>{&a}));
    EXPECT_EQ(h.world().FindAllTagged("Coral"), (std::vector<GameObject*>{&b}));
}

TEST(Finds, ByTagSeeObjectsMadeAndTaggedDuringTheUpdateWalk) {
    // Each update makes an enemy and looks at once; the list must hold every enemy made so far.
    struct Maker : Component {
        std::vector<size_t> seen;
        void OnUpdate() override {
            owner().world().CreateObject("spawn").SetTag("Enemy");
            seen.push_back(owner().world().FindAllTagged("Enemy").size());
        }
    };
    Harness h;
    Maker& maker = h.engine().CreateObject("maker").Add<Maker>();
    h.Step(3);
    EXPECT_EQ(maker.seen, (std::vector<size_t>{1, 2, 3}));
    ExpectFindsAgreeWithAWalk(h.world(), "after the walk");
}

TEST(Finds, ByTagStayInCreationOrderAcrossTheWorldsCompaction) {
    // Destroying most objects compacts the world's store; tagged survivors and newcomers keep their order.
    Harness h;
    World& w = h.world();
    std::vector<GameObject*> all;
    for (int i = 0; i < 40; ++i) {
        GameObject& g = h.engine().CreateObject("o" + std::to_string(i));
        if (i % 3 == 0) g.SetTag(i % 2 ? "Castle" : "Enemy");
        all.push_back(&g);
    }
    for (int i = 0; i < 40; ++i)
        if (i % 5 != 0) h.engine().Destroy(*all[static_cast<size_t>(i)]);
    h.Step();
    GameObject& late = h.engine().CreateObject("late");
    late.SetTag("Enemy");
    all[0]->SetTag("Castle");
    all[0]->SetTag("Enemy");  // taken off and put back: it must go back before the newcomer
    ExpectFindsAgreeWithAWalk(w, "after compaction");
    EXPECT_EQ(w.FindAllTagged("Enemy"), (std::vector<GameObject*>{all[0], all[30], &late}));
}

TEST(Finds, ByComponentTypeInCreationOrder) {
    struct Marker : Component {};
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b");
    Marker& mb = b.Add<Marker>();
    Marker& ma = a.Add<Marker>();
    EXPECT_EQ(h.world().FindFirst<Marker>(), &ma);
    EXPECT_EQ(h.world().FindAll<Marker>(), (std::vector<Marker*>{&ma, &mb}));
    a.SetActiveFlag(false);
    EXPECT_EQ(h.world().FindFirst<Marker>(), &mb);
    EXPECT_EQ(h.world().FindFirst<Marker>(true), &ma);
}

// Get<T> tells a final class by its type key alone and anything else by dynamic_cast: both must give
// what a dynamic_cast over the components would, whatever the order of the components.
TEST(Finds, GetAnswersForFinalClassesBasesAndInterfaces) {
    struct IShiny {
        virtual ~IShiny() = default;
    };
    struct Base : Component {};
    struct Leaf final : Base, IShiny {};
    struct Other final : Component {};
    Harness h;
    GameObject& obj = h.engine().CreateObject("mixed");
    Other& other = obj.Add<Other>();
    Base& base = obj.Add<Base>();
    Leaf& leaf = obj.Add<Leaf>();
    EXPECT_EQ(obj.Get<Other>(), &other);
    EXPECT_EQ(obj.Get<Leaf>(), &leaf);
    EXPECT_EQ(obj.Get<const Leaf>(), &leaf);
    EXPECT_EQ(obj.Get<Base>(), &base) << "the first component that is a Base";
    EXPECT_EQ(obj.Get<IShiny>(), static_cast<IShiny*>(&leaf));
    EXPECT_EQ(obj.Get<Transform>(), &obj.transform());
    EXPECT_EQ(obj.GetAll<Base>(), (std::vector<Base*>{&base, &leaf}));
    EXPECT_EQ(obj.GetAll<Leaf>(), (std::vector<Leaf*>{&leaf}));

    GameObject& bare = h.engine().CreateObject("bare");
    bare.Add<Leaf>();
    EXPECT_EQ(bare.Get<Other>(), nullptr);
    EXPECT_EQ(bare.Get<Base>(), bare.Get<Leaf>()) << "a subclass answers for its base";
    EXPECT_TRUE(bare.GetAll<Other>().empty());
}

TEST(Resources, LoadsTemplatesByName) {
    Harness h;
    h.engine().resources().Add(MakeTemplate("AdMgrGo", [](GameObject&) {}));
    EXPECT_TRUE(h.engine().resources().Load("AdMgrGo"));
    EXPECT_FALSE(h.engine().resources().Load("Missing"));
    EXPECT_THROW(h.engine().Instantiate(h.engine().resources().Load("Missing")), std::logic_error);
}

// Writes "changed NAME@PARENT" for every change it is told of, with where the object stands then.
class WatchRecorder final : public HierarchyWatcher {
  public:
    explicit WatchRecorder(Journal* journal) : m_journal(journal) {}
    void OnHierarchyChanged(const GameObject& obj) override {
        const Transform* p = obj.transform().parent();
        m_journal->push_back("changed " + obj.name() + "@" + (p ? p->owner().name() : "root"));
    }

  private:
    Journal* m_journal;
};

TEST_F(JournalWorld, TheWatcherHearsOfEveryChangeToTheHierarchyBeforeItsHooks) {
    WatchRecorder watcher(&journal);
    h.world().SetHierarchyWatcher(&watcher);  // instead of the engine's UI, until the test ends
    struct Unset {
        World& world;
        ~Unset() { world.SetHierarchyWatcher(nullptr); }
    } unset{h.world()};
    GameObject& a = h.engine().CreateObject("a");
    GameObject& b = h.engine().CreateObject("b");
    EXPECT_TRUE(journal.empty()) << "a bare new root is no change to anyone's tree";

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal heard;
    };
    Probe* probe = nullptr;
    const Step steps[] = {
        {"attach", [&] { probe = &AddProbe(a, "p"); }, {"changed a@root", "p.create", "p.enable"}},
        {"switch off", [&] { probe->SetEnabled(false); }, {"changed a@root", "p.disable"}},
        {"switch off again", [&] { probe->SetEnabled(false); }, {}},
        {"switch on", [&] { probe->SetEnabled(true); }, {"changed a@root", "p.enable"}},
        {"hide", [&] { a.SetActiveFlag(false); }, {"changed a@root", "p.disable"}},
        {"hide again", [&] { a.SetActiveFlag(false); }, {}},
        {"show", [&] { a.SetActiveFlag(true); }, {"changed a@root", "p.enable"}},
        {"move under", [&] { a.transform().SetParent(&b.transform()); }, {"changed a@b"}},
        {"move to the root", [&] { a.transform().SetParent(nullptr); }, {"changed a@b", "changed a@root"}},
        {"make under", [&] { h.engine().CreateObject("c", &b.transform()); }, {"changed c@b"}},
        {"destroy",
         [&] {
             a.transform().SetParent(&b.transform());
             journal.clear();
             h.engine().Destroy(a);
             h.Step();
         },
         {"p.start", "p.update", "changed a@b", "p.disable", "p.destroy", "changed a@b"}},
    };
    for (const Step& step : steps) {
        journal.clear();
        step.act();
        EXPECT_EQ(journal, step.heard) << step.what;
    }
}

}  // namespace
}  // namespace reef
