// What the platform draws: every enabled renderer on an active object, in one list sorted by sorting
// layer, sorting order and creation, kept up to date without sorting from scratch.
#include "engine/render/render_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/random.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Gives each test its own engine and reads the draw list back as object names, so an expectation
// spells out the order directly.
class DrawOrderTest : public ::testing::Test {
  protected:
    // Each call makes a new object, so the order of the calls is the creation order that settles
    // ties. Tests keep the returned reference while more sprites are made, which relies on a
    // renderer staying at one address until its object is destroyed.
    SpriteRenderer& Sprite(const std::string& name, int order, int layer = 0) {
        SpriteRenderer& s = h.engine().CreateObject(name).Add<SpriteRenderer>();
        s.SetSortOrder(order);
        s.SetSortLayer(layer);
        return s;
    }
    // Not a passive look: it goes through DrawList, which folds in pending changes and can raise
    // drawListMerges. Tests that count merges take their baseline after a read for this reason.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const Renderer* r : render().DrawList()) names.push_back(r->owner().name());
        return names;
    }
    RenderWorld& render() { return h.engine().render(); }

    Harness h;
};

// The extreme orders sit on the wrong layers on purpose: 100 on layer -1 still comes first and
// -100 on layer 1 still comes last. Within layer 0 the orders run -3, 5, 5, 5, 7, and the three
// fives keep the sequence b0, b1, b2.
TEST_F(DrawOrderTest, SortsByLayerThenOrderThenCreation) {
    Sprite("b0", 5);
    Sprite("front-layer", -100, 1);
    Sprite("a", -3);
    Sprite("b1", 5);
    Sprite("back-layer", 100, -1);
    Sprite("b2", 5);
    Sprite("c", 7);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"back-layer", "a", "b0", "b1", "b2", "c", "front-layer"}));
}

TEST_F(DrawOrderTest, TiesStayInCreationOrderAfterMovingAway_andBack) {
    Sprite("t0", 0);
    SpriteRenderer& t1 = Sprite("t1", 0);
    Sprite("t2", 0);
    t1.SetSortOrder(10);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t0", "t2", "t1"}));
    // Back at order 0, t1 ties with both others and has to land between them. Placing a changed
    // renderer after its equals would give t0, t2, t1.
    t1.SetSortOrder(0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t0", "t1", "t2"}));
}

TEST_F(DrawOrderTest, NothingChangedMeansNoReordering) {
    SpriteRenderer& a = Sprite("a", 1);
    Sprite("b", 2);
    SpriteRenderer& c = Sprite("c", 3);
    (void)render().DrawList();
    // The read above has already absorbed the three creations, so from here the counter moves only
    // for changes made below.
    const uint64_t merges = render().drawListMerges();
    (void)render().DrawList();
    a.SetSortOrder(1);  // the same value
    h.Step(3);
    EXPECT_EQ(render().drawListMerges(), merges);
    // From 3 to 4 with b at 2 before it and nothing after it: the value changes but the position
    // does not, so no merge is due.
    c.SetSortOrder(4);  // still after its neighbour: stays in place
    (void)render().DrawList();
    EXPECT_EQ(render().drawListMerges(), merges);
    // From 1 to 9 passes both b at 2 and c at 4, so this one does cost a merge, paid by the read
    // on the next line.
    a.SetSortOrder(9);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(render().drawListMerges(), merges + 1);
}

TEST_F(DrawOrderTest, FramesThatAreNotDrawnLeaveTheOrderingToTheNextRead) {
    SpriteRenderer& a = Sprite("a", 1);
    Sprite("b", 2);
    Sprite("c", 3);
    (void)render().DrawList();
    const uint64_t merges = render().drawListMerges();
    a.SetSortOrder(9);
    h.Step(3);
    EXPECT_EQ(render().drawListMerges(), merges) << "no frame step orders a list nobody has read";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(render().drawListMerges(), merges + 1);
}

TEST_F(DrawOrderTest, AListNobodyReadsStaysSmallAndComesOutInOrder) {
    // A headless game: units re-sort themselves and come and go for minutes, nothing is drawn.
    Random rng(11);
    std::vector<SpriteRenderer*> all;
    // Indexing with Range(0, size) relies on the upper bound being excluded, so orders here run
    // from -50 to 49 and the nudges below from -6 to 6.
    for (int i = 0; i < 200; ++i) all.push_back(&Sprite("s" + std::to_string(i), rng.Range(-50, 50)));
    (void)render().DrawList();
    const uint64_t merges = render().drawListMerges();
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int k = 0; k < 12; ++k) {
            SpriteRenderer& s = *all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))];
            s.SetSortOrder(s.sortOrder() + rng.Range(-6, 7));
        }
        if (frame % 4 == 0) {
            const auto gone = static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())));
            // The object lives on until the Step below, but its pointer leaves the vector at once,
            // so no later frame touches a destroyed renderer. The replacement keeps the count at
            // 200.
            h.engine().Destroy(all[gone]->owner());
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(gone));
            all.push_back(&Sprite("new" + std::to_string(frame), rng.Range(-50, 50)));
        }
        h.Step();
        const size_t listed = render().spriteRenderers().size();
        // With 200 sprites listed the limit is 200 / 2 + 64 = 164 waiting entries. If every
        // re-sort left one entry, 12 a frame would take about 14 frames to reach it. The assert
        // stops at the first frame over the limit.
        ASSERT_LE(render().drawListBacklog(), listed / 2 + 64) << "frame " << frame;
    }
    // 600 / 10 allows at most 59 merges over the whole run. Together with the backlog limit this
    // pins both sides: changes may not pile up without end, nor be merged each frame.
    EXPECT_LT(render().drawListMerges() - merges, static_cast<uint64_t>(kFrames / 10))
        << "the piled-up changes merge now and then, not every frame";

    std::vector<Renderer*> expected(all.begin(), all.end());
    // std::sort does not preserve the order of equal elements, so this result is unique only
    // because DrawsBefore settles ties by creation itself.
    std::sort(expected.begin(), expected.end(),
              [](const Renderer* a, const Renderer* b) { return Renderer::DrawsBefore(*a, *b); });
    const auto got = render().DrawList();
    EXPECT_EQ(std::vector<Renderer*>(got.begin(), got.end()), expected);
}

TEST_F(DrawOrderTest, OnlyEnabledRenderersOnActiveObjectsAreListed) {
    SpriteRenderer& a = Sprite("a", 0);
    SpriteRenderer& b = Sprite("b", 0);
    Sprite("c", 0);
    // Two separate ways out of the list: a through its own switch, b through its object's active
    // flag while the renderer stays enabled.
    a.SetEnabled(false);
    b.owner().SetActiveFlag(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(render().spriteRenderers().size(), 1u);
    a.SetEnabled(true);
    b.owner().SetActiveFlag(true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b", "c"})) << "back in their creation places";

    h.engine().Destroy(b.owner());
    EXPECT_EQ(Drawn().size(), 3u) << "destruction waits for the end of the frame";
    h.Step();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "c"}));
    int visited = 0;
    render().ForEachSprite([&](SpriteRenderer&) { ++visited; });
    EXPECT_EQ(visited, 2);
}

// Orders 1, 2 and 3 run against the creation order of sprite, line, sparks, so a list grouped by
// kind or by creation would fail.
TEST_F(DrawOrderTest, LinesAndEmittersShareTheListWithSprites) {
    Sprite("sprite", 2);
    h.engine().CreateObject("line").Add<LineRenderer>().SetSortOrder(3);
    h.engine().CreateObject("sparks").Add<ParticleEmitter>().SetSortOrder(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"sparks", "sprite", "line"}));
    const auto list = render().DrawList();
    EXPECT_EQ(list[0]->kind(), RendererKind::Particles);
    EXPECT_EQ(list[1]->kind(), RendererKind::Sprite);
    EXPECT_EQ(list[2]->kind(), RendererKind::Line);
    EXPECT_EQ(render().lineRenderers().size(), 1u);
    EXPECT_EQ(render().particleEmitters().size(), 1u);
}

TEST_F(DrawOrderTest, StaysSortedThroughManyChangesLikeAFullSortWouldBe) {
    // Units sorting themselves by height every frame, others being shown, hidden and made.
    Random rng(7);
    std::vector<SpriteRenderer*> all;
    // Orders -20 to 19 on layers 0 to 2 give 120 combinations for 150 sprites, so ties are certain
    // and the creation rule is exercised too.
    for (int i = 0; i < 150; ++i)
        all.push_back(&Sprite("s" + std::to_string(i), rng.Range(-20, 20), rng.Range(0, 3)));
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 25; ++k) {
            SpriteRenderer& s = *all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))];
            // Values 2, 3 and 4 fall to the default, so about three picks in five nudge the order,
            // one toggles and one changes layer. Hidden sprites are picked as well, and must come
            // back at the place their new values give them.
            switch (rng.Range(0, 5)) {
                case 0:
                    s.SetEnabled(!s.enabled());
                    break;
                case 1:
                    s.SetSortLayer(rng.Range(0, 3));
                    break;
                default:
                    s.SetSortOrder(s.sortOrder() + rng.Range(-3, 4));
                    break;
            }
        }
        if (frame % 10 == 0) all.push_back(&Sprite("late" + std::to_string(frame), rng.Range(-20, 20)));
        // Two frames in three are read without a step, so the list has to be right straight after
        // a change and not only after the engine has run.
        if (frame % 3 == 0) h.Step();

        std::vector<Renderer*> expected;
        // No object is deactivated or destroyed in this test, so the renderer's own switch alone
        // decides who is listed.
        for (SpriteRenderer* s : all)
            if (s->enabled()) expected.push_back(s);
        std::sort(expected.begin(), expected.end(),
                  [](const Renderer* a, const Renderer* b) { return Renderer::DrawsBefore(*a, *b); });
        const auto got = render().DrawList();
        ASSERT_EQ(std::vector<Renderer*>(got.begin(), got.end()), expected) << "frame " << frame;
    }
}

TEST(SpriteRenderer, DrawSizeIsTheOverrideElseTheSpritesOwn) {
    Harness h;
    Sprite def;
    def.name = "crab";
    def.width = 256;
    def.height = 128;
    def.pixelsPerUnit = 128;
    const reef::Sprite& crab = h.engine().render().sprites().Define(def);
    SpriteRenderer& r = h.engine().CreateObject("crab").Add<SpriteRenderer>();
    EXPECT_FALSE(r.visible()) << "no sprite yet";
    r.SetSprite(&crab);
    // Pixels over pixelsPerUnit: 256 / 128 = 2 wide and 128 / 128 = 1 high.
    EXPECT_EQ(r.drawSize(), (Vec2{2, 1}));
    EXPECT_TRUE(r.visible());
    r.SetSize({0.5f, 0.5f});
    EXPECT_EQ(r.drawSize(), (Vec2{0.5f, 0.5f}));
    r.ClearSize();
    // The sprite is still set here, so zero alpha alone is enough to make the renderer not
    // visible.
    r.SetColor(Color::White().WithAlpha(0.0f));
    EXPECT_FALSE(r.visible()) << "fully faded";
}

// An object's own picture is its first sprite that does not lie underfoot: a ring on the ground below a
// unit, drawn by the unit's own object, is passed over, here and in the objects below it (depth first,
// inactive ones skipped).
TEST(SpriteRenderer, AnObjectsOwnPictureIsItsFirstSpriteNotLyingUnderfoot) {
    Harness h;
    GameObject& unit = h.engine().CreateObject("unit");
    EXPECT_EQ(OwnPicture(unit), nullptr) << "no sprite at all";
    SpriteRenderer& ring = unit.Add<SpriteRenderer>();
    EXPECT_FALSE(ring.underfoot()) << "a sprite is the object's own picture unless it says otherwise";
    EXPECT_EQ(OwnPicture(unit), &ring);
    ring.SetUnderfoot(true);
    EXPECT_TRUE(ring.underfoot());
    EXPECT_EQ(OwnPicture(unit), nullptr) << "only a ring";
    EXPECT_EQ(FindOwnPictureInChildren(unit), nullptr);

    // Made before "look", so it is the first child searched. While inactive it is skipped, and
    // once active again its picture wins over the body's.
    GameObject& hidden = h.engine().CreateObject("hidden", &unit.transform());
    SpriteRenderer& hiddenPicture = hidden.Add<SpriteRenderer>();
    hidden.SetActiveFlag(false);
    GameObject& look = h.engine().CreateObject("look", &unit.transform());
    GameObject& shadow = h.engine().CreateObject("shadow", &look.transform());
    shadow.Add<SpriteRenderer>().SetUnderfoot(true);
    // Hung below the shadow to show that being underfoot rules out that one renderer only, and the
    // search still goes on into its children.
    GameObject& body = h.engine().CreateObject("body", &shadow.transform());
    SpriteRenderer& bodyPicture = body.Add<SpriteRenderer>();
    EXPECT_EQ(FindOwnPictureInChildren(unit), &bodyPicture)
        << "past the ring, the hidden picture and the shadow, to the body";
    hidden.SetActiveFlag(true);
    EXPECT_EQ(FindOwnPictureInChildren(unit), &hiddenPicture) << "shown again, it comes first";
    look.Add<SpriteRenderer>();
    SpriteRenderer& second = unit.Add<SpriteRenderer>();
    EXPECT_EQ(OwnPicture(unit), &second) << "the ring comes first on the object but is passed over";
    EXPECT_EQ(FindOwnPictureInChildren(unit), &second) << "the object's own before those below it";
}

}  // namespace
}  // namespace reef
