// HitFlash: a hit tints the unit's picture and jolts it, both dying away over the flash's game time; a
// frozen battle holds the flash; the picture gets its own colour and place back, unless something else
// changed them meanwhile.
#include "game/presentation/hit_flash.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class HitFlashTest : public ::testing::Test {
  protected:
    HitFlashTest() {
        reef::GameObject& unit = h.engine().CreateObject("Unit");
        reef::GameObject& look = h.engine().CreateObject("Look", &unit.transform());
        look.transform().SetLocalPosition(kRest);
        picture = &look.Add<reef::SpriteRenderer>();
        picture->SetColor(kOwnColour);
        flash = &unit.Add<HitFlash>();  // no look given: it finds the picture under the unit
    }
    reef::Vec3 Place() { return picture->transform().localPosition(); }

    static constexpr reef::Vec3 kRest{0.1f, 0.2f, 0};
    static constexpr reef::Color kOwnColour{0.8f, 0.9f, 1.0f, 0.75f};
    reef::testing::Harness h{1, 1.0f / 60.0f};
    reef::SpriteRenderer* picture = nullptr;
    HitFlash* flash = nullptr;
};

TEST_F(HitFlashTest, AHitTintsAndJoltsThePictureThenGivesItsColourAndPlaceBack) {
    h.Step();
    flash->Flash();
    EXPECT_TRUE(flash->flashing());
    const reef::Color hit = picture->color();
    EXPECT_FLOAT_EQ(hit.r, kOwnColour.r * flash->flashColor.r);
    EXPECT_FLOAT_EQ(hit.g, kOwnColour.g * flash->flashColor.g);
    EXPECT_LT(hit.g, 0.5f * kOwnColour.g) << "a hit shows plainly: the picture turns red";
    EXPECT_LT(hit.b, 0.5f * kOwnColour.b);
    EXPECT_FLOAT_EQ(hit.a, kOwnColour.a) << "a flash never changes how see-through a picture is";
    h.Step(3);
    EXPECT_NE(Place(), kRest) << "jolted";
    EXPECT_GT(picture->color().g, hit.g) << "the tint dies away";
    h.Step(static_cast<int>(flash->seconds * 60.0f) + 1);
    EXPECT_FALSE(flash->flashing());
    EXPECT_EQ(picture->color(), kOwnColour);
    EXPECT_EQ(Place(), kRest);
}

TEST_F(HitFlashTest, AFrozenBattleHoldsTheFlashWhereItStands) {
    h.Step();
    flash->Flash();
    h.Step(2);
    h.engine().time().SetScale(0.0f);
    h.Step();
    const reef::Color held = picture->color();
    const reef::Vec3 at = Place();
    h.Step(120);
    EXPECT_TRUE(flash->flashing());
    EXPECT_EQ(picture->color(), held);
    EXPECT_EQ(Place(), at);
    h.engine().time().SetScale(1.0f);
    h.Step(30);
    EXPECT_EQ(picture->color(), kOwnColour);
}

TEST_F(HitFlashTest, ANewHitStartsAgainAndWhatOthersChangedIsKept) {
    h.Step();
    flash->Flash();
    h.Step(8);
    flash->Flash();
    EXPECT_FLOAT_EQ(picture->color().r, kOwnColour.r * flash->flashColor.r) << "full strength again";
    const reef::Color burning = reef::Color::Hex(0x333333);
    picture->SetColor(burning);  // someone else's colour, mid-flash
    h.Step();
    EXPECT_LT(picture->color().g, burning.g) << "the flash goes on over it";
    h.Step(30);
    EXPECT_EQ(picture->color(), burning) << "and gives it back";
    EXPECT_EQ(Place(), kRest);
}

// A ring on the ground drawn by the unit's own object is not the unit's picture: a flash with no look
// given passes it over for the picture under the unit, and the unit's own place (where its body is)
// never jolts.
TEST_F(HitFlashTest, ARingUnderTheUnitIsNotItsPicture) {
    reef::GameObject& unit = flash->owner();
    unit.transform().SetLocalPosition({1, 2, 0});
    reef::SpriteRenderer& ring = unit.Add<reef::SpriteRenderer>();
    ring.SetUnderfoot(true);
    const reef::Color ringColour = reef::Color::Hex(0xD83A3A);
    ring.SetColor(ringColour);
    h.Step();
    flash->Flash();
    EXPECT_EQ(flash->look.Get(), picture);
    h.Step(3);
    EXPECT_NE(Place(), kRest) << "the picture jolts";
    EXPECT_NE(picture->color(), kOwnColour) << "and takes the tint";
    EXPECT_EQ(ring.color(), ringColour);
    EXPECT_EQ(unit.transform().localPosition(), (reef::Vec3{1, 2, 0})) << "the unit itself stays put";
}

// A unit whose only picture so far is its ring (its look comes later) shows no flash rather than
// flashing the ring or jolting itself; once it has a picture, the next hit flashes that.
TEST(HitFlashRing, AUnitWithOnlyARingFlashesNothingUntilItHasAPicture) {
    reef::testing::Harness h{1, 1.0f / 60.0f};
    reef::GameObject& unit = h.engine().CreateObject("Unit");
    unit.transform().SetLocalPosition({1, 2, 0});
    reef::SpriteRenderer& ring = unit.Add<reef::SpriteRenderer>();
    ring.SetUnderfoot(true);
    HitFlash& flash = unit.Add<HitFlash>();
    h.Step();
    flash.Flash();
    EXPECT_FALSE(flash.flashing());
    EXPECT_FALSE(flash.look);
    h.Step(2);
    EXPECT_EQ(ring.color(), reef::Color::White());
    EXPECT_EQ(unit.transform().localPosition(), (reef::Vec3{1, 2, 0}));

    reef::GameObject& look = h.engine().CreateObject("Look", &unit.transform());
    reef::SpriteRenderer& picture = look.Add<reef::SpriteRenderer>();
    flash.Flash();
    EXPECT_TRUE(flash.flashing());
    EXPECT_EQ(flash.look.Get(), &picture);
}

// Units flashing at the same time each give their own picture its own colour and place back, whether
// their flash ends, their unit is switched off or another unit goes mid-flash; a flash of no time shows
// nothing and is over at once.
TEST(HitFlashCrowd, UnitsFlashingTogetherEachGiveTheirOwnPictureBack) {
    reef::testing::Harness h{1, 1.0f / 60.0f};
    struct Unit {
        HitFlash* flash;
        reef::SpriteRenderer* picture;
        reef::Color colour;
        reef::Vec3 rest;
    };
    const auto make = [&](int i) {
        reef::GameObject& unit = h.engine().CreateObject("Unit");
        reef::GameObject& look = h.engine().CreateObject("Look", &unit.transform());
        const float f = static_cast<float>(i);
        const Unit u{&unit.Add<HitFlash>(), &look.Add<reef::SpriteRenderer>(),
                     reef::Color{0.2f + 0.1f * f, 0.9f - 0.1f * f, 0.5f, 1.0f - 0.1f * f},
                     reef::Vec3{f, -f, 0.5f}};
        u.picture->SetColor(u.colour);
        look.transform().SetLocalPosition(u.rest);
        return u;
    };
    const auto isAtRest = [](const Unit& u) {
        return u.picture->color() == u.colour && u.picture->transform().localPosition() == u.rest;
    };
    Unit a = make(0), b = make(1), c = make(2), d = make(3);
    h.Step();
    a.flash->Flash();
    h.Step(2);
    b.flash->Flash();
    h.Step(2);
    ASSERT_TRUE(a.flash->flashing() && b.flash->flashing());
    EXPECT_FALSE(isAtRest(a));
    h.engine().Destroy(a.flash->owner());
    h.Step();  // a goes mid-flash
    c.flash->Flash();
    b.flash->owner().SetActiveFlag(false);
    EXPECT_TRUE(isAtRest(b)) << "switched off: its own colour and place back at once";
    EXPECT_FALSE(b.flash->flashing());
    h.Step(3);
    EXPECT_FALSE(isAtRest(c));
    d.flash->seconds = 0.0f;
    d.flash->Flash();
    EXPECT_FALSE(d.flash->flashing());
    EXPECT_TRUE(isAtRest(d)) << "a flash of no time shows nothing";
    h.Step(static_cast<int>(c.flash->seconds * 60.0f) + 1);
    EXPECT_FALSE(c.flash->flashing());
    EXPECT_TRUE(isAtRest(c));
    b.flash->owner().SetActiveFlag(true);
    b.flash->Flash();
    h.Step(2);
    EXPECT_FALSE(isAtRest(b)) << "switched on again, it flashes anew";
    h.Step(static_cast<int>(b.flash->seconds * 60.0f) + 1);
    EXPECT_TRUE(isAtRest(b));
}

TEST(HitFlashCurve, DiesAwayToNothingAtItsEnd) {
    HitFlash f;
    EXPECT_NEAR(f.TintAt(0.0f).g, f.flashColor.g, 1e-6f);
    EXPECT_NEAR(f.TintAt(0.0f).b, f.flashColor.b, 1e-6f);
    EXPECT_EQ(f.TintAt(f.seconds), reef::Color::White());
    EXPECT_EQ(f.JoltAt(f.seconds), reef::Vec3{});
    EXPECT_EQ(f.JoltAt(-1.0f), reef::Vec3{});
    for (float t = 0.0f; t < f.seconds; t += 0.01f) {
        const reef::Vec3 j = f.JoltAt(t);
        EXPECT_LE(std::abs(j.x), f.jolt * (1.0f - t / f.seconds) + 1e-6f) << t;
    }
}

}  // namespace
}  // namespace tidekeep
