// SplatManager: splats at the given place, unrotated, alike whatever colour is asked for.
#include "game/presentation/splat_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/splat.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

// Spawns splats through managers assembled in a test engine and reads back the objects that
// result. AddWith hands each manager to a callback that fills in its template, which must happen
// there because a SplatManager without one is a set-up error. The first test compares a plain
// spawn with a coloured one, and the second creates two managers and looks at which of them the
// static Instance names.
TEST(SplatManager, SplatsAtThePlaceAndAlikeWithOrWithoutAColour) {
    reef::testing::Harness h;
    SplatManager& m =
        reef::testing::AddWith<SplatManager>(h.engine().CreateObject("Splats"), [](SplatManager& s) {
            s._splatPrefab = reef::MakeTemplate("Splat", [](reef::GameObject& root) {
                root.Add<Splat>();
                // The template's tint is a light green, far from red, so a manager that applied
                // the requested colour would fail the comparison of the two renderers below.
                root.Add<reef::SpriteRenderer>().SetColor(reef::Color::Hex(0x80FF80));
            });
        });
    EXPECT_EQ(SplatManager::Instance.Get(), &m);
    reef::Ref<reef::GameObject> plain = m.SpawnSplat({1, 2, 0});
    reef::Ref<reef::GameObject> red = m.SpawnSplat({-3, 0.5f, 0}, reef::Color::Red());
    // Both spawns are asserted before anything reads through them, so an empty reference ends the
    // test instead of being dereferenced.
    ASSERT_TRUE(plain);
    ASSERT_TRUE(red);
    EXPECT_EQ(plain->transform().position(), (reef::Vec3{1, 2, 0}));
    EXPECT_EQ(red->transform().position(), (reef::Vec3{-3, 0.5f, 0}));
    EXPECT_EQ(red->transform().rotation(), reef::Quat::Identity());
    EXPECT_EQ(red->Get<reef::SpriteRenderer>()->color(), plain->Get<reef::SpriteRenderer>()->color());
    EXPECT_EQ(red->transform().localScale(), plain->transform().localScale());
}

TEST(SplatManager, TheLastCreatedIsTheInstance) {
    reef::testing::Harness h;
    const reef::Template splat =
        reef::MakeTemplate("Splat", [](reef::GameObject& root) { root.Add<Splat>(); });
    // Shared by both managers, since each needs its template to pass set-up.
    const auto withSplat = [&](SplatManager& m) { m._splatPrefab = splat; };
    reef::testing::AddWith<SplatManager>(h.engine().CreateObject("A"), withSplat);
    SplatManager& b = reef::testing::AddWith<SplatManager>(h.engine().CreateObject("B"), withSplat);
    EXPECT_EQ(SplatManager::Instance.Get(), &b);
}

}  // namespace
}  // namespace tidekeep
