// The overlap queries: shapes, layer masks (layers above 15 too), creation order, colliders that are
// off, and colliders moved since the last step; point queries into a list the caller keeps.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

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

}  // namespace
}  // namespace reef
