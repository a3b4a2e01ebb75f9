// MoveCharacter: picking a group up with the pointer, carrying it at the gold charge, dropping it, and
// the ring's looks.
#include "game/units/move_character.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/units/patrol_two.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::InputEvent;
using reef::Vec2;
using reef::Vec3;

// Drives a group through its whole carry by queueing pointer events, stepping frames and reading
// back the group's state, the player's gold and the ring's sprite. Positions are given in world
// units and turned into screen positions before they enter the input queue, so nothing happens
// until the next step. Tests that press step one frame first, then check the frame that handles
// the press. The carried flag is static, so it is checked beside the group's own selection flag.
class MoveCharacterTest : public UnitsFixture {
  protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        gm().goldWarning = Marker("GoldWarning");
        // Half a second is 30 frames at 60 a second; the gold figures of the carry cases are
        // worked out from this interval.
        gm().startTimeBtwRessourceDecrease = 0.5f;
        idle = &h.engine().render().sprites().Get("ring_idle");
        hover = &h.engine().render().sprites().Get("ring_hover");
    }
    // Builds a group with its ring as a child object. It hands over the idle and hover sprites as
    // they are at that moment, so it has to run after SetUp has looked them up.
    MoveCharacter& MakeGroup(Vec2 at) {
        reef::GameObject& obj = h.engine().CreateObject("Group");
        obj.transform().SetPosition({at.x, at.y, 0});
        reef::GameObject& ring = h.engine().CreateObject("Ring", &obj.transform());
        auto& sr = ring.Add<reef::SpriteRenderer>();
        obj.Add<reef::CircleCollider2D>().SetRadius(0.6f);
        MoveCharacter& mover = obj.Add<MoveCharacter>();
        mover._isFriendly = true;
        mover._circleSprite = &sr;
        // The order matters: idle is first and hover second, and the ring tests tell the two apart
        // by pointer.
        mover._sprites = {idle, hover};
        return mover;
    }
    // Input events carry screen positions, so the main camera converts the world point on the z =
    // 0 plane.
    Vec2 Screen(Vec2 world) {
        const Vec3 s = h.engine().render().mainCamera()->WorldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The move is queued ahead of the button, so the pointer is already over the spot when the
    // press is handled. Both wait in the queue until the caller steps a frame.
    void Press(Vec2 world) {
        h.engine().input().Push(InputEvent::PointerMove(Screen(world)));
        h.engine().input().Push(InputEvent::PointerDown(Screen(world)));
    }
    const reef::Sprite* Ring(MoveCharacter& m) { return m._circleSprite->sprite(); }

    const reef::Sprite* idle = nullptr;
    const reef::Sprite* hover = nullptr;
};

TEST_F(MoveCharacterTest, IsAnInteractionThatAnswersItsFriendliness) {
    MoveCharacter& m = MakeGroup({1, -1});
    IInteraction* i = m.owner().Get<IInteraction>();
    // Looking the component up by its interface must give the very same object, not merely one of
    // the right type.
    ASSERT_EQ(i, &m);
    EXPECT_TRUE(i->IsFriendly());
    // The answer has to follow the field at the time of the call, so a changed group answers
    // differently at once.
    m._isFriendly = false;
    EXPECT_FALSE(i->IsFriendly());
}

struct CarryCase {
    const char* name;
    int32_t gold;
    bool pickedUp;
    int32_t goldAfterFirstFrame;
    int32_t goldAfterCarrying;  // after 66 frames (1.1 s) of carrying
};

class Carry : public MoveCharacterTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(Carry, CarryingChargesOneGoldAtOnceAndEveryHalfSecondButKeeps25) {
    const CarryCase& c = GetParam();
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    // Set after the first frame and just before the press, so the pickup frame starts from exactly
    // the case's amount.
    gm().gold = c.gold;
    Press({1, -1});
    h.Step(1);
    EXPECT_EQ(m.isSelected, c.pickedUp);
    EXPECT_EQ(MoveCharacter::MovingAUnit, c.pickedUp);
    EXPECT_EQ(gm().gold, c.goldAfterFirstFrame);
    // The warning appears exactly when the pickup is refused.
    EXPECT_EQ(Count("GoldWarning"), c.pickedUp ? 0 : 1);
    // With the pickup frame this makes 66 frames. Thirty gold pays at 0, 0.5 and 1.0 seconds, so
    // 30 becomes 29, 28 and 27; the next charge would fall at 1.5 seconds.
    h.Step(65);
    EXPECT_EQ(gm().gold, c.goldAfterCarrying);
}

// The cases sit around the floor of 25: 26 pays once and then stops, 25 is carried without paying,
// and 0 is not picked up.
INSTANTIATE_TEST_SUITE_P(MoveCharacter, Carry,
                         ::testing::Values(CarryCase{"ThirtyGold", 30, true, 29, 27},
                                           CarryCase{"TwentySixGold", 26, true, 25, 25},
                                           CarryCase{"TwentyFiveGold", 25, true, 25, 25},
                                           CarryCase{"NoGoldShowsTheWarning", 0, false, 0, 0}),
                         CaseName());

TEST_F(MoveCharacterTest, CarriedGroupFollowsThePointerAndIsDroppedOnRelease) {
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    Press({1, -1});
    h.Step(1);
    ASSERT_TRUE(m.isSelected);
    h.engine().input().Push(InputEvent::PointerMove(Screen({3, 2})));
    h.Step(1);
    EXPECT_NEAR(m.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(m.transform().position().y, 2.0f, 1e-3f);
    // Only x and y follow the pointer; the depth stays as it was.
    EXPECT_FLOAT_EQ(m.transform().position().z, 0.0f);
    h.engine().input().Push(InputEvent::PointerUp(Screen({3, 2})));
    h.Step(1);
    EXPECT_FALSE(m.isSelected);
    EXPECT_FALSE(MoveCharacter::MovingAUnit);
    // The pointer still rests on the group after the release, so the ring goes to hover and not to
    // idle.
    EXPECT_EQ(Ring(m), hover) << "just dropped";
    // With the button up, a moving pointer must no longer pull the group along.
    h.engine().input().Push(InputEvent::PointerMove(Screen({-2, -3})));
    h.Step(5);
    EXPECT_NEAR(m.transform().position().x, 3.0f, 1e-3f) << "dropped groups stay";
}

TEST_F(MoveCharacterTest, AGroupThatIsGoneWhileCarriedIsCarriedNoMore) {
    // Its last unit died in the pointer's grip: nothing is carried any more, and the cursor may say so.
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    Press({1, -1});
    h.Step(1);
    ASSERT_TRUE(MoveCharacter::MovingAUnit);
    // The flag is static and outlives the group, so the removal itself has to clear it. The
    // reference is not used after this line.
    h.engine().Destroy(m.owner());
    h.Step(1);
    EXPECT_FALSE(MoveCharacter::MovingAUnit);
    // The release arrives with no group left to drop, and must leave the flag cleared.
    h.engine().input().Push(InputEvent::PointerUp(Screen({1, -1})));
    h.Step(1);
    EXPECT_FALSE(MoveCharacter::MovingAUnit);
}

TEST_F(MoveCharacterTest, CarriedGroupStopsWhenTheGoldRunsOut) {
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    Press({1, -1});
    h.Step(1);
    // Gold is forced below zero in mid-carry. The next frame has to bring it back to 0 and ignore
    // the pointer's move to (3, 2), while the group stays selected because the button is still
    // down.
    gm().gold = -3;
    h.engine().input().Push(InputEvent::PointerMove(Screen({3, 2})));
    h.Step(1);
    EXPECT_EQ(gm().gold, 0);
    EXPECT_NEAR(m.transform().position().x, 1.0f, 1e-3f);
    EXPECT_TRUE(m.isSelected);
}

// The press that would pick the group up drops the card being placed by click instead: it pays the
// card's price and no carrying charge.
TEST_F(MoveCharacterTest, NothingIsPickedUpWhileACardIsBeingPlaced) {
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    gm().PlaceCharacter(0);
    ASSERT_TRUE(gm().isPlacingCharacter);
    // Read after placing has begun, so the difference below covers only what the press and the
    // frames after it cost.
    const int32_t gold = gm().gold;
    Press({1, -1});
    h.Step(3);
    EXPECT_FALSE(m.isSelected);
    // The exact price leaves no room for a carrying charge of even one gold.
    EXPECT_EQ(gm().gold, gold - gm().GameUnits[0].GoldCost);
    EXPECT_EQ(Count("GoldWarning"), 0);
}

TEST_F(MoveCharacterTest, RingShowsHoverWhileThePointerIsOverAnIdleGroup) {
    MoveCharacter& m = MakeGroup({1, -1});
    h.Step(1);
    EXPECT_EQ(Ring(m), idle);
    h.engine().input().Push(InputEvent::PointerMove(Screen({1, -1})));
    h.Step(1);
    EXPECT_EQ(Ring(m), hover);
    h.engine().input().Push(InputEvent::PointerMove(Screen({5, 3})));
    h.Step(1);
    EXPECT_EQ(Ring(m), idle);
}

TEST_F(MoveCharacterTest, DroppedPrincessGroupPicksANewWanderPoint) {
    MoveCharacter& m = MakeGroup({1, -1});
    m.isPrincess = true;
    PatrolTwo& wander = m.owner().Add<PatrolTwo>();
    // At speed 0 the group does not walk to its goal, which leaves the drop as the reason for a
    // new point.
    wander.speed = 0.0f;
    wander.minX = -3.0f;
    wander.maxX = 3.0f;
    wander.minY = -3.0f;
    wander.maxY = 3.0f;
    h.Step(1);
    const Vec2 before = wander.TargetPos();
    Press({1, -1});
    h.Step(1);
    h.engine().input().Push(InputEvent::PointerUp(Screen({1, -1})));
    h.Step(1);
    EXPECT_NE(wander.TargetPos(), before);
}

}  // namespace
}  // namespace tidekeep::testing
