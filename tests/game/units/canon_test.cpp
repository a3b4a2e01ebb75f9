// Canon: the target in its first frame and the shot in its second, the interval between shots, the
// muzzle flash and the camera's shake, bullets the way the barrel points, a barrel that eases and never
// snaps, a new target after every shot and after the target's death, waiting with no enemy about, a
// list of enemies that keeps no room for a crowd that has gone, and one list shared by the cannons whose
// searches found the same enemies.
#include "game/units/canon.h"

#include <gtest/gtest.h>

#include "engine/core/require.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "tests/game/units/cannon_kit.h"
#include "tests/game/units/case_name.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {
namespace {

using reef::Vec2;
using reef::Vec3;

class CanonTest : public UnitsFixture {
  protected:
    Canon& MakeCanon(Vec2 at, float interval, float turnSpeed = 5.0f) {
        reef::Ref<reef::GameObject> obj =
            h.engine().Instantiate(TestCanon(interval, turnSpeed), {at.x, at.y, 0});
        return *obj->Get<Canon>();
    }
    /// An object tagged "Enemy" (a target; no collider).
    reef::GameObject& MakeTarget(const std::string& name, Vec2 at) {
        reef::GameObject& obj = h.engine().CreateObject(name);
        obj.SetTag("Enemy");
        obj.transform().SetPosition({at.x, at.y, 0});
        return obj;
    }
    int Bullets() { return static_cast<int>(h.world().FindAll<Bullet>().size()); }
    float BarrelAngle(Canon& c) { return c.turningPart->rotation().ZAngle(); }
    bool CameraShakes() { return refs.camera->Get<reef::CameraShake>()->shaking(); }
};

TEST_F(CanonTest, ANewCannonTargetsInItsFirstFrameAndFiresInItsSecond) {
    reef::GameObject& fish = MakeTarget("Fish", {4, 0});
    Canon& canon = MakeCanon({0, 0}, 2.0f);
    h.Step(1);
    EXPECT_EQ(canon.target.Get(), &fish);
    EXPECT_EQ(canon.enemies.size(), 1u);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_FLOAT_EQ(BarrelAngle(canon), 0.0f) << "no turning in the frame of the search";
    h.Step(1);
    EXPECT_EQ(Bullets(), 1);
    EXPECT_EQ(Count("MuzzleFlash"), 1);
    EXPECT_TRUE(CameraShakes());
    EXPECT_DOUBLE_EQ(canon.nextShotTime, h.engine().time().Now() + 2.0f);
    reef::GameObject* flash = h.world().Find("MuzzleFlash");
    EXPECT_EQ(flash->transform().rotation(), reef::Quat::Identity());
    EXPECT_LT(Vec3::Distance(flash->transform().position(), canon.shotPoint->position()), 1e-5f);
}

struct IntervalCase {
    const char* name;
    float interval;
    float attackSpeedModifier;
    int framesBetweenShots;
};

class ShotInterval : public CanonTest, public ::testing::WithParamInterface<IntervalCase> {};

// A shot goes once the game time is strictly past the time of the last one plus the interval; the
// units' attack-speed upgrade is not the cannons'.
TEST_P(ShotInterval, ShotsComeNoSoonerThanTheInterval) {
    const IntervalCase& c = GetParam();
    ConfigNumber::MuQianAttackSpeed = c.attackSpeedModifier;
    MakeTarget("Fish", {4, 1});
    MakeCanon({0, 0}, c.interval);
    std::vector<int> shotFrames;
    for (int f = 1; f <= 4 * c.framesBetweenShots + 2; ++f) {
        h.Step(1);
        if (Count("MuzzleFlash") > static_cast<int>(shotFrames.size())) shotFrames.push_back(f);
    }
    ASSERT_EQ(shotFrames.size(), 5u);
    for (size_t i = 0; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i], 2 + static_cast<int>(i) * c.framesBetweenShots) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(Canon, ShotInterval,
                         ::testing::Values(IntervalCase{"EveryTwoSeconds", 2.0f, 0.0f, 120},
                                           IntervalCase{"EveryHalfSecond", 0.5f, 0.0f, 30},
                                           IntervalCase{"AttackSpeedUpgradeDoesNotApply", 2.0f, 10.0f, 120}),
                         CaseName());

TEST_F(CanonTest, TheBarrelEasesTowardsTheTargetAndNeverSnaps) {
    MakeTarget("Fish", {0, 5});  // straight up: 90 degrees
    Canon& canon = MakeCanon({0, 0}, 100.0f, 6.0f);
    h.Step(1);
    float last = BarrelAngle(canon);
    for (int f = 0; f < 180; ++f) {
        h.Step(1);
        const float a = BarrelAngle(canon);
        if (f < 60) {
            EXPECT_GT(a, last) << "frame " << f;
        }
        EXPECT_GE(a, last) << "frame " << f;
        EXPECT_LE(a, 90.0f + 1e-3f) << "frame " << f;
        if (f == 0) {
            EXPECT_GT(a, 5.0f);
            EXPECT_LT(a, 15.0f) << "a tenth of the way (6 a second, a sixtieth of a second)";
        }
        last = a;
    }
    EXPECT_NEAR(last, 90.0f, 0.01f);
}

TEST_F(CanonTest, BulletsLeaveTheWayTheBarrelPointsAimedOrNot) {
    MakeTarget("Fish", {0, 5});
    Canon& canon = MakeCanon({0, 0}, 0.5f, 6.0f);
    h.Step(2);
    std::vector<Bullet*> bullets = h.world().FindAll<Bullet>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_NEAR(bullets[0]->transform().rotation().ZAngle(), BarrelAngle(canon), 1e-3f);
    EXPECT_LT(BarrelAngle(canon), 15.0f) << "the first shot leaves before the barrel has turned far";
}

TEST_F(CanonTest, EveryShotIsFollowedByAFreshRandomChoice) {
    std::set<reef::GameObject*> fish;
    for (int i = 0; i < 3; ++i)
        fish.insert(&MakeTarget("Fish", {3.0f, -2.0f + 2.0f * static_cast<float>(i)}));
    Canon& canon = MakeCanon({0, 0}, 0.1f);
    std::set<reef::GameObject*> aimedAt;
    for (int f = 0; f < 60 * 6; ++f) {
        h.Step(1);
        if (canon.target) aimedAt.insert(canon.target.Get());
    }
    EXPECT_EQ(aimedAt, fish) << "any enemy on the field, anywhere";
}

// Every cannon keeps the list of its last search: a crowd that has gone must not leave its room behind
// in each of them.
TEST_F(CanonTest, TheListOfEnemiesHoldsRoomForTheLastSearchOnly) {
    std::vector<reef::GameObject*> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(&MakeTarget("Fish", {4.0f, 0.01f * static_cast<float>(i)}));
    Canon& canon = MakeCanon({0, 0}, 0.5f);
    h.Step(1);
    ASSERT_EQ(canon.enemies.size(), 200u);
    for (size_t i = 1; i < crowd.size(); ++i) h.engine().Destroy(*crowd[i]);
    h.Step(1);  // the crowd goes at the end of the frame
    canon.LookForTarget();
    ASSERT_EQ(canon.enemies.size(), 1u);
    EXPECT_EQ(canon.enemies[0].Get(), crowd[0]);
    EXPECT_LE(canon.enemies.capacity(), 16u) << "room for the crowd that has gone";
}

/// The enemies a list holds, in order (null for one that has gone).
std::vector<reef::GameObject*> Listed(const EnemyList& list) {
    std::vector<reef::GameObject*> out;
    for (const EnemyList::Entry& e : list) out.push_back(e.Get());
    return out;
}

// Cannons that find the same enemies hold one list; a search that finds others (one gone, one new, or
// the same in another order) makes a list of its own, and the lists already held keep what their own
// search found.
TEST_F(CanonTest, CannonsThatFindTheSameEnemiesShareOneListAndOthersKeepTheirOwn) {
    reef::GameObject& a = MakeTarget("Fish", {4.0f, 0.0f});
    reef::GameObject& b = MakeTarget("Fish", {4.0f, 1.0f});
    Canon& first = MakeCanon({0, 0}, 100.0f);
    Canon& second = MakeCanon({0, 2}, 100.0f);
    h.Step(1);
    ASSERT_EQ(Listed(first.enemies), (std::vector<reef::GameObject*>{&a, &b}));
    EXPECT_TRUE(first.enemies.SharesWith(second.enemies)) << "the same enemies: one list";

    reef::GameObject& c = MakeTarget("Fish", {4.0f, 2.0f});
    second.LookForTarget();
    EXPECT_EQ(Listed(second.enemies), (std::vector<reef::GameObject*>{&a, &b, &c})) << "a newcomer";
    EXPECT_EQ(Listed(first.enemies), (std::vector<reef::GameObject*>{&a, &b})) << "its own search's";
    EXPECT_FALSE(first.enemies.SharesWith(second.enemies));

    h.engine().Destroy(b);
    h.Step(1);  // b goes at the end of the frame
    reef::GameObject& d = MakeTarget("Fish", {4.0f, 3.0f});
    first.LookForTarget();
    EXPECT_EQ(Listed(first.enemies), (std::vector<reef::GameObject*>{&a, &c, &d})) << "one gone, one new";
    EXPECT_EQ(Listed(second.enemies), (std::vector<reef::GameObject*>{&a, nullptr, &c}))
        << "a list is never changed once made: the one that has gone reads empty";

    Canon& third = MakeCanon({0, 4}, 100.0f);
    h.Step(1);
    EXPECT_TRUE(third.enemies.SharesWith(first.enemies)) << "nothing changed since the last list was made";
}

// A list made like an earlier one takes over the runs of it that the new search holds unchanged, and
// holds exactly what its own search found; the earlier list keeps what it held.
TEST_F(CanonTest, AListMadeLikeAnEarlierOneSharesItsUnchangedRunsAndHoldsItsOwnSearch) {
    std::vector<reef::GameObject*> crowd, others;
    for (int i = 0; i < 100; ++i) crowd.push_back(&h.engine().CreateObject("Fish"));
    for (int i = 0; i < 3; ++i) others.push_back(&h.engine().CreateObject("Newcomer"));
    using Found = std::vector<reef::GameObject*>;
    const auto without = [&](std::initializer_list<size_t> gone) {
        Found out;
        for (size_t i = 0; i < crowd.size(); ++i)
            if (std::find(gone.begin(), gone.end(), i) == gone.end()) out.push_back(crowd[i]);
        return out;
    };
    const auto with = [&](size_t at, reef::GameObject* newcomer) {
        Found out = crowd;
        out.insert(out.begin() + static_cast<ptrdiff_t>(at), newcomer);
        return out;
    };
    const size_t k = EnemyList::kRunLength;
    struct Case {
        const char* name;
        Found found;
        size_t leastShared, mostShared;
    };
    const Case cases[] = {
        {"the same crowd", crowd, 100, 100},
        {"the first gone", without({0}), 99 - 2 * k, 99},
        {"one in the middle gone", without({47}), 99 - 2 * k, 99},
        {"the last gone", without({99}), 99 - 2 * k, 99},
        {"three apart gone", without({5, 50, 90}), 97 - 6 * k, 97},
        {"a newcomer at the end", with(100, others[0]), 100 - 2 * k, 100},
        {"a newcomer in the middle", with(31, others[1]), 100 - 2 * k, 100},
        {"the same in the opposite order", Found(crowd.rbegin(), crowd.rend()), 0, 0},
        {"only newcomers", others, 0, 0},
        {"one left", Found{crowd[60]}, 0, 1},
        {"none left", Found{}, 0, 0},
    };
    const EnemyList before(crowd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnemyList after(c.found, before);
        EXPECT_EQ(Listed(after), c.found);
        EXPECT_EQ(Listed(before), crowd) << "a list is never changed once made";
        EXPECT_TRUE(after.Holds(c.found));
        EXPECT_GE(after.EntriesSharedWith(before), c.leastShared);
        EXPECT_LE(after.EntriesSharedWith(before), c.mostShared);
        EXPECT_LE(after.RunCount(), 4 * after.size() / k + 1) << "no crumbs of runs";
        for (size_t i = 0; i < c.found.size(); ++i) ASSERT_EQ(after[i].Get(), c.found[i]) << i;
    }
    EXPECT_THROW((void)before[100], std::out_of_range);
}

// A crowd changing from search to search (fish come, fish go, slots taken again): every list keeps what
// its own search found after the lists it was made like have gone, and each shares all but a few runs
// with the one before it.
TEST_F(CanonTest, EveryListKeepsItsOwnSearchAfterTheListsItWasMadeLikeHaveGone) {
    using Handle = EnemyList::Entry;
    std::mt19937 pick(11);
    std::vector<reef::GameObject*> crowd;
    for (int i = 0; i < 60; ++i) crowd.push_back(&h.engine().CreateObject("Fish"));
    struct Kept {
        EnemyList list;
        std::vector<Handle> found;  // what its search found, as handles
    };
    std::vector<Kept> kept;  // like an army's cannons: the lists of the last searches
    const auto holdsItsSearch = [](const Kept& k) {
        if (k.list.size() != k.found.size()) return false;
        for (size_t i = 0; i < k.found.size(); ++i)
            if (!(k.list[i] == k.found[i]) || k.list[i].Get() != k.found[i].Get()) return false;
        return true;
    };
    EnemyList newest(crowd);
    for (int search = 0; search < 300; ++search) {
        const size_t at = pick() % crowd.size();
        if (crowd.size() > 20 && pick() % 2 == 0) {
            h.engine().Destroy(*crowd[at]);
            crowd.erase(crowd.begin() + static_cast<ptrdiff_t>(at));
            h.Step(1);  // gone at the end of the frame; its slot is free for the next newcomer
        } else {
            reef::GameObject& fish = h.engine().CreateObject("Fish");
            crowd.insert(pick() % 4 == 0 ? crowd.begin() + static_cast<ptrdiff_t>(at) : crowd.end(), &fish);
        }
        EnemyList made(crowd, newest);
        ASSERT_EQ(Listed(made), crowd) << "search " << search;
        ASSERT_GE(made.EntriesSharedWith(newest) + 2 * EnemyList::kRunLength + 1, made.size())
            << "search " << search << ": one change costs a run or two, not the crowd";
        ASSERT_LE(made.RunCount(), 4 * made.size() / EnemyList::kRunLength + 1) << "search " << search;
        newest = made;
        kept.push_back({std::move(made), std::vector<Handle>(crowd.begin(), crowd.end())});
        if (kept.size() > 30) kept.erase(kept.begin() + static_cast<ptrdiff_t>(pick() % kept.size()));
        for (const Kept& k : kept) ASSERT_TRUE(holdsItsSearch(k)) << "search " << search;
    }
    // Among the kept entries are fish that have gone and whose slots newcomers took: they read empty.
    size_t goneWithSlotTaken = 0;
    for (const Kept& k : kept)
        for (size_t i = 0; i < k.found.size(); ++i)
            if (!k.list[i] && std::any_of(crowd.begin(), crowd.end(), [&](const reef::GameObject* g) {
                    return g->HandleSlot() == k.found[i].Slot();
                }))
                ++goneWithSlotTaken;
    EXPECT_GT(goneWithSlotTaken, 0u);
}

TEST_F(CanonTest, WithNoEnemyItWaitsAndKeepsLooking) {
    Canon& canon = MakeCanon({0, 0}, 0.5f);
    h.Step(120);
    EXPECT_FALSE(canon.target);
    EXPECT_TRUE(canon.enemies.empty());
    EXPECT_EQ(Bullets(), 0);
    reef::GameObject& fish = MakeTarget("Fish", {-4, 0});
    h.Step(1);
    EXPECT_EQ(canon.target.Get(), &fish);
    EXPECT_EQ(Bullets(), 0);
    h.Step(1);
    EXPECT_EQ(Bullets(), 1);
}

// The target dies: the barrel stays where it was, the next frame finds a new target, and the shot waits
// for the interval.
TEST_F(CanonTest, AfterItsTargetDiesItKeepsItsBarrelAndFiresAtTheNextInItsTime) {
    reef::GameObject& first = MakeTarget("First", {0, 5});
    Canon& canon = MakeCanon({0, 0}, 1.0f, 3.0f);
    h.Step(2 + 20);
    ASSERT_EQ(Bullets(), 1);
    h.engine().Destroy(first);
    reef::GameObject& second = MakeTarget("Second", {0, -5});
    h.Step(1);
    EXPECT_FALSE(canon.target) << "gone at the end of the frame";
    const float barrel = BarrelAngle(canon);
    h.Step(1);
    EXPECT_EQ(canon.target.Get(), &second);
    EXPECT_FLOAT_EQ(BarrelAngle(canon), barrel);
    EXPECT_EQ(Count("MuzzleFlash"), 1);
    const int shotAt = StepUntil([&] { return Count("MuzzleFlash") == 2; }, 120);
    EXPECT_EQ(shotAt, 2 + 60 - 24) << "a second after the first shot (frame 2)";
}

TEST_F(CanonTest, AMissingPieceIsASetUpError) {
    const auto build = [&](const std::function<void(Canon&)>& spoil) {
        return reef::testing::Assemble(h.world(), [&]() -> Canon* {
            reef::Ref<reef::GameObject> obj = h.engine().Instantiate(TestCanon(1.0f));
            Canon* c = obj->Get<Canon>();
            spoil(*c);
            return c;
        });
    };
    EXPECT_NO_THROW(build([](Canon&) {}));
    EXPECT_THROW(build([](Canon& c) { c.shotPoint = nullptr; }), reef::SetupError);
    EXPECT_THROW(build([](Canon& c) { c.bullet = nullptr; }), reef::SetupError);
    EXPECT_THROW(build([](Canon& c) { c.turningPart = nullptr; }), reef::SetupError);
    EXPECT_THROW(build([](Canon& c) { c.shotEffect = nullptr; }), reef::SetupError);
}

}  // namespace
}  // namespace tidekeep::testing
