// The overlap queries: shapes, layer masks (layers above 15 too), creation order, colliders that are
// off, and colliders moved since the last step; point queries into a list the caller keeps; the step's
// placements kept for the queries and the next step only while nothing has moved or reshaped them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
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

std::vector<std::string> FoundNames(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->owner().name());
    return out;
}

class Queries : public ::testing::Test {
  protected:
    Harness h;

    CircleCollider2D& Circle(const std::string& name, Vec2 at, float radius, int layer = 0) {
        GameObject& obj = h.engine().CreateObject(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.SetLayer(layer);
        auto& c = obj.Add<CircleCollider2D>();
        c.SetRadius(radius);
        return c;
    }
    BoxCollider2D& Box(const std::string& name, Vec2 at, Vec2 size, float zDegrees = 0.0f) {
        GameObject& obj = h.engine().CreateObject(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.transform().SetEulerDegrees({0, 0, zDegrees});
        auto& c = obj.Add<BoxCollider2D>();
        c.SetSize(size);
        return c;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) out.push_back(c->owner().name());
        return out;
    }
    std::vector<std::string> Circle(Vec2 c, float r, uint32_t mask = kAllLayers) {
        return Names(h.engine().physics().OverlapCircleAll(c, r, mask));
    }
    // Every point query asks both ways: the filling form must give the returned list whatever its list
    // held before (here, the last query's answer).
    std::vector<std::string> Point(Vec2 p, uint32_t mask = kAllLayers) {
        const std::vector<std::string> returned = Names(h.engine().physics().OverlapPointAll(p, mask));
        h.engine().physics().OverlapPointAll(p, kept, mask);
        EXPECT_EQ(Names(kept), returned) << "at (" << p.x << ", " << p.y << ")";
        return returned;
    }
    std::vector<Collider2D*> kept;
    using Found = std::vector<std::string>;
};

TEST_F(Queries, CirclesAndBoxesAgainstCirclesAndPoints) {
    Circle("round", {0, 0}, 1.0f);
    Box("long", {10, 0}, {4, 0.5f}, 90.0f);  // turned upright: spans y -2..2, x 9.75..10.25
    struct Case {
        Vec2 at;
        float r;  // 0: a point query
        Found want;
    };
    const Case cases[] = {
        {{0, 0}, 0, {"round"}},
        {{1, 0}, 0, {"round"}},  // the edge counts
        {{1.01f, 0}, 0, {}},
        {{1.9f, 0}, 1.0f, {"round"}},
        {{2.1f, 0}, 1.0f, {}},
        {{10, 1.9f}, 0, {"long"}},
        {{11.9f, 0}, 0, {}},  // along x it is thin
        {{11, 0}, 0.8f, {"long"}},
        {{11, 0}, 0.7f, {}},
        {{10, 2.5f}, 0.6f, {"long"}},
        {{10.9f, 2.5f}, 0.6f, {}},  // near the corner but not touching
        {{5, 0}, 5.3f, {"round", "long"}},
    };
    for (const Case& c : cases) {
        const Found got = c.r > 0 ? Circle(c.at, c.r) : Point(c.at);
        EXPECT_EQ(got, c.want) << "at (" << c.at.x << ", " << c.at.y << ") r " << c.r;
    }
}

TEST_F(Queries, LayerMasksCoverAll32Layers) {
    const int layers[] = {0, 3, 15, 16, 20, 31};
    for (int l : layers) Circle("l" + std::to_string(l), {0, 0}, 1.0f, l);
    struct Case {
        uint32_t mask;
        Found want;
    };
    const Case cases[] = {
        {kAllLayers, {"l0", "l3", "l15", "l16", "l20", "l31"}},
        {LayerBit(3), {"l3"}},
        {LayerBit(16), {"l16"}},
        {LayerBit(31), {"l31"}},
        {LayerBit(20) | LayerBit(0), {"l0", "l20"}},
        {0xFFFF0000u, {"l16", "l20", "l31"}},
        {0x0000FFFFu, {"l0", "l3", "l15"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Circle({0, 0}, 0.5f, c.mask), c.want) << std::hex << c.mask;
        EXPECT_EQ(Point({0, 0}, c.mask), c.want) << std::hex << c.mask;
    }
}

TEST_F(Queries, SeeMovesAndNewCollidersBeforeAnyStep) {
    CircleCollider2D& a = Circle("a", {0, 0}, 0.5f);
    EXPECT_EQ(Point({0, 0}), Found{"a"});
    h.Step();
    a.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Point({0, 0}), Found{});
    EXPECT_EQ(Point({10, 0}), Found{"a"});
    a.SetRadius(2.0f);
    EXPECT_EQ(Point({11.5f, 0}), Found{"a"});
    // A child moves with its parent, also between steps.
    GameObject& parent = h.engine().CreateObject("parent");
    GameObject& child = h.engine().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.Add<CircleCollider2D>().SetRadius(0.2f);
    parent.transform().SetPosition({-20, 0, 0});
    EXPECT_EQ(Point({-19, 0}), Found{"child"});
}

TEST_F(Queries, OnlyEnabledCollidersOnActiveObjectsInCreationOrder) {
    CircleCollider2D& first = Circle("first", {0, 0}, 1.0f);
    CircleCollider2D& second = Circle("second", {0, 0}, 1.0f);
    Circle("third", {0, 0}, 1.0f);
    EXPECT_EQ(Point({0, 0}), (Found{"first", "second", "third"}));
    first.SetEnabled(false);
    second.owner().SetActiveFlag(false);
    EXPECT_EQ(Point({0, 0}), Found{"third"});
    // Back on, they keep their places in creation order.
    second.owner().SetActiveFlag(true);
    first.SetEnabled(true);
    EXPECT_EQ(Point({0, 0}), (Found{"first", "second", "third"}));
    h.engine().Destroy(first.owner());
    h.Step();
    EXPECT_EQ(Point({0, 0}), (Found{"second", "third"}));
}

TEST_F(Queries, ShapesWithoutExtentAndBadArgumentsFindNothing) {
    Circle("none", {0, 0}, 0.0f);
    Circle("negative", {0, 0}, -1.0f);
    Box("flat", {0, 0}, {2, 0});
    Circle("real", {0, 0}, 0.5f);
    EXPECT_EQ(Point({0, 0}), Found{"real"});
    EXPECT_EQ(Circle({0, 0}, 3.0f), Found{"real"});
    EXPECT_EQ(Circle({0, 0}, 0.0f), Found{});
    EXPECT_EQ(Circle({0, 0}, -2.0f), Found{});
    EXPECT_FALSE(h.log().Contains("not finite"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Circle({nan, 0}, 1.0f), Found{});
    EXPECT_EQ(Circle({0, 0}, std::numeric_limits<float>::infinity()), Found{});
    EXPECT_EQ(Point({0, nan}), Found{});
    EXPECT_TRUE(h.log().Contains(LogLevel::Warn, "not finite"));
}

// --- placements kept from the step ---------------------------------------------------------------------
// A point query right after a step, and the next step, use the placements the step worked out for every
// collider that nothing has moved or reshaped since. Each change below, made after a step, must be seen
// by the point query at once and by the next step's contacts: the point query must give what the circle
// query (which always works the placements out afresh) gives.

// subject: a circle of radius 0.5 at (2, 0), under parent, under grand (both at the origin); aside: a
// circle of radius 0.5 set off by (1, 0) from its object, which is under parent at (0, -4) (nothing reads
// that object's world position); plank: a box 4 x 0.5 at (10, 0); other: an empty object at (20, 0).
struct KeptScene {
    GameObject* grand;
    GameObject* parent;
    GameObject* other;
    CircleCollider2D* subject;
    BoxCollider2D* plank;
    Engine* engine;
};

struct StaleCase {
    const char* what;
    std::function<void(KeptScene&)> change;
    std::vector<Vec2> found;  // where something is found after the change
    std::vector<Vec2> gone;   // where nothing is found any more
    bool contacts = true;     // the contacts follow what the query finds (not for a layer change)
};

void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.what;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const StaleCase kStaleCases[] = {
    {"ItsOwnPosition",
     [](KeptScene& s) {
         s.subject->transform().SetLocalPosition({2, 3, 0});
     },
     {{2, 3}},
     {{2, 0}}},
    {"ItsParentsPosition",
     [](KeptScene& s) {
         s.parent->transform().SetLocalPosition({0, -3, 0});
     },
     {{2, -3}},
     {{2, 0}}},
    {"ItsGrandparentsPosition",
     [](KeptScene& s) {
         s.grand->transform().SetPosition({-5, 0, 0});
     },
     {{-3, 0}},
     {{2, 0}}},
    {"ItsParentTurned",
     [](KeptScene& s) {
         s.parent->transform().SetEulerDegrees({0, 0, 90});
     },
     {{0, 2}},
     {{2, 0}}},
    {"ItsParentScaled",
     [](KeptScene& s) {
         s.parent->transform().SetLocalScale({3, 3, 1});
     },
     {{6, 0}, {7.2f, 0}},
     {{2, 0}}},
    {"ItsParentsPoseInOne",
     [](KeptScene& s) {
         s.parent->transform().SetLocalRotationAndScale(Quat::FromZ(180), {1, 1, 1});
     },
     {{-2, 0}},
     {{2, 0}}},
    {"ItsGrandparentMovedAndItsPositionReadAgain",
     [](KeptScene& s) {
         s.grand->transform().SetPosition({0, 5, 0});
         EXPECT_FLOAT_EQ(s.subject->transform().position().y, 5.0f);  // the kept world values come back
     },
     {{2, 5}},
     {{2, 0}}},
    {"ItMovedUnderAnotherParent",
     [](KeptScene& s) { s.subject->transform().SetParent(&s.other->transform(), false); },
     {{22, 0}},
     {{2, 0}}},
    {"ItsParentMovedUnderAnother",
     [](KeptScene& s) { s.parent->transform().SetParent(&s.other->transform(), false); },
     {{22, 0}},
     {{2, 0}}},
    {"ASetOffCircleUnderAParentThatMoved",
     [](KeptScene& s) {
         s.parent->transform().SetLocalPosition({0, -3, 0});
     },
     {{1, -7}},
     {{1, -4}}},
    {"ItsOffset",
     [](KeptScene& s) {
         s.subject->SetOffset({0, 2});
     },
     {{2, 2}},
     {{2, 0}}},
    {"ItsRadiusGrew", [](KeptScene& s) { s.subject->SetRadius(3.0f); }, {{4.5f, 0}, {2, 0}}, {}},
    {"ItsRadiusWentToNothing", [](KeptScene& s) { s.subject->SetRadius(0.0f); }, {}, {{2, 0}}},
    {"ItWasSwitchedOff", [](KeptScene& s) { s.subject->SetEnabled(false); }, {}, {{2, 0}}},
    {"ItsObjectWasHidden", [](KeptScene& s) { s.subject->owner().SetActiveFlag(false); }, {}, {{2, 0}}},
    {"ItsGrandparentWasHidden", [](KeptScene& s) { s.grand->SetActiveFlag(false); }, {}, {{2, 0}}},
    {"ItsLayer", [](KeptScene& s) { s.subject->owner().SetLayer(2); }, {}, {{2, 0}}, false},
    {"ANewCollider",
     [](KeptScene& s) {
         GameObject& g = s.engine->CreateObject("newcomer");
         g.transform().SetPosition({30, 0, 0});
         g.Add<CircleCollider2D>().SetRadius(0.5f);
     },
     {{30, 0}},
     {}},
    {"TheBoxTurned",
     [](KeptScene& s) {
         s.plank->transform().SetEulerDegrees({0, 0, 90});
     },
     {{10, 1.5f}},
     {{11.5f, 0}}},
    {"TheBoxResized",
     [](KeptScene& s) {
         s.plank->SetSize({1, 0.5f});
     },
     {{10, 0}},
     {{11.5f, 0}}},
    {"TheBoxMoved",
     [](KeptScene& s) {
         s.plank->transform().SetPosition({10, 5, 0});
     },
     {{10, 5}},
     {{10, 0}}},
    // A root placed from its local values keeps no world value to forget: the move must still tell.
    {"TheBoxMovedUnderAParent",
     [](KeptScene& s) { s.plank->transform().SetParent(&s.other->transform(), false); },
     {{31.5f, 0}},
     {{11.5f, 0}}},
    // Refused: the collider stays at its last good place.
    {"ItsPositionWentNotFinite",
     [](KeptScene& s) {
         s.subject->transform().SetLocalPosition({kNaN, 0, 0});
     },
     {{2, 0}},
     {}},
};

class KeptPlacements : public ::testing::TestWithParam<StaleCase> {
  protected:
    TriggerJournal journal;
    Harness h;
    KeptScene scene{};
    static constexpr uint32_t kAsked = LayerBit(0);  // the probes' layer 5 is not asked for
    std::vector<TriggerRecorder*> probes;            // one at each point of the case, found ones first

    void SetUp() override {
        Engine& e = h.engine();
        scene.engine = &e;
        scene.grand = &e.CreateObject("grand");
        scene.parent = &e.CreateObject("parent", &scene.grand->transform());
        GameObject& subject = e.CreateObject("subject", &scene.parent->transform());
        subject.transform().SetLocalPosition({2, 0, 0});
        scene.subject = &subject.Add<CircleCollider2D>();
        scene.subject->SetRadius(0.5f);
        GameObject& aside = e.CreateObject("aside", &scene.parent->transform());
        auto& asideCircle = aside.Add<CircleCollider2D>();
        asideCircle.SetRadius(0.5f);
        asideCircle.SetOffset({1, 0});
        aside.transform().SetLocalPosition({0, -4, 0});  // forgets the world position read when it came
        GameObject& plank = e.CreateObject("plank");
        plank.transform().SetPosition({10, 0, 0});
        scene.plank = &plank.Add<BoxCollider2D>();
        scene.plank->SetSize({4, 0.5f});
        scene.other = &e.CreateObject("other");
        scene.other->transform().SetPosition({20, 0, 0});
        e.physics().SetLayersPair(5, 5, false);
        const StaleCase& c = GetParam();
        int n = 0;
        for (const std::vector<Vec2>* points : {&c.found, &c.gone})
            for (Vec2 p : *points) {
                GameObject& g = e.CreateObject("probe" + std::to_string(n++));
                g.SetLayer(5);
                g.transform().SetPosition({p.x, p.y, 0});
                auto& col = g.Add<CircleCollider2D>();
                col.SetRadius(0.05f);
                col.FireTrigger(true);
                probes.push_back(&g.Add<TriggerRecorder>(&journal, g.name()));
            }
    }
    std::vector<std::string> Point(Vec2 p) {
        return FoundNames(h.engine().physics().OverlapPointAll(p, kAsked));
    }
    std::vector<std::string> Fresh(Vec2 p) {
        return FoundNames(h.engine().physics().OverlapCircleAll(p, 1e-4f, kAsked));
    }
    // The point queries at the case's points (and a few others) against the fresh answers.
    void CheckQueries(const char* when) {
        const StaleCase& c = GetParam();
        for (Vec2 p : c.found) {
            EXPECT_FALSE(Point(p).empty()) << when << " at (" << p.x << ", " << p.y << ")";
            EXPECT_EQ(Point(p), Fresh(p)) << when << " at (" << p.x << ", " << p.y << ")";
        }
        for (Vec2 p : c.gone)
            EXPECT_EQ(Point(p), std::vector<std::string>{}) << when << " at (" << p.x << ", " << p.y << ")";
        for (Vec2 p : {Vec2{2, 0}, Vec2{10, 0}, Vec2{11.5f, 0}, Vec2{22, 0}, Vec2{-2, 0}})
            EXPECT_EQ(Point(p), Fresh(p)) << when << " at (" << p.x << ", " << p.y << ")";
    }
};

TEST_P(KeptPlacements, AChangeAfterTheStepIsSeenByTheNextPointQuery) {
    h.Step();
    ASSERT_EQ(Point({2, 0}), std::vector<std::string>{"subject"});
    ASSERT_EQ(Point({11.5f, 0}), std::vector<std::string>{"plank"});
    GetParam().change(scene);
    CheckQueries("right after the change");
    CheckQueries("asked again");
}

// The physics step alone, with no other part of the frame after it to read the transforms' world values.
TEST_P(KeptPlacements, AChangeAfterAStepOfThePhysicsAloneIsSeenByTheNextPointQuery) {
    h.engine().physics().Step(1.0f / 60.0f);
    GetParam().change(scene);
    CheckQueries("right after the change");
}

TEST_P(KeptPlacements, AChangeAfterTheStepIsSeenByTheNextStep) {
    h.Step();
    GetParam().change(scene);
    journal.clear();
    h.Step();
    CheckQueries("after the next step");
    if (!GetParam().contacts) return;
    const StaleCase& c = GetParam();
    for (size_t k = 0; k < probes.size(); ++k) {
        const bool touching = std::any_of(journal.begin(), journal.end(), [&](const std::string& line) {
            const std::string label = probes[k]->owner().name();
            return line.rfind(label + ".enter:", 0) == 0 || line.rfind(label + ".stay:", 0) == 0;
        });
        EXPECT_EQ(touching, k < c.found.size()) << probes[k]->owner().name();
    }
}

INSTANTIATE_TEST_SUITE_P(EachChange, KeptPlacements, ::testing::ValuesIn(kStaleCases),
                         [](const ::testing::TestParamInfo<StaleCase>& param) { return param.param.what; });

// The step's own callbacks run after it placed everything: what they move, turn or reshape is seen by
// the point query that follows them in the frame.
TEST(KeptPlacementsAndHooks, WhatAStepsCallbackChangesIsSeenByTheQueryAfterIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, CircleCollider2D& subject)> hook;
        std::vector<std::string> atStart, atFour;  // found at (2, 0) and at (2, 4) after the step
    };
    const Case cases[] = {
        {"moves it",
         [](GameObject&, CircleCollider2D& s) {
             s.transform().SetPosition({2, 4, 0});
         },
         {},
         {"subject"}},
        {"moves its parent",
         [](GameObject& p, CircleCollider2D&) {
             p.transform().SetPosition({0, 4, 0});
         },
         {},
         {"subject"}},
        {"grows it", [](GameObject&, CircleCollider2D& s) { s.SetRadius(4.5f); }, {"subject"}, {"subject"}},
        {"switches it off", [](GameObject&, CircleCollider2D& s) { s.SetEnabled(false); }, {}, {}},
        {"moves nothing", [](GameObject&, CircleCollider2D&) {}, {"subject"}, {}},
    };
    for (const Case& c : cases) {
        Harness h;
        GameObject& parent = h.engine().CreateObject("parent");
        GameObject& subject = h.engine().CreateObject("subject", &parent.transform());
        subject.transform().SetLocalPosition({2, 0, 0});
        auto& circle = subject.Add<CircleCollider2D>();
        circle.SetRadius(0.5f);
        GameObject& mover = h.engine().CreateObject("mover");
        mover.SetLayer(5);
        mover.transform().SetPosition({2, 0, 0});
        mover.Add<CircleCollider2D>().FireTrigger(true);
        auto& rec = mover.Add<TriggerRecorder>(nullptr, "mover");
        bool done = false;
        rec.onTrigger = [&](TriggerRecorder&, const std::string& kind, Collider2D&) {
            if (kind != "enter" || done) return;
            done = true;
            c.hook(parent, circle);
        };
        h.Step();
        ASSERT_TRUE(done) << c.what;
        Physics2D& physics = h.engine().physics();
        EXPECT_EQ(FoundNames(physics.OverlapPointAll({2, 0}, LayerBit(0))), c.atStart) << c.what;
        EXPECT_EQ(FoundNames(physics.OverlapPointAll({2, 4}, LayerBit(0))), c.atFour) << c.what;
    }
}

}  // namespace
}  // namespace reef
