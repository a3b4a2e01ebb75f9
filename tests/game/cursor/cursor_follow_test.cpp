// CursorFollow: catching fire in a fire source (the half second, the mana, the sound once, the picture,
// the trail and the flame), the fuel held in the source and burnt by time and speed outside it, the
// walls and their spacing and cost, the flick and its lock-out, lighting bombs, the six pictures, the
// lists of what is under the cursor, a card being placed, and a frame without time.
#include "game/cursor/cursor_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/units/move_character.h"
#include "tests/game/cursor/cursor_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

constexpr Vec2 kSource{-3.0f, 2.0f};

class CursorFollowTest : public CursorFixture {
  protected:
    /// A group the pointer can carry: a circle with a MoveCharacter.
    MoveCharacter& MakeGroup(Vec2 at, bool friendly) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Group");
        obj.transform().SetPosition({at.x, at.y, 0});
        obj.Add<reef::CircleCollider2D>().SetRadius(0.5f);
        MoveCharacter& mover = obj.Add<MoveCharacter>();
        mover._isFriendly = friendly;
        return mover;
    }
    /// Catches fire in a source at kSource, then takes the source away: the cursor burns free where it
    /// stands, with the fuel it caught fire with.
    void BurnFree() {
        reef::GameObject& source = MakeFireSource(kSource);
        CatchFireIn(source);
        h.Step(1);                    // the fuel is held at 1 in the source
        source.SetActiveFlag(false);  // the contact ends at once: the cursor has left the source
        ASSERT_TRUE(cursor->_canIgnite);
    }
};

// --- catching fire -----------------------------------------------------------------------------------

struct IgnitionCase {
    const char* name;
    int32_t mana;
    int framesInSource;  // frames after the one in which the contact began, before the pointer leaves
    int fireFrame;       // the frame (counted the same way) in which the cursor catches fire; -1 for never
};

class Ignition : public CursorFollowTest, public ::testing::WithParamInterface<IgnitionCase> {};

// The clock starts when the cursor enters the source; half a second later (30 frames), with mana, it
// burns. Leaving earlier, or holding no mana, it never does. The cursor leaves a source in the physics
// step after the frame that moves it out, so a pointer that leaves in the frame of the ignition is late.
TEST_P(Ignition, TakesHalfASecondInASourceWithMana) {
    const IgnitionCase& c = GetParam();
    MakeFireSource(kSource);
    gm().mana = c.mana;
    PointAt(kSource);
    h.Step(1);  // the cursor moves in
    h.Step(1);  // the contact begins
    ASSERT_TRUE(cursor->_inFire);
    int fireFrame = -1;
    for (int f = 1; f <= c.framesInSource + 60; ++f) {
        if (f == c.framesInSource + 1) PointAt(kSource + Vec2{4, 0});
        h.Step(1);
        if (cursor->CursorOnFire() && fireFrame < 0) fireFrame = f;
    }
    EXPECT_EQ(fireFrame, c.fireFrame);
    EXPECT_EQ(cursor->CursorOnFire(), c.fireFrame > 0);
    EXPECT_EQ(Played("ignite"), c.fireFrame > 0 ? 1 : 0);
    EXPECT_FALSE(cursor->_inFire);
    EXPECT_TRUE(cursor->_canIgnite) << "leaving the source allows the next ignition";
}

INSTANTIATE_TEST_SUITE_P(CursorFollow, Ignition,
                         ::testing::Values(IgnitionCase{"FourTenthsOfASecondGiveNoFire", 1, 24, -1},
                                           IgnitionCase{"LeavingJustBeforeHalfASecondGivesNoFire", 1, 28, -1},
                                           IgnitionCase{"LeavingInTheFrameOfTheIgnitionIsLate", 1, 29, 30},
                                           IgnitionCase{"HalfASecondWithOneManaGivesFire", 1, 30, 30},
                                           IgnitionCase{"AMinuteWithoutManaGivesNoFire", 0, 3600, -1}),
                         CaseName());

TEST_F(CursorFollowTest, CatchingFireShowsTheBurningPictureAndTheTrailAtOnceAndTheFlameAFrameLater) {
    reef::GameObject& source = MakeFireSource(kSource);
    gm().mana = 1;
    PointAt(kSource);
    h.Step(31);
    EXPECT_FALSE(cursor->CursorOnFire());
    EXPECT_EQ(Picture(), cursor->_ready) << "inside a source";
    h.Step(1);
    ASSERT_TRUE(cursor->CursorOnFire());
    EXPECT_EQ(Played("ignite"), 1);
    EXPECT_EQ(Picture(), cursor->_fire);
    EXPECT_TRUE(TrailShown());
    EXPECT_FALSE(FlameShown()) << "the flame follows the burning of the frame before";
    EXPECT_FLOAT_EQ(cursor->_currentFireValue, 1.0f - 0.1f / 60.0f) << "the ignition frame burns at rest";
    h.Step(1);
    EXPECT_TRUE(FlameShown());
    EXPECT_FLOAT_EQ(cursor->_currentFireValue, 1.0f);
    h.Step(600);
    EXPECT_EQ(Played("ignite"), 1) << "staying in the source does not light it again";
    EXPECT_EQ(gm().mana >= 1, true) << "no mana is spent";
    (void)source;
}

TEST_F(CursorFollowTest, WithoutManaTheClockKeepsItsEntryAndTheManaLightsItAtOnce) {
    MakeFireSource(kSource);
    gm().mana = 0;
    PointAt(kSource);
    h.Step(2 + 120);
    EXPECT_FALSE(cursor->CursorOnFire());
    gm().mana = 1;
    h.Step(1);
    EXPECT_TRUE(cursor->CursorOnFire());
    EXPECT_EQ(Played("ignite"), 1);
}

TEST_F(CursorFollowTest, ReenteringASourceWhileBurningFreeCatchesFireAgainAfterHalfASecond) {
    reef::GameObject& source = MakeFireSource(kSource);
    CatchFireIn(source);
    PointAt(kSource + Vec2{3, 0});
    h.Step(120);
    ASSERT_TRUE(cursor->CursorOnFire());
    ASSERT_LT(cursor->_currentFireValue, 0.98f);
    PointAt(kSource);
    h.Step(2 + 29);
    EXPECT_EQ(Played("ignite"), 1);
    h.Step(1);
    EXPECT_EQ(Played("ignite"), 2);
    h.Step(1);
    EXPECT_FLOAT_EQ(cursor->_currentFireValue, 1.0f);
}

// --- the fuel ----------------------------------------------------------------------------------------

TEST_F(CursorFollowTest, InTheSourceTheFuelIsHeldAtOneWhateverTheButtonDoes) {
    reef::GameObject& source = MakeFireSource(kSource, 1.5f);
    CatchFireIn(source);
    h.Step(1);
    const int wallsBefore = Walls();
    PressAt(kSource);
    for (int f = 0; f < 120; ++f) {
        PointAt(kSource + Vec2{(f % 2 == 0) ? 0.6f : -0.6f, 0});
        h.Step(1);
        // A wall laid here takes its cost after the fuel was held for the frame; the next frame holds
        // it again.
        EXPECT_TRUE(cursor->_currentFireValue == 1.0f || std::fabs(cursor->_currentFireValue - 0.98f) < 1e-6f)
            << "frame " << f << ": " << cursor->_currentFireValue;
    }
    EXPECT_GT(Walls(), wallsBefore + 50);
    ReleaseAt(kSource);
    h.Step(2);
    EXPECT_FLOAT_EQ(cursor->_currentFireValue, 1.0f);
}

struct BurnCase {
    const char* name;
    float speed;       // world units per second, from the second frame after leaving the source
    int framesToCold;  // frames after leaving until the fuel is 0
};

class FuelBurn : public CursorFollowTest, public ::testing::WithParamInterface<BurnCase> {};

// Out of the source a full charge lasts 10 s at rest and 2 s at 60 world units per second or more. The
// speed of a frame is measured from where the cursor stood at its start, so the first frame after
// leaving (the cursor still where it caught fire) burns at rest.
TEST_P(FuelBurn, FullChargeLastsTenSecondsAtRestAndTwoAtSixtyUnitsASecond) {
    const BurnCase& c = GetParam();
    BurnFree();
    const Vec2 at = cursor->transform().position().xy();
    const float step = c.speed / 60.0f;
    int cold = -1;
    for (int f = 1; f <= 700 && cold < 0; ++f) {
        PointAt(at + Vec2{(f % 2 == 1) ? step : 0.0f, 0});
        h.Step(1);
        if (!cursor->CursorOnFire()) cold = f;
    }
    EXPECT_EQ(cold, c.framesToCold);
    EXPECT_EQ(cursor->_currentFireValue, 0.0f);
    EXPECT_EQ(Picture(), cursor->_idle);
    EXPECT_FALSE(TrailShown());
    EXPECT_FALSE(FlameShown());
}

INSTANTIATE_TEST_SUITE_P(CursorFollow, FuelBurn,
                         ::testing::Values(BurnCase{"AtRest", 0.0f, 600},
                                           BurnCase{"AtThirtyUnitsASecond", 30.0f, 201},
                                           BurnCase{"AtSixtyUnitsASecond", 60.0f, 121},
                                           BurnCase{"FasterBurnsNoFaster", 120.0f, 121}),
                         CaseName());

// --- fire walls --------------------------------------------------------------------------------------

TEST_F(CursorFollowTest, HeldWhileBurningItLaysWallsHalfAUnitApartAtTwoHundredthsOfFuelEach) {
    BurnFree();
    const Vec2 start =
        cursor->transform().position().xy();  // 3.6 units from the origin, the first wall's base
    constexpr float kStep = 0.03f;            // 1.8 units a second: a wall every 17 frames
    std::vector<int> wallFrames;
    std::vector<float> drops;
    float before = cursor->_currentFireValue;
    PressAt(start);
    for (int f = 1; f <= 102; ++f) {
        if (f > 1) PointAt(start + Vec2{kStep * static_cast<float>(f - 1), 0});
        const int walls = Walls();
        h.Step(1);
        if (Walls() > walls) wallFrames.push_back(f);
        EXPECT_LE(Walls() - walls, 1) << "one wall a frame at most";
        drops.push_back(before - cursor->_currentFireValue);
        before = cursor->_currentFireValue;
    }
    EXPECT_EQ(wallFrames, (std::vector<int>{1, 18, 35, 52, 69, 86}));
    // A wall frame burns what the frames around it burn, and 0.02 more.
    for (int f : wallFrames)
        if (f > 2) {
            EXPECT_NEAR(drops[f - 1] - drops[f - 2], 0.02f, 1e-5f) << "frame " << f;
        }
    // The walls stand where the cursor was, 0.51 apart (the first 17-frame step past 0.5).
    std::vector<FireWall*> walls = h.world().FindAll<FireWall>();
    ASSERT_EQ(walls.size(), 6u);
    EXPECT_NEAR(walls[0]->transform().position().x, start.x, 1e-4f);
    for (size_t i = 1; i < walls.size(); ++i)
        EXPECT_NEAR(
            Vec2::Distance(walls[i]->transform().position().xy(), walls[i - 1]->transform().position().xy()),
            0.51f, 1e-4f);
    EXPECT_EQ(walls[0]->transform().parent(), &fireManager->transform()) << "the fire manager's children";

    // Holding still lays no more walls.
    h.Step(60);
    EXPECT_EQ(Walls(), 6);
}

TEST_F(CursorFollowTest, ColdTheButtonLaysNoWalls) {
    PressAt({2, 2});
    for (int f = 0; f < 60; ++f) {
        PointAt({2.0f + 0.1f * static_cast<float>(f), 2});
        h.Step(1);
    }
    EXPECT_EQ(Walls(), 0);
    EXPECT_FALSE(FlameShown());
}

// --- the flick -------------------------------------------------------------------------------------

TEST_F(CursorFollowTest, APressOverTwoFlickablesWhileColdThrowsEachToItsOwnLandingPoint) {
    const Vec2 c{2.0f, -1.0f};
    UnitBehaviour& a = MakeUnit("FishA", c + Vec2{0.5f, 0.3f}, true);
    UnitBehaviour& b = MakeUnit("FishB", c + Vec2{-0.5f, -0.3f}, true);
    PointAt(c);
    h.Step(2);
    ASSERT_EQ(cursor->_flickables.size(), 2u);
    EXPECT_EQ(Picture(), cursor->_flickReady);
    PressAt(c);
    h.Step(1);
    EXPECT_EQ(a.state(), UnitBehaviour::State::Flying);
    EXPECT_EQ(b.state(), UnitBehaviour::State::Flying);
    EXPECT_EQ(Picture(), cursor->_flick);
    EXPECT_DOUBLE_EQ(cursor->_flickLockedUntil, h.engine().time().Now() + 0.3f);

    // The crowd keeps its shape, twice as wide, four units left and four up; each lands within a unit of
    // its own point and dies there (the jump lasts _flickSpeed seconds).
    h.Step(60 * 7 + 2);
    EXPECT_EQ(Count("FishA") + Count("FishB"), 0);
    std::vector<Vec3> landed;
    h.world().ForEachObject([&](reef::GameObject& g) {
        if (g.name() == "DeathFx") landed.push_back(g.transform().position());
    });
    ASSERT_EQ(landed.size(), 2u);
    const Vec2 base{c.x - 4.0f, c.y + 4.0f};
    for (Vec2 expected : {base + Vec2{1.0f, 0.6f}, base + Vec2{-1.0f, -0.6f}}) {
        int near = 0;
        for (Vec3 p : landed) near += Vec2::Distance(p.xy(), expected) <= 1.0f + 1e-4f ? 1 : 0;
        EXPECT_EQ(near, 1) << "one landing by (" << expected.x << ", " << expected.y << ")";
    }
    for (Vec3 p : landed) EXPECT_NEAR(p.z, 0.0f, 1e-5f) << "2c.z + (p.z - c.z) * 2 with c.z = -1, p.z = 0";
    EXPECT_EQ(Kills(), 2);
}

struct LockCase {
    const char* name;
    int framesAfterFlick;
    bool flicked;
};

class FlickLock : public CursorFollowTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(FlickLock, NoFlickForThreeTenthsOfASecondAfterOne) {
    const LockCase& c = GetParam();
    const Vec2 at{1.0f, 1.0f};
    MakeUnit("First", at, true);
    PointAt(at);
    h.Step(2);
    PressAt(at);
    h.Step(1);
    UnitBehaviour& next = MakeUnit("Next", at, true);
    ReleaseAt(at);
    h.Step(c.framesAfterFlick - 1);
    EXPECT_EQ(Picture(), cursor->_flick) << "locked out";
    PressAt(at);
    h.Step(1);
    EXPECT_EQ(next.state() == UnitBehaviour::State::Flying, c.flicked);
}

INSTANTIATE_TEST_SUITE_P(CursorFollow, FlickLock,
                         ::testing::Values(LockCase{"TenFramesLater", 10, false},
                                           LockCase{"SeventeenFramesLater", 17, false},
                                           LockCase{"EighteenFramesLater", 18, true}),
                         CaseName());

TEST_F(CursorFollowTest, ABurningCursorFlicksNothing) {
    BurnFree();
    const Vec2 at = cursor->transform().position().xy();
    UnitBehaviour& fish = MakeUnit("Fish", at, true);
    h.Step(1);
    PressAt(at);
    h.Step(1);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Active);
    EXPECT_EQ(Picture(), cursor->_fire) << "burning outranks a flickable";
}

// --- bombs -----------------------------------------------------------------------------------------

TEST_F(CursorFollowTest, AColdPressLeavesABombAloneAndFlicksWhatIsFlickable) {
    const Vec2 at{1.0f, -2.0f};
    Bomb& bomb = MakeBomb(at);
    UnitBehaviour& fish = MakeUnit("Fish", at + Vec2{0.2f, 0}, true);
    PointAt(at);
    h.Step(2);
    ASSERT_EQ(cursor->_bombs.size(), 1u);
    PressAt(at);
    h.Step(1);
    EXPECT_FALSE(bomb._isLit);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Flying);
    EXPECT_EQ(Played("fuse"), 0);
}

TEST_F(CursorFollowTest, ABurningPressLightsEveryBombUnderItOnceWithOneFuseSoundEach) {
    BurnFree();
    const Vec2 at{1.0f, -2.0f};
    Bomb& one = MakeBomb(at);
    Bomb& two = MakeBomb(at + Vec2{0.3f, 0});
    Bomb& away = MakeBomb(at + Vec2{3, 0});
    PointAt(at);
    h.Step(2);
    PressAt(at);
    h.Step(1);
    EXPECT_TRUE(one._isLit);
    EXPECT_TRUE(two._isLit);
    EXPECT_FALSE(away._isLit);
    EXPECT_EQ(Played("fuse"), 2);
    ReleaseAt(at);
    h.Step(1);
    PressAt(at);
    h.Step(1);
    EXPECT_EQ(Played("fuse"), 2) << "a lit bomb is not lit again";
}

// --- a card being placed -------------------------------------------------------------------------

TEST_F(CursorFollowTest, WhileACardIsPlacedThePictureStaysAndThePowersStillWork) {
    // A card being dragged: its ghost is up (a click placement would end at the first press on the
    // field, dropping its group there).
    const reef::Sprite* unitPicture = &h.engine().render().sprites().Get("unit_on_the_cursor");
    gm().isPlacingCharacter = true;
    gm().DragSprite->owner().SetActiveFlag(true);
    cursor->_renderer->SetSprite(unitPicture);

    // Cold: a flick.
    const Vec2 fishAt{3.0f, -3.0f};
    UnitBehaviour& fish = MakeUnit("Fish", fishAt, true);
    PointAt(fishAt);
    h.Step(2);
    PressAt(fishAt);
    h.Step(1);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Flying);
    EXPECT_EQ(Picture(), unitPicture);
    ReleaseAt(fishAt);
    h.Step(1);

    // Fire, walls and a bomb (lit by the cursor's press, away from the walls).
    BurnFree();
    EXPECT_EQ(Picture(), unitPicture);
    const Vec2 strokeAt{-1.0f, 3.0f};
    PressAt(strokeAt);
    h.Step(1);
    EXPECT_EQ(Walls(), 1);
    ReleaseAt(strokeAt);
    h.Step(1);
    const Vec2 bombAt{-1.0f, -3.0f};
    Bomb& bomb = MakeBomb(bombAt);
    PointAt(bombAt);
    h.Step(2);
    ASSERT_FALSE(bomb._isLit);
    PressAt(bombAt);
    h.Step(1);
    EXPECT_TRUE(bomb._isLit);
    EXPECT_EQ(Picture(), unitPicture);
    EXPECT_FALSE(TrailShown()) << "only the burning picture shows the trail";
}

// --- the pictures ------------------------------------------------------------------------------------

class Pictures;

struct PictureCase {
    const char* name;
    std::function<void(Pictures&, Vec2)> arrange;  // puts things under the cursor at the point
    int picture;                                   // index into `sprites`
    bool trail;
};

class Pictures : public CursorFollowTest, public ::testing::WithParamInterface<PictureCase> {
  public:
    using CursorFollowTest::BurnFree;
    using CursorFollowTest::h;
    using CursorFollowTest::MakeFireSource;
    using CursorFollowTest::MakeGroup;
    using CursorFollowTest::MakeUnit;
    using CursorFollowTest::PointAt;
    using CursorFollowTest::PressAt;
};

TEST_P(Pictures, TheFirstMatchingRuleChoosesThePicture) {
    const PictureCase& c = GetParam();
    const Vec2 at{4.0f, 1.0f};
    PointAt(at);
    h.Step(1);
    c.arrange(*this, at);
    h.Step(2);
    EXPECT_EQ(Picture(), sprites[static_cast<size_t>(c.picture)]);
    EXPECT_EQ(TrailShown(), c.trail);
}

enum PictureIndex { kIdle, kFire, kFlick, kReady, kHold, kFlickReady };

INSTANTIATE_TEST_SUITE_P(
    CursorFollow, Pictures,
    ::testing::Values(
        PictureCase{"NothingUnderItIsIdle", [](Pictures&, Vec2) {}, kIdle, false},
        PictureCase{"InAFireSourceIsReady", [](Pictures& test, Vec2 at) { test.MakeFireSource(at); }, kReady,
                    false},
        PictureCase{"OverAFriendlyGroupIsReady", [](Pictures& test, Vec2 at) { test.MakeGroup(at, true); },
                    kReady, false},
        PictureCase{"OverAnUnfriendlyGroupIsIdle", [](Pictures& test, Vec2 at) { test.MakeGroup(at, false); },
                    kIdle, false},
        PictureCase{"OverAFlickableIsFlickReady",
                    [](Pictures& test, Vec2 at) { test.MakeUnit("Fish", at, true); }, kFlickReady, false},
        PictureCase{"AFlickableOutranksAFireSource",
                    [](Pictures& test, Vec2 at) {
                        test.MakeFireSource(at);
                        test.MakeUnit("Fish", at, true);
                    },
                    kFlickReady, false},
        PictureCase{"CarryingAUnitIsHoldOverAFlickableToo",
                    [](Pictures& test, Vec2 at) {
                        test.MakeUnit("Fish", at, true);
                        MoveCharacter::MovingAUnit = true;
                    },
                    kHold, false},
        PictureCase{"JustAfterAFlickIsFlickEvenWhileCarrying",
                    [](Pictures& test, Vec2 at) {
                        test.MakeUnit("Fish", at, true);
                        test.h.Step(1);
                        test.PressAt(at);
                        test.h.Step(1);
                        MoveCharacter::MovingAUnit = true;
                    },
                    kFlick, false},
        PictureCase{"BurningIsFireWithTheTrail", [](Pictures& test, Vec2) { test.BurnFree(); }, kFire, true}),
    CaseName());

// --- what is under the cursor ----------------------------------------------------------------------

TEST_F(CursorFollowTest, FriendlinessIsTestedOnEntryOnlyAndAnExitRemovesOneEntry) {
    const Vec2 at{-2.0f, -2.0f};
    MoveCharacter& friendly = MakeGroup(at, true);
    MakeGroup(at, false);
    PointAt(at);
    h.Step(2);
    ASSERT_EQ(cursor->_interactions.size(), 1u) << "the unfriendly group is not kept";
    EXPECT_EQ(cursor->_interactions[0].Get(), &friendly);
    friendly._isFriendly = false;
    PointAt(at + Vec2{5, 0});
    h.Step(2);
    EXPECT_TRUE(cursor->_interactions.empty()) << "the exit does not ask";
}

TEST_F(CursorFollowTest, AUnitThatDiesUnderTheCursorLeavesItsList) {
    const Vec2 at{-2.0f, -2.0f};
    UnitBehaviour& fish = MakeUnit("Fish", at, true);
    Bomb& bomb = MakeBomb(at);
    PointAt(at);
    h.Step(2);
    ASSERT_EQ(cursor->_flickables.size(), 1u);
    fish.TakeDamage(100.0f);
    h.engine().Destroy(bomb.owner());
    h.Step(1);
    EXPECT_TRUE(cursor->_flickables.empty());
    EXPECT_TRUE(cursor->_bombs.empty());
    h.Step(1);
    EXPECT_EQ(Picture(), cursor->_idle);
}

// --- the system pointer ------------------------------------------------------------------------------

TEST_F(CursorFollowTest, TheSystemPointerHidesOverTheBattleAndShowsOverMenusAndDialogs) {
    h.Step(1);
    EXPECT_FALSE(h.engine().app().SystemPointerVisible());
    EXPECT_TRUE(cursor->_renderer->enabled());

    reef::Canvas& dialog = reef::CreateCanvas(h.world(), "Dialog", 10);
    reef::RectTransform& panel = reef::CreateUiObject(dialog.transform(), "Panel");
    panel.SetAnchors({0, 0}, {1, 1});
    panel.owner().Add<reef::Image>();
    PointAt({0, 0});
    h.Step(1);
    EXPECT_TRUE(h.engine().app().SystemPointerVisible());
    EXPECT_FALSE(cursor->_renderer->enabled()) << "one pointer at a time";

    dialog.owner().SetActiveFlag(false);
    h.Step(1);
    EXPECT_FALSE(h.engine().app().SystemPointerVisible());
    EXPECT_TRUE(cursor->_renderer->enabled());

    h.engine().Destroy(cursor->owner());
    h.Step(1);
    EXPECT_TRUE(h.engine().app().SystemPointerVisible()) << "without the cursor the pointer comes back";
}

// A press over a dialog (or a card) is the control's: nothing on the field behind it is flicked, lit or
// set alight.
TEST_F(CursorFollowTest, TheButtonOverMenusAndDialogsLeavesTheFieldAlone) {
    const Vec2 at{2.0f, 1.0f};
    UnitBehaviour& fish = MakeUnit("Fish", at, true);
    Bomb& bomb = MakeBomb(at + Vec2{0.2f, 0});
    reef::Canvas& dialog = reef::CreateCanvas(h.world(), "Dialog", 10);
    reef::RectTransform& panel = reef::CreateUiObject(dialog.transform(), "Panel");
    panel.SetAnchors({0, 0}, {1, 1});
    panel.owner().Add<reef::Image>();
    PointAt(at);
    h.Step(2);
    PressAt(at);
    h.Step(1);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Active) << "cold: no flick";
    ReleaseAt(at);
    h.Step(1);

    dialog.owner().SetActiveFlag(false);
    BurnFree();
    dialog.owner().SetActiveFlag(true);
    PointAt(at);
    h.Step(2);
    PressAt(at);
    for (int f = 0; f < 20; ++f) {
        PointAt(at + Vec2{0.1f * static_cast<float>(f), 0});
        h.Step(1);
    }
    EXPECT_FALSE(bomb._isLit) << "burning: no bomb lit";
    EXPECT_EQ(Walls(), 0) << "and no walls";
}

// A tap on a touch screen: the finger comes down somewhere new, in one frame with the pointer's move.
// The cursor learns what is under it at the next physics step, and the press acts then.
TEST_F(CursorFollowTest, ATapActsOnWhatLiesUnderTheFingerAFrameLater) {
    const Vec2 fishAt{3.0f, 2.0f};
    UnitBehaviour& fish = MakeUnit("Fish", fishAt, true);
    PointAt({-3, -2});
    h.Step(2);
    PressAt(fishAt);
    h.Step(1);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Active);
    EXPECT_TRUE(cursor->_flickables.empty()) << "not yet touching";
    ReleaseAt(fishAt);
    h.Step(1);
    EXPECT_EQ(fish.state(), UnitBehaviour::State::Flying) << "the tap's press, a frame later";

    BurnFree();
    const Vec2 bombAt{-4.0f, -3.0f};
    Bomb& bomb = MakeBomb(bombAt);
    h.Step(1);
    PressAt(bombAt);
    h.Step(1);
    EXPECT_FALSE(bomb._isLit);
    h.Step(1);
    EXPECT_TRUE(bomb._isLit);
    EXPECT_EQ(Played("fuse"), 1);
}

// --- a frame without time ----------------------------------------------------------------------------

// After a loss the battle freezes (time scale 0): the speed of such a frame would be 0 / 0. The fuel and
// the base of the speed measurement wait; the cursor still follows the pointer.
TEST_F(CursorFollowTest, AFrozenFrameKeepsTheFuelAndTheSpeedBase) {
    BurnFree();
    LoseTheBattle();
    ASSERT_EQ(h.engine().time().Scale(), 0.0f);
    ASSERT_TRUE(cursor->CursorOnFire());
    const float fuel = cursor->_currentFireValue;
    const Vec3 base = cursor->_previousCursorPos;
    for (int f = 0; f < 60; ++f) {
        const Vec2 to{-5.0f + 0.2f * static_cast<float>(f), 1.0f};
        PointAt(to);
        h.Step(1);
        EXPECT_EQ(cursor->_currentFireValue, fuel);
        EXPECT_EQ(cursor->_previousCursorPos, base);
        EXPECT_NEAR(cursor->transform().position().x, to.x, 1e-4f) << "it follows the pointer";
        EXPECT_TRUE(cursor->CursorOnFire());
        EXPECT_TRUE(FlameShown());
    }
}

}  // namespace
}  // namespace tidekeep::testing
