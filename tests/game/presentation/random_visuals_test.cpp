// RandomVisuals: one look drawn from the list, placed on the object, its animation paced at random, and
// handed to the object's sorting.
#include "game/presentation/random_visuals.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/sorting_order.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// The tests build objects carrying RandomVisuals and a SortingOrder, step the harness, and inspect
// the child that was added. Look makes the templates to choose from, each with a sprite and an
// animator on a child object and a scale and position that are deliberately off. Make only fills
// in the component; the look is chosen in a later frame, so a test can still change the list
// before it steps.
reef::Template Look(const std::string& name) {
    return reef::MakeTemplate(name, [](reef::GameObject& root) {
        root.transform().SetLocalScale({3, 3, 3});
        root.transform().SetLocalPosition({5, 5, 0});
        reef::GameObject& body = root.engine().CreateObject("Body", &root.transform());
        body.Add<reef::SpriteRenderer>();
        body.Add<reef::Animator>();
    });
}

class RandomVisualsTest : public ::testing::Test {
  protected:
    RandomVisuals& Make(bool isRandom, std::vector<reef::Template> looks) {
        reef::GameObject& obj = h.engine().CreateObject("Fish");
        obj.transform().SetPosition({1, -2, 0});
        obj.Add<SortingOrder>();
        RandomVisuals& v = obj.Add<RandomVisuals>();
        v.isRandomSprite = isRandom;
        v.sprites = std::move(looks);
        return v;
    }
    reef::testing::Harness h{5, 1.0f / 60.0f};
};

TEST_F(RandomVisualsTest, AddsOneLookAtTheOriginWithARandomPaceAndSortsIt) {
    RandomVisuals& v = Make(true, {Look("LookA"), Look("LookB"), Look("LookC")});
    h.Step(2);
    ASSERT_EQ(v.transform().numChildren(), 1);
    reef::Transform& look = *v.transform().Child(0);
    // The template came with scale 3 and position (5, 5), so these values show that both were
    // reset when the look was added.
    EXPECT_EQ(look.localScale(), reef::Vec3::One());
    EXPECT_EQ(look.localPosition(), (reef::Vec3{0, 0, 0}));
    ASSERT_TRUE(v.anim);
    EXPECT_GE(v.anim->speed(), RandomVisuals::kMinAnimSpeed);
    EXPECT_LE(v.anim->speed(), RandomVisuals::kMaxAnimSpeed);
    auto* order = v.owner().Get<SortingOrder>();
    EXPECT_TRUE(order->isSet);
    ASSERT_TRUE(order->sprite);
    // The object stands at y = -2, and SortingOrder gives -(-2) * 100 = 200.
    EXPECT_EQ(order->sprite->sortOrder(), 200);
}

TEST_F(RandomVisualsTest, EveryLookIsPickedAndPacesDiffer) {
    std::map<std::string, int> picks;
    float slowest = 10.0f, fastest = 0.0f;
    // Sixty draws from three looks average 20 each; the floor of 8 leaves wide room for chance
    // while still catching a look that is hardly ever picked.
    for (int i = 0; i < 60; ++i) {
        RandomVisuals& v = Make(true, {Look("LookA"), Look("LookB"), Look("LookC")});
        h.Step(1);
        // The added child bears the name of its template, which tells the looks apart.
        ++picks[v.transform().Child(0)->owner().name()];
        slowest = std::min(slowest, v.anim->speed());
        fastest = std::max(fastest, v.anim->speed());
    }
    EXPECT_EQ(picks.size(), 3u);
    for (const auto& [name, n] : picks) EXPECT_GE(n, 8) << name;
    EXPECT_LT(slowest, 0.8f);
    EXPECT_GT(fastest, 1.2f);
}

// Holders of one list share it; giving one of them another list changes only that one.
TEST_F(RandomVisualsTest, CopiesOfALookListShareItAndAnotherListChangesOneHolderOnly) {
    const reef::Template a = Look("LookA"), b = Look("LookB");
    RandomVisuals& first = Make(true, {a, b});
    RandomVisuals& second = Make(true, {});
    second.sprites = first.sprites;
    EXPECT_TRUE(second.sprites.SharesWith(first.sprites));
    // Assigning puts a new list into this holder and leaves the shared one as it was, so first
    // still has both looks.
    second.sprites = {b};
    EXPECT_FALSE(second.sprites.SharesWith(first.sprites));
    ASSERT_EQ(first.sprites.size(), 2u);
    EXPECT_EQ(first.sprites[0], a);
    EXPECT_EQ(first.sprites[1], b);
    ASSERT_EQ(second.sprites.size(), 1u);
    EXPECT_EQ(second.sprites[0], b);
    // The pick comes only now, after the list was replaced; with one look in it the result is
    // certain.
    h.Step(1);
    ASSERT_EQ(second.transform().numChildren(), 1);
    EXPECT_EQ(second.transform().Child(0)->owner().name(), "LookB") << "the list it holds now";
    const TemplateList none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.SharesWith(TemplateList())) << "two empty lists are not one list";
}

TEST_F(RandomVisualsTest, AddsNothingWhenSwitchedOffOrWithoutLooks) {
    // Switched off means no look at all, not a fixed first one, even though the list has an entry.
    RandomVisuals& off = Make(false, {Look("LookA")});
    RandomVisuals& empty = Make(true, {});
    h.Step(2);
    EXPECT_EQ(off.transform().numChildren(), 0);
    EXPECT_EQ(empty.transform().numChildren(), 0);
    // With no look added there is nothing to hand over, so the sorting stays inert.
    EXPECT_FALSE(off.owner().Get<SortingOrder>()->isSet);
}

}  // namespace
}  // namespace tidekeep
