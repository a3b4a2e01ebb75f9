// The tooltip's "display": shown at its rest pose, hidden above it and faded, easing between the two
// on unscaled time.
#include "engine/render/show_by_flag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Rest values differ from the usual defaults of zero position, unit scale and full alpha, so a
// component that restored defaults rather than the recorded pose would fail.
constexpr Vec3 kRest{2.0f, 3.0f, 0.0f};
constexpr Vec3 kRestScale{1.5f, 1.5f, 1.0f};
constexpr float kRestAlpha = 0.8f;

// Builds one object carrying the animator, the sprite and the ShowByFlag under test, and records
// each visibility value it reports in seen.
class ShowByFlagTest : public ::testing::Test {
  protected:
    ShowByFlagTest() {
        World::BuildScope scope(h.world());
        GameObject& tip = h.engine().CreateObject("Tooltip");
        tip.transform().SetLocalPosition(kRest);
        tip.transform().SetLocalScale(kRestScale);
        anim = &tip.Add<Animator>();
        sprite = &tip.Add<SpriteRenderer>();
        sprite->SetColor(Color::White().WithAlpha(kRestAlpha));
        show = &tip.Add<ShowByFlag>();
        show->hiddenOffset = {0.0f, 1.0f, 0.0f};
        // Multiplies the rest scale, while the offset is added to the rest position: hidden, the
        // scale is 1.5 * 0.5 = 0.75 and y is 3 + 1 = 4.
        show->hiddenScale = {0.5f, 0.5f, 1.0f};
        show->hiddenAlpha = 0.0f;
        show->onVisibility = [this](float v) { seen.push_back(v); };
    }
    Vec3 Position() const { return show->transform().localPosition(); }
    Vec3 Scale() const { return show->transform().localScale(); }
    float Alpha() const { return sprite->color().a; }

    Harness h{1, 1.0f / 60.0f};
    Animator* anim = nullptr;
    SpriteRenderer* sprite = nullptr;
    ShowByFlag* show = nullptr;
    std::vector<float> seen;
};

TEST_F(ShowByFlagTest, StartsHiddenWithoutAnimating) {
    h.Step();
    EXPECT_EQ(Position(), kRest + Vec3(0, 1, 0));
    EXPECT_EQ(Scale(), (Vec3{0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(show->settled());
    // Exactly one report, of 0: the starting state is announced once, with no easing values before
    // it.
    EXPECT_EQ(seen, std::vector<float>{0.0f});
}

TEST_F(ShowByFlagTest, StartsShownAtRestWhenTheFlagIsAlreadySet) {
    // Set before the first step, since that step takes the flag's state as the starting pose
    // instead of easing towards it.
    anim->SetFlag("display", true);
    h.Step();
    EXPECT_EQ(Position(), kRest);
    EXPECT_EQ(Scale(), kRestScale);
    EXPECT_EQ(Alpha(), kRestAlpha);
}

TEST_F(ShowByFlagTest, DropsInAndLiftsOutEvenWhileTheGameIsFrozen) {
    h.Step();
    h.engine().time().SetScale(0.0f);  // the tooltip runs on real time
    anim->SetFlag("display", true);
    h.Step();
    EXPECT_FALSE(show->settled());
    const float y1 = Position().y;
    EXPECT_LT(y1, kRest.y + 1.0f);
    // The drop-in overshoots its place a little before settling.
    float lowest = y1;
    // Tracks the lowest point on the way, because the overshoot below y = 3 is gone again by the
    // time the pose settles exactly at rest.
    for (int i = 0; i < 25; ++i) {
        h.Step();
        lowest = std::min(lowest, Position().y);
    }
    EXPECT_LT(lowest, kRest.y);
    EXPECT_TRUE(show->settled());
    EXPECT_EQ(Position(), kRest);
    EXPECT_EQ(Scale(), kRestScale);
    EXPECT_EQ(Alpha(), kRestAlpha);
    EXPECT_EQ(seen.back(), 1.0f);

    anim->SetFlag("display", false);
    // Eight steps land part-way through the hide and sixteen finish it, so a changed duration can
    // break either half of these checks.
    h.Step(8);
    EXPECT_FALSE(show->settled());
    EXPECT_GT(Position().y, kRest.y);
    EXPECT_LT(Alpha(), kRestAlpha);
    h.Step(8);
    EXPECT_TRUE(show->settled());
    EXPECT_EQ(Position(), kRest + Vec3(0, 1, 0));
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ShowByFlagTest, FlippingTheFlagMidWayReversesWithoutAJump) {
    h.Step();
    anim->SetFlag("display", true);
    h.Step(6);
    anim->SetFlag("display", false);
    seen.clear();
    h.Step(30);
    // Guards the loop and the back() call below: with too few reports the smoothness check would
    // pass without comparing anything.
    ASSERT_GT(seen.size(), 5u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(std::fabs(seen[i] - seen[i - 1]), 0.2f) << "step " << i;
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(Position(), kRest + Vec3(0, 1, 0));
}

TEST_F(ShowByFlagTest, AMoveWhileShownMovesTheRest) {
    anim->SetFlag("display", true);
    h.Step();
    const Vec3 moved{-4.0f, 1.0f, 0.0f};
    // Moved from outside while fully shown, so this becomes the new rest. Hiding then ends at (-4,
    // 2, 0), and showing returns to the moved place, not to kRest.
    show->transform().SetLocalPosition(moved);
    anim->SetFlag("display", false);
    h.Step(30);
    EXPECT_EQ(Position(), moved + Vec3(0, 1, 0));
    anim->SetFlag("display", true);
    h.Step(30);
    EXPECT_EQ(Position(), moved);
}

TEST_F(ShowByFlagTest, DisablingPutsTheRestPoseBack) {
    h.Step();
    // Makes sure the pose really is away from rest first, otherwise the checks below would hold
    // even if disabling did nothing.
    ASSERT_NE(Position(), kRest);
    // No step follows, so the pose has to be restored within this call.
    show->SetEnabled(false);
    EXPECT_EQ(Position(), kRest);
    EXPECT_EQ(Scale(), kRestScale);
    EXPECT_EQ(Alpha(), kRestAlpha);
}

}  // namespace
}  // namespace reef
