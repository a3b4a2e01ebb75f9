// Which pairs the step makes: the pairing of layers (its table, changes at run time, bad layers), crowds
// on a layer that does not pair with itself, and the pairs of a mixed, moving world step by step against
// a brute-force check with Box2D's own overlap test.
#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <map>
#include <set>
#include <string>
#include <utility>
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

class LayerPairs : public ::testing::Test {
  protected:
    TriggerJournal journal;
    Harness h;

    GameObject& Circle(const std::string& name, Vec2 at, int layer, float radius = 0.5f,
                       bool trigger = true) {
        GameObject& obj = h.engine().CreateObject(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.SetLayer(layer);
        auto& col = obj.Add<CircleCollider2D>();
        col.SetRadius(radius);
        col.FireTrigger(trigger);
        obj.Add<TriggerRecorder>(&journal, name);
        return obj;
    }
    TriggerJournal Frame() {
        journal.clear();
        h.Step();
        return journal;
    }
    Physics2D& physics() { return h.engine().physics(); }
};

TEST_F(LayerPairs, PairsFollowTheTableOfLayers) {
    physics().SetLayersPair(1, 1, false);
    physics().SetLayersPair(1, 2, false);
    physics().SetLayersPair(20, 31, false);
    struct Case {
        int a, b;
        bool pairs;
    };
    const Case cases[] = {{1, 1, false}, {1, 2, false},   {2, 1, false},  {2, 2, true},  {1, 3, true},
                          {0, 31, true}, {31, 20, false}, {20, 20, true}, {16, 31, true}};
    float x = 0;
    TriggerJournal want;
    for (const Case& c : cases) {
        const std::string a = "a" + std::to_string(c.a) + "_" + std::to_string(c.b);
        const std::string b = "b" + std::to_string(c.a) + "_" + std::to_string(c.b);
        Circle(a, {x, 0}, c.a);
        Circle(b, {x + 0.5f, 0}, c.b);
        x += 10;
        EXPECT_EQ(physics().LayersPair(c.a, c.b), c.pairs) << c.a << " with " << c.b;
        EXPECT_EQ(physics().LayersPair(c.b, c.a), c.pairs) << c.b << " with " << c.a;
        if (!c.pairs) continue;
        want.push_back(a + ".enter:" + b);
        want.push_back(b + ".enter:" + a);
    }
    EXPECT_EQ(Frame(), want);
    EXPECT_EQ(physics().PairingMask(1), kAllLayers & ~LayerBit(1) & ~LayerBit(2));
    EXPECT_EQ(physics().PairingMask(2), kAllLayers & ~LayerBit(1));
}

TEST_F(LayerPairs, ChangesOfTheTableAndOfLayersTakeEffectAtTheNextStep) {
    GameObject& a = Circle("a", {0, 0}, 1);
    GameObject& b = Circle("b", {0.5f, 0}, 2);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    physics().SetLayersPair(1, 2, false);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "b.exit:a"}));
    EXPECT_TRUE(Frame().empty());
    physics().SetLayersPair(2, 1, true);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    physics().SetLayersPair(1, 1, false);
    b.SetLayer(1);  // now both on a layer that does not pair with itself
    EXPECT_EQ(Frame(), (TriggerJournal{"a.exit:b", "b.exit:a"}));
    a.SetLayer(5);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    EXPECT_EQ(Frame(), (TriggerJournal{"a.stay:b", "b.stay:a"}));
}

TEST_F(LayerPairs, LayersOutsideTheRangeAreRefusedAndChangeNothing) {
    const std::pair<int, int> bad[] = {{-1, 3}, {3, 32}, {40, 0}, {0, -7}};
    for (const auto& [a, b] : bad) {
        physics().SetLayersPair(a, b, false);
        EXPECT_FALSE(physics().LayersPair(a, b));
    }
    for (int layer = 0; layer < kLayerCount; ++layer) EXPECT_EQ(physics().PairingMask(layer), kAllLayers);
    EXPECT_EQ(physics().PairingMask(-1), 0u);
    EXPECT_EQ(physics().PairingMask(32), 0u);
    EXPECT_EQ(h.log().Count("not between 0 and 31"), 4u);
    Circle("a", {0, 0}, 3);
    Circle("b", {0.5f, 0}, 0);
    EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(LayerPairs, ACrowdOnALayerThatDoesNotPairWithItselfMakesNoPairs) {
    physics().SetLayersPair(9, 9, false);
    for (int i = 0; i < 200; ++i) Circle("fish" + std::to_string(i), {0.001f * static_cast<float>(i), 0}, 9);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(physics().ActivePairCount(), 0u);
    // One of the other side in the middle of them pairs with every one.
    Circle("defender", {0.1f, 0}, 10);
    EXPECT_EQ(Frame().size(), 400u);
    EXPECT_EQ(physics().ActivePairCount(), 200u);
}

TEST_F(LayerPairs, BoxesWhoseEdgesOverflowToInfinityStillPair) {
    // Far out near the largest float, a big circle's bounding box reaches past it; the others still pair.
    Circle("far right", {3.0e38f, 0}, 0, 1.0e38f);
    Circle("far left", {-3.0e38f, 0}, 0, 1.0e38f);
    Circle("a", {0, 0}, 0);
    Circle("b", {0.5f, 0}, 0);
    EXPECT_EQ(Frame(), (TriggerJournal{"a.enter:b", "b.enter:a"}));
    EXPECT_EQ(physics().ActivePairCount(), 1u);
}

// --- the pairs of a mixed world, step by step -----------------------------------------------------------

struct Body {
    GameObject* obj;
    Collider2D* col;
    bool box;
    float ex, ey;       // radius, or half size
    bool flat = false;  // shrunk to nothing for now
};

using PairSet = std::set<std::pair<std::string, std::string>>;

// What a Box2D world of sensors would count as overlapping now, pair by pair.
PairSet BruteForcePairs(Engine& e, const std::vector<Body>& bodies) {
    PairSet out;
    auto shapeOf = [](const Body& b, b2CircleShape& circle, b2PolygonShape& poly,
                      b2Transform& xf) -> b2Shape* {
        const Vec3 p = b.obj->transform().position();
        if (!b.box) {
            circle.m_radius = b.ex;
            xf.Set(b2Vec2(p.x, p.y), 0.0f);
            return &circle;
        }
        poly.SetAsBox(b.ex, b.ey);
        poly.m_radius = 0.0f;
        xf.Set(b2Vec2(p.x, p.y), b.obj->transform().rotation().ZAngle() * kDegToRad);
        return &poly;
    };
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const Body& a = bodies[i];
            const Body& b = bodies[j];
            if (!a.col->enabled() || !b.col->enabled() || a.flat || b.flat) continue;
            if (!a.col->isTrigger() && !b.col->isTrigger()) continue;
            if (!e.physics().LayersPair(a.obj->layer(), b.obj->layer())) continue;
            // A box goes first against a circle, as in Box2D's contacts; otherwise the earlier collider.
            const bool swap = !a.box && b.box;
            const Body& first = swap ? b : a;
            const Body& second = swap ? a : b;
            b2CircleShape c1, c2;
            b2PolygonShape p1, p2;
            b2Transform x1, x2;
            b2Shape* s1 = shapeOf(first, c1, p1, x1);
            b2Shape* s2 = shapeOf(second, c2, p2, x2);
            if (b2TestOverlap(s1, 0, s2, 0, x1, x2)) out.insert({a.obj->name(), b.obj->name()});
        }
    return out;
}

// The step finds pairs in several ways, each checked here: far-flung colliders make the grid hash its
// cells, a compact field is one dense grid, and a world whose layers allow few pairs (a few dozen
// colliders, or hundreds on layers that each pair with the next one only) is swept along x in the order
// of the last step, or, crowded along x, searched in strips with bit sets of one word or of several. The
// sweep's kept order is put to the test by colliders that jump across the field and by colliders
// switched off and on between steps.
struct MixedWorld {
    const char* what;
    int colliders;
    int layers;
    bool farOnes;
    bool nextLayerOnly;      // each layer pairs with the next one only (layer 0 with itself too)
    size_t fewestPairs;      // the world is busy enough to show a fault: at least this many pairs at the end
    float width = 6.0f;      // the field's half width (its half height is 4)
    int jumpEvery = 0;       // every this many colliders one jumps to anywhere in the field each step
    int switchEvery = 0;     // every this many colliders one is switched off, or back on, each step
    int shrinkEvery = 0;     // every this many colliders one has no extent, or has it back, each step
    bool fewOnLast = false;  // one collider in 20 on the last layer, the rest on the others
    int changeEvery = 0;     // every this many colliders one moves to the next layer and another one flips
                             // its trigger flag, each step; and at every fourth step two layers stop
                             // pairing, or pair again
    int bornPerStep = 0;     // colliders made at each step
    int leaveEvery = 0;      // every this many steps one collider is switched off for good and a circle
                             // query closes the registry's holes (which renumbers the slots)
};

void PlayMixedWorld(const MixedWorld& world) {
    SCOPED_TRACE(world.what);
    TriggerJournal journal;
    Harness h(11);
    Engine& e = h.engine();
    Random& rng = e.random();
    if (world.nextLayerOnly) {
        for (int a = 0; a < world.layers; ++a)
            for (int b = a; b < world.layers; ++b) e.physics().SetLayersPair(a, b, b == a + 1 || a + b == 0);
    } else {
        e.physics().SetLayersPair(1, 1, false);
        e.physics().SetLayersPair(2, 3, false);
    }
    std::vector<Body> bodies;
    auto addBody = [&](int i) {
        const std::string name = "c" + std::to_string(i);
        GameObject& g = e.CreateObject(name);
        g.SetLayer(!world.fewOnLast ? i % world.layers
                   : i % 20 == 0    ? world.layers - 1
                                    : i % (world.layers - 1));
        const bool far =
            world.farOnes && i % 23 == 0;  // a few far from the origin, where float steps are coarse
        const float base = far ? 5000.0f : 0.0f;
        g.transform().SetPosition({base + rng.Range(-world.width, world.width), rng.Range(-4.0f, 4.0f), 0});
        Body b{&g, nullptr, i % 5 == 0, 0, 0};
        if (b.box) {
            b.ex = rng.Range(0.05f, 1.2f);
            b.ey = rng.Range(0.05f, 0.8f);
            g.transform().SetEulerDegrees({0, 0, rng.Range(0.0f, 360.0f)});
            auto& box = g.Add<BoxCollider2D>();
            box.SetSize({b.ex * 2, b.ey * 2});
            b.col = &box;
        } else {
            // Mostly small, a few far larger than the rest (a castle among fish).
            b.ex = i % 17 == 0 ? rng.Range(3.0f, 6.0f) : rng.Range(0.05f, 0.7f);
            auto& circle = g.Add<CircleCollider2D>();
            circle.SetRadius(b.ex);
            b.col = &circle;
        }
        b.col->FireTrigger(i % 3 != 1);
        g.Add<TriggerRecorder>(&journal, name);
        bodies.push_back(b);
    };
    for (int i = 0; i < world.colliders; ++i) addBody(i);
    // Pairs of circles placed just touching, a hair apart and a hair inside.
    for (int k = 0; k < 6; ++k) {
        const float gap = (k % 3 - 1) * 2.0e-6f;
        for (int side = 0; side < 2; ++side) {
            const std::string name = "t" + std::to_string(k) + "_" + std::to_string(side);
            GameObject& g = e.CreateObject(name);
            g.transform().SetPosition({20.0f + side * (0.75f + gap), 10.0f * k, 0});
            auto& circle = g.Add<CircleCollider2D>();
            circle.SetRadius(side ? 0.5f : 0.25f);
            circle.FireTrigger(true);
            g.Add<TriggerRecorder>(&journal, name);
            bodies.push_back(Body{&g, &circle, false, side ? 0.5f : 0.25f, 0});
        }
    }

    // Each object's place in creation order, to check the order of the callbacks.
    std::map<std::string, size_t> created;
    for (size_t i = 0; i < bodies.size(); ++i) created[bodies[i].obj->name()] = i;

    PairSet reported;
    int checkedSteps = 0;
    int born = world.colliders;
    for (int step = 0; step < 40; ++step) {
        for (int k = 0; k < world.bornPerStep; ++k) {
            addBody(born++);
            created[bodies.back().obj->name()] = bodies.size() - 1;
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            if (b.obj->name()[0] == 't') continue;
            if (world.jumpEvery && static_cast<int>(i) % world.jumpEvery == step % world.jumpEvery) {
                b.obj->transform().SetPosition(
                    {rng.Range(-world.width, world.width), rng.Range(-4.0f, 4.0f), 0});
                continue;
            }
            b.obj->transform().Translate({rng.Range(-0.3f, 0.3f), rng.Range(-0.3f, 0.3f), 0});
            if (b.box) b.obj->transform().RotateZ(rng.Range(-20.0f, 20.0f));
        }
        journal.clear();
        // One collider in `switchEvery` is off at each step, another one each time. Switched off, a
        // collider's pairs end at once (both sides hear the exit); back on, it starts anew.
        if (world.switchEvery)
            for (size_t i = 0; i < bodies.size(); ++i)
                bodies[i].col->SetEnabled(static_cast<int>(i) % world.switchEvery !=
                                          step % world.switchEvery);
        // Likewise one in `shrinkEvery` has no extent at each step: it stays in the step, overlapping
        // nothing.
        if (world.shrinkEvery)
            for (size_t i = 0; i < bodies.size(); ++i) {
                Body& b = bodies[i];
                b.flat = static_cast<int>(i) % world.shrinkEvery == step % world.shrinkEvery;
                const float grow = b.flat ? 0.0f : 1.0f;
                if (b.box)
                    static_cast<BoxCollider2D*>(b.col)->SetSize({b.ex * 2 * grow, b.ey * 2 * grow});
                else
                    static_cast<CircleCollider2D*>(b.col)->SetRadius(b.ex * grow);
            }
        // Colliders that change their layer or trigger flag where they are, and the table of layers changed.
        if (world.changeEvery) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                Body& b = bodies[i];
                if (b.obj->name()[0] == 't') continue;
                const int at = static_cast<int>(i) % world.changeEvery;
                if (at == step % world.changeEvery) b.obj->SetLayer((b.obj->layer() + 1) % world.layers);
                if (at == (step + 1) % world.changeEvery) b.col->FireTrigger(!b.col->isTrigger());
            }
            if (step % 4 == 2) {
                const int a = step % world.layers, b = (step + 1) % world.layers;
                e.physics().SetLayersPair(a, b, !e.physics().LayersPair(a, b));
            }
        }
        // One switched off for good now and then; the circle query renumbers the registry without it.
        if (world.leaveEvery && step % world.leaveEvery == 0) {
            bodies[static_cast<size_t>(step) % bodies.size()].col->SetEnabled(false);
            EXPECT_TRUE(e.physics().OverlapCircleAll({1000.0f, 1000.0f}, 0.5f).empty());
        }
        const size_t beforeStep = journal.size();
        h.Step();
        // Follow the callbacks: each pair's first collider's enter and exit say when it begins and ends.
        // The step's own go out as all enters, then all stays, then all exits, each group in the creation
        // order of its pairs, the earlier collider's side first.
        int group = 0;
        std::pair<size_t, size_t> last{0, 0};
        bool firstOfGroup = true;
        for (size_t k = 0; k < journal.size(); ++k) {
            const std::string& line = journal[k];
            const size_t dot = line.find('.'), colon = line.find(':');
            const std::string self = line.substr(0, dot), kind = line.substr(dot + 1, colon - dot - 1),
                              other = line.substr(colon + 1);
            std::pair<std::string, std::string> pair{self, other};
            if (kind == "enter") reported.insert(pair);
            if (kind == "exit") reported.erase(pair);
            if (k < beforeStep) continue;
            const int lineGroup = kind == "enter" ? 0 : kind == "stay" ? 1 : 2;
            EXPECT_GE(lineGroup, group) << "step " << step << ": " << line;
            if (lineGroup != group) firstOfGroup = true;
            group = lineGroup;
            const size_t a = created[self], b = created[other];
            if (a > b) continue;  // the later side of the pair just before it
            const std::pair<size_t, size_t> at{a, b};
            EXPECT_TRUE(firstOfGroup || last < at) << "step " << step << ": " << line;
            last = at;
            firstOfGroup = false;
        }
        PairSet both;  // each pair as seen from both sides
        for (const auto& [a, b] : BruteForcePairs(e, bodies)) {
            both.insert({a, b});
            both.insert({b, a});
        }
        EXPECT_EQ(reported, both) << "step " << step;
        EXPECT_EQ(e.physics().ActivePairCount(), both.size() / 2) << "step " << step;
        ++checkedSteps;
    }
    EXPECT_EQ(checkedSteps, 40);
    EXPECT_GT(reported.size(), world.fewestPairs);
}

TEST(PairSearch, AMixedMovingWorldPairsExactlyAsBox2DSaysStepByStep) {
    const MixedWorld worlds[] = {
        {"some colliders 5,000 units out (hashed cells)", 160, 4, true, false, 50},
        {"a compact field (dense cells)", 160, 4, false, false, 50},
        {"a few dozen colliders (searched by layers)", 40, 4, false, false, 30},
        {"hundreds on layers that pair with the next only (searched by layers, several words)", 400, 16, true,
         true, 300},
        {"a few dozen that jump about (the kept order sorted afresh)", 40, 4, false, false, 20, 6.0f, 3},
        {"a few dozen switched off and on (the kept order loses and gains colliders)", 48, 4, false, false,
         20, 6.0f, 0, 5},
        {"a few dozen shrunk to nothing and back (out of the kept order and in again)", 48, 4, false, false,
         20, 6.0f, 0, 0, 4},
        {"a few on one layer among many (short walks against long ones)", 60, 4, false, false, 20, 6.0f, 0, 0,
         0, true},
        {"hundreds in a column (crowded along x: strips)", 400, 16, false, true, 300, 0.3f},
        {"hundreds spread wide, some jumping, some switched (swept, several words)", 300, 16, false, true, 60,
         25.0f, 7, 11},
        {"a few dozen changing layer and trigger flag in place, the table of layers changing (the kept meets "
         "follow)",
         48, 4, false, false, 20, 6.0f, 0, 0, 0, false, 16},
        {"a few dozen joined by new ones at every step, past 64 slots, some leaving for good (the kept meets "
         "grow and are renumbered)",
         40, 4, false, false, 20, 6.0f, 0, 0, 0, false, 0, 2, 3},
    };
    for (const MixedWorld& world : worlds) PlayMixedWorld(world);
}

}  // namespace
}  // namespace reef
