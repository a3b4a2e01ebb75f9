// Trigger contacts: enter, stay and exit in their order and counts, both objects' components, which pairs
// report, contacts sampled at step boundaries, exits when a collider leaves without moving, frozen time,
// layers above 15, runtime changes of radius and trigger flag, and the order of callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

struct Unit {
    GameObject* obj;
    Collider2D* col;
    TriggerRecorder* rec;
};

class Triggers : public ::testing::Test {
  protected:
    TriggerJournal journal;  // outlives the engine, which still sends exits on shutdown
    Harness h;

    Unit Circle(const std::string& name, Vec2 at, float radius = 0.5f, bool trigger = false,
                Transform* parent = nullptr) {
        GameObject& obj = h.engine().CreateObject(name, parent);
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& col = obj.Add<CircleCollider2D>();
        col.SetRadius(radius);
        col.FireTrigger(trigger);
        auto& rec = obj.Add<TriggerRecorder>(&journal, name);
        return {&obj, &col, &rec};
    }
    Unit Box(const std::string& name, Vec2 at, Vec2 size, float zDegrees = 0.0f, bool trigger = false) {
        GameObject& obj = h.engine().CreateObject(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.transform().SetEulerDegrees({0, 0, zDegrees});
        auto& col = obj.Add<BoxCollider2D>();
        col.SetSize(size);
        col.FireTrigger(trigger);
        auto& rec = obj.Add<TriggerRecorder>(&journal, name);
        return {&obj, &col, &rec};
    }
    static void MoveTo(const Unit& u, Vec2 p) { u.obj->transform().SetPosition({p.x, p.y, 0}); }
    /// One frame; returns what it delivered.
    TriggerJournal Frame() {
        journal.clear();
        h.Step();
        return journal;
    }
    static CircleCollider2D& CircleOf(const Unit& u) { return static_cast<CircleCollider2D&>(*u.col); }
};

TEST_F(Triggers, EnterOnTheFirstStepStayOnEveryLaterOneExitWhenApart) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Unit b = Circle("b", {0.6f, 0}, 0.5f);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "b.stay:a"}));
    MoveTo(b, {3, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "b.exit:a"}));
    EXPECT_TRUE(Frame().empty());
    for (const Unit& u : {a, b}) {
        EXPECT_EQ(u.rec->enters, 1);
        EXPECT_EQ(u.rec->stays, 3);
        EXPECT_EQ(u.rec->exits, 1);
    }
    EXPECT_EQ(h.engine().physics().ActivePairCount(), 0u);
}

TEST_F(Triggers, OneStepHandsOutAllEntersThenStaysThenExits) {
    // Creation order t, x, y, z. In the second step t-y begins, t-x goes on and t-z ends: whatever order
    // Box2D finds them in, the enters come first, then the stays, then the exits.
    Unit t = Circle("t", {0, 0}, 1.0f, true);
    Circle("x", {0.5f, 0}, 0.2f);
    Unit y = Circle("y", {5, 0}, 0.2f);
    Unit z = Circle("z", {0, 0.5f}, 0.2f);
    EXPECT_EQ(Frame(), (TriggerJournal{"t.enter:x", "x.enter:t", "t.enter:z", "z.enter:t"}));
    MoveTo(y, {-0.5f, 0});
    MoveTo(z, {0, 5});
    EXPECT_EQ(Frame(),
              (TriggerJournal{"t.enter:y", "y.enter:t", "t.stay:x", "x.stay:t", "t.exit:z", "z.exit:t"}));
    EXPECT_EQ(t.rec->enters, 3);
}

TEST_F(Triggers, PairsGoInColliderCreationOrderEveryRun) {
    // Six overlapping colliders, every other one a trigger, placed right to left: each reported pair goes
    // in the creation order of its colliders, whatever order Box2D finds them in.
    const char* names[] = {"p0", "p1", "p2", "p3", "p4", "p5"};
    for (int i = 0; i < 6; ++i) Circle(names[i], {0.01f * static_cast<float>(5 - i), 0}, 1.0f, i % 2 == 0);
    TriggerJournal expected;
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            if (i % 2 != 0 && j % 2 != 0) continue;  // two plain colliders: not a trigger pair
            expected.push_back(std::string(names[i]) + ".enter:" + names[j]);
            expected.push_back(std::string(names[j]) + ".enter:" + names[i]);
        }
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(expected.size(), 24u);
}

// A small battle, scripted from a seed: units walking across each other, some switched off and on.
TriggerJournal PlayScriptedBattle(uint64_t seed) {
    TriggerJournal journal;
    {
        Harness h(seed);
        std::vector<GameObject*> units;
        for (int i = 0; i < 30; ++i) {
            GameObject& g = h.engine().CreateObject("u" + std::to_string(i));
            g.transform().SetPosition(
                {h.engine().random().Range(-5.0f, 5.0f), h.engine().random().Range(-2.0f, 2.0f), 0});
            auto& c = g.Add<CircleCollider2D>();
            c.SetRadius(h.engine().random().Range(0.3f, 0.8f));
            c.FireTrigger(i % 3 == 0);
            g.Add<TriggerRecorder>(&journal, g.name());
            units.push_back(&g);
        }
        for (int frame = 0; frame < 60; ++frame) {
            for (size_t i = 0; i < units.size(); ++i) {
                const float dir = i % 2 == 0 ? 1.0f : -1.0f;
                units[i]->transform().Translate({dir * 0.15f, h.engine().random().Range(-0.05f, 0.05f), 0});
            }
            if (frame % 7 == 3) {
                GameObject& g = *units[static_cast<size_t>(frame) % units.size()];
                g.SetActiveFlag(!g.activeFlag());
            }
            h.Step();
        }
    }
    return journal;
}

TEST(TriggerOrder, TheSameScriptGivesTheSameCallbacksEveryRun) {
    // The second engine's objects live at other addresses and Box2D's pools fill in another order: any
    // ordering by pointer or by Box2D's own lists would show as a difference.
    const TriggerJournal first = PlayScriptedBattle(42);
    std::vector<std::unique_ptr<Harness>> ballast;  // shifts the heap under the second run
    for (int i = 0; i < 3; ++i) ballast.push_back(std::make_unique<Harness>(7));
    const TriggerJournal second = PlayScriptedBattle(42);
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(first, second);
}

TEST_F(Triggers, EveryEnabledComponentOfBothObjectsHearsIt) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    auto& second = a.obj->Add<TriggerRecorder>(&journal, "a2");
    auto& off = a.obj->Add<TriggerRecorder>(&journal, "a3");
    off.SetEnabled(false);
    Circle("b", {0.5f, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "a2.enter:b", "b.enter:a"}));
    EXPECT_EQ(second.enters, 1);
    EXPECT_EQ(off.enters, 0);
}

// Components with some of the trigger hooks, with all of them through a base class, and with none.
class HookSubset : public Component {
  public:
    HookSubset(TriggerJournal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

  protected:
    void Note(const char* kind, Collider2D& other) {
        m_journal->push_back(m_label + "." + kind + ":" + other.owner().name());
    }
    TriggerJournal* m_journal;
    std::string m_label;
};
class StaysOnly final : public HookSubset {
  public:
    using HookSubset::HookSubset;
    void OnTriggerStay(Collider2D& other) override { Note("stay", other); }
};
class ExitsOnly final : public HookSubset {
  public:
    using HookSubset::HookSubset;
    void OnTriggerExit(Collider2D& other) override { Note("exit", other); }
};
class NoHooks final : public Component {};
class InheritedHooks final : public TriggerRecorder {
  public:
    using TriggerRecorder::TriggerRecorder;
};

TEST_F(Triggers, EachComponentHearsTheHooksItsClassHasInComponentOrder) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    a.obj->Add<NoHooks>();
    a.obj->Add<StaysOnly>(&journal, "stays");
    a.obj->Add<InheritedHooks>(&journal, "inherited");
    a.obj->Add<ExitsOnly>(&journal, "exits");
    Unit b = Circle("b", {0.5f, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "inherited.enter:b", "b.enter:a"}));
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "stays.stay:b", "inherited.stay:b", "b.stay:a"}));
    MoveTo(b, {3, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "inherited.exit:b", "exits.exit:b", "b.exit:a"}));
}

// An object's component list moves to a bigger block as it grows, and the delivery reads it afresh, so
// the components after a hook that adds many still hear it. The ones added are as large as the block the
// list leaves when it outgrows room for 8, so that the next one made takes that block over at once.
TEST_F(Triggers, AHookThatAddsComponentsToItsObjectStillReachesTheOnesAfterIt) {
    struct Filler : Component {
        unsigned char bytes[24] = {};
    };
    static_assert(sizeof(void*) != 8 || sizeof(Filler) == 8 + 8 * sizeof(void*));
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    a.obj->Add<TriggerRecorder>(&journal, "after");
    Circle("b", {0.5f, 0});
    a.rec->onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D&) {
        if (kind == "enter")
            for (int i = 0; i < 40; ++i) a.obj->Add<Filler>();
    };
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "after.enter:b", "b.enter:a"}));
    EXPECT_EQ(a.obj->components().size(), 44u);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "after.stay:b", "b.stay:a"}));
}

TEST_F(Triggers, AnObjectWithoutHooksHearsNothingUntilAComponentWithThemJoinsIt) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    GameObject& quiet = h.engine().CreateObject("quiet");
    quiet.Add<CircleCollider2D>();
    quiet.Add<NoHooks>();
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:quiet"}));
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:quiet"}));
    quiet.Add<StaysOnly>(&journal, "quiet");  // joins while the pair goes on
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:quiet", "quiet.stay:a"}));
    MoveTo(a, {3, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:quiet"}));
}

TEST_F(Triggers, OnlyPairsWithATriggerReport) {
    struct Case {
        bool aTrigger, bTrigger;
        bool reports;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    float x = 0;
    for (const Case& c : cases) {
        Circle("a", {x, 0}, 0.5f, c.aTrigger);
        Circle("b", {x + 0.5f, 0}, 0.5f, c.bTrigger);
        x += 10;
    }
    const TriggerJournal got = Frame();
    // Only the three pairs with a trigger, each to both sides.
    EXPECT_EQ(got.size(), 6u);
    EXPECT_EQ(h.engine().physics().ActivePairCount(), 3u);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(h.engine().physics().ActivePairCount(), 3u);
}

TEST_F(Triggers, TwoCollidersOfOneObjectNeverPair) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    a.obj->Add<BoxCollider2D>().FireTrigger(true);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(a.rec->enters, 0);
}

TEST_F(Triggers, TheTriggerFlagCanChangeWhileOverlapping) {
    Unit a = Circle("a", {0, 0});
    Unit b = Circle("b", {0.5f, 0});
    EXPECT_TRUE(Frame().empty());
    a.col->FireTrigger(true);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    b.col->FireTrigger(true);  // still a trigger pair: it just stays
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "b.stay:a"}));
    a.col->FireTrigger(false);
    b.col->FireTrigger(false);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "b.exit:a"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Triggers, ContactsAreSampledAtStepBoundaries) {
    Unit wall = Circle("wall", {0, 0}, 0.5f, true);
    Unit fast = Circle("fast", {-5, 0}, 0.2f);
    Frame();
    // Through the wall between two steps: never overlapping at a step, so nothing is reported.
    MoveTo(fast, {5, 0});
    EXPECT_TRUE(Frame().empty());
    // In for exactly one step: the enter, then the exit at the next step, and no stay.
    MoveTo(fast, {0, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"wall.enter:fast", "fast.enter:wall"}));
    MoveTo(fast, {-5, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"wall.exit:fast", "fast.exit:wall"}));
    EXPECT_EQ(wall.rec->enters, 1);
    EXPECT_EQ(wall.rec->stays, 0);
    EXPECT_EQ(wall.rec->exits, 1);
}

// --- leaving without moving -------------------------------------------------------------------------

enum class Leave { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject };

struct LeaveCase {
    Leave how;
    const char* name;
    bool exitAtOnce;          // the exit arrives inside the call, not at the end of a frame
    bool departingHearsExit;  // the leaving object's own components get the exit too
};

class TriggersLeaving : public Triggers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggersLeaving, TheOtherSideGetsOneExitWithTheLeaverStillWhole) {
    const LeaveCase& c = GetParam();
    GameObject& parent = h.engine().CreateObject("parent");
    Unit stay = Circle("stay", {0, 0}, 0.5f, true);
    Unit leaver = Circle("leaver", {0.5f, 0}, 0.5f, false, &parent.transform());
    Frame();
    ASSERT_EQ(stay.rec->enters, 1);

    std::string exitFrom;
    bool exitSawTrigger = true;
    stay.rec->onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D& other) {
        if (kind != "exit") return;
        exitFrom = other.owner().name();
        exitSawTrigger = other.isTrigger();
    };
    journal.clear();
    switch (c.how) {
        case Leave::DisableCollider:
            leaver.col->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            leaver.obj->SetActiveFlag(false);
            break;
        case Leave::DeactivateParent:
            parent.SetActiveFlag(false);
            break;
        case Leave::DestroyObject:
            h.engine().Destroy(*leaver.obj);
            break;
    }
    if (c.exitAtOnce) {
        EXPECT_EQ(stay.rec->exits, 1) << "the exit arrives inside the call";
    } else {
        EXPECT_EQ(stay.rec->exits, 0);
        h.Step();  // the pair still stands during this frame's physics; the object goes at its end
        EXPECT_EQ(stay.rec->stays, 1);
    }
    EXPECT_EQ(stay.rec->exits, 1);
    EXPECT_EQ(exitFrom, "leaver");
    EXPECT_FALSE(exitSawTrigger);
    const bool departingHeard =
        std::find(journal.begin(), journal.end(), "leaver.exit:stay") != journal.end();
    EXPECT_EQ(departingHeard, c.departingHearsExit);
    stay.rec->onTrigger = nullptr;  // it reads this test's locals
    EXPECT_EQ(h.engine().physics().ActivePairCount(), 0u);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(stay.rec->exits, 1);
    EXPECT_EQ(stay.rec->stays, c.exitAtOnce ? 0 : 1);

    // Back again: fresh enters at the next step.
    if (c.how == Leave::DestroyObject) return;
    switch (c.how) {
        case Leave::DisableCollider:
            leaver.col->SetEnabled(true);
            break;
        case Leave::DeactivateObject:
            leaver.obj->SetActiveFlag(true);
            break;
        default:
            parent.SetActiveFlag(true);
            break;
    }
    EXPECT_EQ(Frame(), (TriggerJournal{"stay.enter:leaver", "leaver.enter:stay"}));
    EXPECT_EQ(stay.rec->enters, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggersLeaving,
    ::testing::Values(LeaveCase{Leave::DisableCollider, "DisableCollider", true, true},
                      LeaveCase{Leave::DeactivateObject, "DeactivateObject", true, false},
                      LeaveCase{Leave::DeactivateParent, "DeactivateParent", true, false},
                      LeaveCase{Leave::DestroyObject, "DestroyObject", false, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

TEST_F(Triggers, DestroyingBothSidesTogetherSendsNothingAfterAnyOnDisable) {
    // a and b go in the same frame, with the recorder before or after the collider; c stays.
    for (bool recorderFirst : {false, true}) {
        journal.clear();
        auto make = [&](const std::string& name, Vec2 at, bool trigger) {
            GameObject& obj = h.engine().CreateObject(name);
            obj.transform().SetPosition({at.x, at.y, 0});
            TriggerRecorder* rec = nullptr;
            if (recorderFirst) rec = &obj.Add<TriggerRecorder>(&journal, name);
            auto& col = obj.Add<CircleCollider2D>();
            col.FireTrigger(trigger);
            if (!recorderFirst) rec = &obj.Add<TriggerRecorder>(&journal, name);
            rec->noteDisable = true;
            return Unit{&obj, &col, rec};
        };
        const float x = recorderFirst ? 10.0f : 0.0f;
        Unit a = make("a", {x, 0}, true);
        Unit b = make("b", {x + 0.5f, 0}, false);
        Unit c = make("c", {x, 0.5f}, false);
        Frame();
        ASSERT_EQ(c.rec->enters, 1);
        h.engine().Destroy(*a.obj);
        h.engine().Destroy(*b.obj);
        journal.clear();
        h.Step();
        for (const std::string who : {"a", "b"}) {
            const auto off = std::find(journal.begin(), journal.end(), who + ".disable");
            ASSERT_NE(off, journal.end()) << who;
            for (auto it = std::next(off); it != journal.end(); ++it)
                EXPECT_NE(it->rfind(who + ".", 0), 0u) << *it << " arrived after " << who << ".disable";
        }
        // The leaving side's own components hear nothing: their object is going away.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.exit:b"), 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.exit:c"), 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.exit:a"), 1);
        EXPECT_EQ(c.rec->exits, 1);
        h.engine().Destroy(*c.obj);
        h.Step();
    }
}

TEST_F(Triggers, AHookThatSwitchesOffAnotherColliderCancelsItsPendingEnter) {
    Unit a = Circle("a", {0, 0}, 1.0f, true);
    Circle("b", {0.5f, 0});
    Unit c = Circle("c", {0, 0.5f});
    a.rec->onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D& other) {
        if (kind == "enter" && other.owner().name() == "b") c.col->SetEnabled(false);
    };
    // a-c had begun in the same step, but its enter had not gone out: it ends without a word.
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "b.stay:a"}));
    EXPECT_EQ(c.rec->enters + c.rec->exits, 0);
}

TEST_F(Triggers, AComponentSwitchedOffByAnEarlierHookIsSkipped) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    auto& later = a.obj->Add<TriggerRecorder>(&journal, "later");
    a.rec->onTrigger = [&](TriggerRecorder&, const std::string&, Collider2D&) { later.SetEnabled(false); };
    Circle("b", {0.5f, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    EXPECT_EQ(later.enters, 0);
}

TEST_F(Triggers, AHookThatSwitchesOffTheOtherColliderGetsItsExitAtOnce) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Unit b = Circle("b", {0.5f, 0});
    a.rec->onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D& other) {
        if (kind == "stay") other.SetEnabled(false);
    };
    Frame();
    // b's exit follows a's stay at once; b's own stay is not sent, since the pair is over by then.
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "a.exit:b", "b.exit:a"}));
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(b.rec->stays, 0);
}

// --- frozen time, layers, shapes --------------------------------------------------------------------

TEST_F(Triggers, TimeScaleZeroFreezesContacts) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Unit b = Circle("b", {0.5f, 0});
    Unit c = Circle("c", {5, 0});
    Frame();
    h.engine().time().SetScale(0.0f);
    MoveTo(b, {5, 5});
    MoveTo(c, {0, 0.5f});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Frame().empty()) << "frozen: no stay, no exit, no enter";
    EXPECT_EQ(h.engine().physics().ActivePairCount(), 1u);
    h.engine().time().SetScale(1.0f);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:c", "c.enter:a", "a.exit:b", "b.exit:a"}));
    EXPECT_EQ(a.rec->stays, 0);
}

TEST_F(Triggers, LayersAbove15PairLikeAnyOther) {
    // Box2D's own filter bits stop at 16; a layer of 16 to 31 must still make contacts.
    const int layers[] = {0, 15, 16, 20, 31};
    float x = 0;
    int pairs = 0;
    for (int la : layers)
        for (int lb : layers) {
            Unit a = Circle("a" + std::to_string(la), {x, 0}, 0.5f, true);
            Unit b = Circle("b" + std::to_string(lb), {x + 0.5f, 0});
            a.obj->SetLayer(la);
            b.obj->SetLayer(lb);
            x += 10;
            ++pairs;
        }
    EXPECT_EQ(Frame().size(), static_cast<size_t>(pairs * 2));
    EXPECT_EQ(h.engine().physics().ActivePairCount(), static_cast<size_t>(pairs));
}

TEST_F(Triggers, ALayerChangeKeepsThePair) {
    Circle("a", {0, 0}, 0.5f, true);
    Unit b = Circle("b", {0.5f, 0});
    Frame();
    b.obj->SetLayer(27);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "b.stay:a"}));
}

TEST_F(Triggers, RadiusChangesAtRunTime) {
    // a sits 2 units from b (radius 0.5): a's radius decides, step by step.
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Circle("b", {2, 0}, 0.5f);
    struct StepCase {
        float radius;
        const char* event;  // what a hears at that step, or ""
    };
    const StepCase steps[] = {
        {0.5f, ""},      {1.6f, "enter"}, {1.6f, "stay"},
        {1.55f, "stay"},  // resized while overlapping: no churn
        {2.5f, "stay"},  {1.0f, "exit"},  {1.0f, ""},
        {1.7f, "enter"}, {0.0f, "exit"},  // no extent: no overlap
        {-1.0f, ""},     {1.6f, "enter"},
    };
    for (const StepCase& s : steps) {
        CircleOf(a).SetRadius(s.radius);
        const TriggerJournal got = Frame();
        const TriggerJournal want = s.event[0] ? TriggerJournal{std::string("a.") + s.event + ":b",
                                                                std::string("b.") + s.event + ":a"}
                                               : TriggerJournal{};
        EXPECT_EQ(got, want) << "radius " << s.radius;
        EXPECT_EQ(CircleOf(a).radius(), s.radius);
    }
}

TEST_F(Triggers, ScaleGrowsTheShape) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Circle("b", {2, 0}, 0.5f);
    EXPECT_TRUE(Frame().empty());
    a.obj->transform().SetLocalScale({1, -3.2f, 1});  // the larger of |x| and |y|: radius 1.6
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    a.obj->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "b.exit:a"}));
}

TEST_F(Triggers, BoxesTurnWithTheirObjectAndSizeChangesAtRunTime) {
    // A 4 x 0.4 box at the origin; b sits at (0, 1.5) with radius 0.3.
    Unit box = Box("box", {0, 0}, {4, 0.4f}, 0.0f, true);
    Circle("b", {0, 1.5f}, 0.3f);
    EXPECT_TRUE(Frame().empty());
    box.obj->transform().SetEulerDegrees({0, 0, 90});  // now it reaches 2 up the y axis
    EXPECT_EQ(Frame(), (TriggerJournal{"box.enter:b", "b.enter:box"}));
    static_cast<BoxCollider2D*>(box.col)->SetSize({2, 0.4f});  // reaches 1 up: apart
    EXPECT_EQ(Frame(), (TriggerJournal{"box.exit:b", "b.exit:box"}));
    static_cast<BoxCollider2D*>(box.col)->SetSize({2.5f, 0.4f});  // reaches 1.25 up: touches the 0.3 circle
    EXPECT_EQ(Frame(), (TriggerJournal{"box.enter:b", "b.enter:box"}));
}

TEST_F(Triggers, BoxesOverlapExactlyWhereTheyAre) {
    // Box2D gives polygons a thin skin by default; ours have none, so a 1.5 cm gap is a gap.
    Box("left", {0, 0}, {1, 1}, 0.0f, true);
    Unit right = Box("right", {0.98f, 0}, {1, 1});
    EXPECT_EQ(Frame(), (TriggerJournal{"left.enter:right", "right.enter:left"}));
    MoveTo(right, {1.015f, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"left.exit:right", "right.exit:left"}));
}

TEST_F(Triggers, TheOffsetIsInTheObjectsLocalSpace) {
    Unit a = Circle("a", {0, 0}, 0.2f, true);
    a.col->SetOffset({2, 0});
    Circle("b", {0, 2}, 0.2f);
    EXPECT_TRUE(Frame().empty());
    a.obj->transform().SetEulerDegrees({0, 0, 90});  // the offset now points up, onto b
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
}

TEST_F(Triggers, ChildCollidersFollowTheirParent) {
    GameObject& parent = h.engine().CreateObject("parent");
    Unit child = Circle("child", {1, 0}, 0.2f, true, &parent.transform());
    Circle("b", {11, 0}, 0.2f);
    EXPECT_TRUE(Frame().empty());
    parent.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Frame(), (TriggerJournal{"child.enter:b", "b.enter:child"}));
    EXPECT_EQ(child.rec->enters, 1);
}

TEST_F(Triggers, AColliderCreatedInsideAHookJoinsAtTheNextStep) {
    Unit a = Circle("a", {0, 0}, 0.5f, true);
    Circle("b", {0.5f, 0});
    Unit* made = nullptr;
    Unit spawned{};
    a.rec->onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D&) {
        if (kind != "enter" || made) return;
        spawned = Circle("spawned", {0, 0.5f});
        made = &spawned;
    };
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:spawned", "spawned.enter:a", "a.stay:b", "b.stay:a"}));
}

}  // namespace
}  // namespace reef
