// The battle scene: it assembles what a battle needs (the castle, the princess, the seven cards, torches
// and burning wrecks to catch fire at, the gems laid out before the battle, the spawners with their
// templates), it waits for its first mana, its three kinds of fish are built as their table says and
// differ as a player needs them to, friend and foe stand on rings of their own, and the camera's shake
// never shows the edge of the sea floor.
#include "game/scenes/battle_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/cursor/cursor_follow.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_starter.h"
#include "game/cursor/fire_wall.h"
#include "game/cursor/flickable.h"
#include "game/presentation/hit_flash.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/splat_manager.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/battle_assembly.h"
#include "game/scenes/battle_field_place.h"
#include "game/scenes/field_kit.h"
#include "game/scenes/game_scenes.h"
#include "game/units/broken_canon.h"
#include "game/units/move_character.h"
#include "game/units/red_goblin_band.h"
#include "game/units/ressource_spot.h"
#include "game/units/unit_behaviour.h"
#include "game/world/castle.h"
#include "game/world/ressource_spawner.h"
#include "game/world/wave_spawner.h"
#include "tests/game/scenes/front_end_kit.h"
#include "tests/support/harness.h"

namespace tidekeep {
namespace {

class BattleSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigNumber::ResetModifiers();
        MoveCharacter::MovingAUnit = false;
        RegisterBattleScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kBattleScene));
    }
    void TearDown() override { ConfigNumber::ResetModifiers(); }

    /// A band of kind `i` made by the wave spawner's own template, after its first frame.
    RedGoblinBand& Band(size_t i) {
        const reef::Template& t = WaveSpawner::Instance->goblinTypes.at(i);
        reef::Ref<reef::GameObject> band =
            h.engine().Instantiate(t, {6.0f, 0.0f, 0.0f}, reef::Quat::Identity());
        h.Step();
        return *band->Get<RedGoblinBand>();
    }

    reef::testing::Harness h{3, 1.0f / 60.0f};
};

TEST_F(BattleSceneTest, IsTheGamesDefaultScene) {
    EXPECT_EQ(kDefaultScene, kBattleScene);
}

TEST_F(BattleSceneTest, AssemblesTheBattleAndWaitsForItsFirstMana) {
    h.Step(2);
    GM* gm = GM::Instance.Get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->UnitsButton.size(), 7u);
    EXPECT_EQ(gm->mana, 0);
    EXPECT_FALSE(gm->startedGame) << "the battle starts with the first mana, not before";
    ASSERT_NE(Castle::Instance.Get(), nullptr);
    ASSERT_NE(CursorFollow::Instance.Get(), nullptr);
    ASSERT_NE(FireManager::Instance.Get(), nullptr);
    ASSERT_NE(SplatManager::Instance.Get(), nullptr);

    int princesses = 0;
    for (UnitBehaviour* u : h.world().FindAll<UnitBehaviour>()) {
        EXPECT_FALSE(u->isEnemy) << "no fish before the first wave";
        princesses += u->isPrincess ? 1 : 0;
    }
    EXPECT_EQ(princesses, 1);
    EXPECT_EQ(h.world().FindAll<RessourceSpot>().size(), 2u) << "the two gems laid out before the battle";
    EXPECT_TRUE(h.world().FindAll<GroupBehaviour>().empty()) << "the player buys every defender";

    // Torches by the castle and wrecks out on the field: fire sources, none of them a fire wall.
    const auto sources = h.world().FindAll<FireStarter>();
    ASSERT_GE(sources.size(), 4u);
    int byTheCastle = 0, onTheField = 0;
    const reef::Vec2 castle = Castle::Instance->transform().position().xy();
    for (FireStarter* s : sources) {
        EXPECT_EQ(s->Get<FireWall>(), nullptr);
        const float d = reef::Vec2::Distance(s->transform().position().xy(), castle);
        (d < 4.0f ? byTheCastle : onTheField) += 1;
    }
    EXPECT_GE(byTheCastle, 2);
    EXPECT_GE(onTheField, 2);

    const WaveSpawner& waves = *WaveSpawner::Instance;
    EXPECT_EQ(waves.goblinTypes.size(), BattleFishKinds().size());
    // The fish come out of the deep water on the right, clear of the head-up display at the top and of
    // the card row at the bottom (the view is y -5..5; a grown school spreads about a unit round its leader).
    for (const reef::Ref<reef::Transform>& spot : waves.spawnSpots) {
        EXPECT_GT(spot->position().x, 8.0f);
        EXPECT_LE(std::abs(spot->position().y), 3.0f);
    }
    const RessourceSpawner* resources = h.world().FindFirst<RessourceSpawner>();
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(resources->_interactionObjects.size(), 2u);
    EXPECT_EQ(resources->_interactionObjects[0]->name, "BrokenCannon");
    EXPECT_EQ(resources->_interactionObjects[1]->name, "BombFactory");
}

TEST_F(BattleSceneTest, EachKindOfFishIsBuiltAsItsTableSays) {
    const auto kinds = BattleFishKinds();
    ASSERT_GE(kinds.size(), 3u);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const FishKind& kind = kinds[i];
        SCOPED_TRACE(kind.name);
        RedGoblinBand& band = Band(i);
        EXPECT_EQ(band.owner().name(), kind.name);
        EXPECT_FLOAT_EQ(band.speed, kind.speed);
        ASSERT_EQ(band.transform().numChildren(), kind.count);
        for (reef::Transform* child : band.transform().children()) {
            reef::GameObject& fish = child->owner();
            const UnitBehaviour* unit = fish.Get<UnitBehaviour>();
            ASSERT_NE(unit, nullptr);
            EXPECT_TRUE(unit->isEnemy);
            EXPECT_TRUE(fish.HasTag("Enemy"));
            EXPECT_FLOAT_EQ(unit->health, kind.health);
            EXPECT_FLOAT_EQ(unit->damage, kind.damage);
            EXPECT_FLOAT_EQ(unit->attackDelay, kind.attackDelay);
            EXPECT_EQ(fish.Get<Flickable>() != nullptr, kind.flickable);
        }
        h.engine().Destroy(band.owner());
        h.Step();
    }
}

// The fish of one kind hold one list of looks between them, whichever band they came in; each kind's
// list holds its own look.
TEST_F(BattleSceneTest, TheFishOfOneKindShareOneListOfLooksAndEachKindHasItsOwn) {
    const auto kinds = BattleFishKinds();
    std::vector<std::vector<const RandomVisuals*>> fishOf(kinds.size());
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < kinds.size(); ++i)
            for (reef::Transform* child : Band(i).transform().children())
                if (const auto* visuals = child->owner().Get<RandomVisuals>()) fishOf[i].push_back(visuals);
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        ASSERT_GE(fishOf[i].size(), 2u);
        const TemplateList& first = fishOf[i][0]->sprites;
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0]->name, kinds[i].sprite);
        for (const RandomVisuals* v : fishOf[i]) EXPECT_TRUE(v->sprites.SharesWith(first));
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(fishOf[j][0]->sprites.SharesWith(first)) << kinds[j].name;
    }
}

TEST_F(BattleSceneTest, TheKindsAskForDifferentAnswers) {
    const auto kinds = BattleFishKinds();
    ASSERT_EQ(kinds.size(), 3u);
    const FishKind& small = kinds[0];
    const FishKind& sturdy = kinds[1];
    const FishKind& big = kinds[2];
    std::set<std::string> sprites;
    for (const FishKind& k : kinds) sprites.insert(k.sprite);
    EXPECT_EQ(sprites.size(), kinds.size()) << "each kind looks like no other";

    // Small fast ones come in crowds, and a flick throws them.
    EXPECT_TRUE(small.flickable);
    EXPECT_GT(small.count, sturdy.count);
    EXPECT_GT(small.count, big.count);
    EXPECT_GT(small.speed, sturdy.speed);
    EXPECT_LT(small.health, sturdy.health);
    // Sturdy ones cannot be thrown and take several hits of a net.
    EXPECT_FALSE(sturdy.flickable);
    EXPECT_GE(sturdy.health, 3.0f * small.health);
    // Big slow ones: the slowest and the largest, they hit the castle hardest, one blow at a time.
    EXPECT_FALSE(big.flickable);
    EXPECT_LT(big.speed, sturdy.speed);
    EXPECT_GT(big.size, sturdy.size);
    EXPECT_GT(big.health, sturdy.health);
    EXPECT_GT(big.damage, sturdy.damage);
    EXPECT_GT(big.damage, small.damage);
}

TEST_F(BattleSceneTest, BandsGrowAsTheWavesGoOnSoThatABattleAlwaysEnds) {
    const auto kinds = BattleFishKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const FishKind& kind = kinds[i];
        SCOPED_TRACE(kind.name);
        ASSERT_LE(kind.maxCount, kMaxBandFish);
        for (int w = 1; w <= 5; ++w)
            EXPECT_EQ(BandSize(kind, w), kind.count) << "the first waves, wave " << w;
        for (int w = 2; w <= 40; ++w) EXPECT_GE(BandSize(kind, w), BandSize(kind, w - 1)) << "wave " << w;
        EXPECT_GT(BandSize(kind, 20), kind.count);
        EXPECT_EQ(BandSize(kind, 1000), kind.maxCount);

        // A band the spawner sends in the twentieth wave holds that many, no two of them on one place.
        WaveSpawner::Instance->waveNum = 20;
        RedGoblinBand& band = Band(i);
        ASSERT_EQ(band.transform().numChildren(), BandSize(kind, 20));
        const auto& fish = band.transform().children();
        for (size_t a = 0; a < fish.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                EXPECT_GT(reef::Vec3::Distance(fish[a]->localPosition(), fish[b]->localPosition()),
                          0.5f * kind.size);
        h.engine().Destroy(band.owner());
        h.Step();
    }
}

TEST_F(BattleSceneTest, ABandWithNoFishLeftIsGoneAndNeverCrashesOnTheCastle) {
    for (size_t i = 0; i < BattleFishKinds().size(); ++i) {
        RedGoblinBand& band = Band(i);
        const std::string name = band.owner().name();
        const reef::Ref<reef::GameObject> obj = &band.owner();
        // Its fish beaten, all but one; the last one thrown (it leaves the band as it flies).
        const auto& band_fish = band.transform().children();
        const std::vector<reef::Transform*> fish(band_fish.begin(), band_fish.end());
        for (size_t f = 1; f < fish.size(); ++f) h.engine().Destroy(fish[f]->owner());
        h.Step();
        ASSERT_TRUE(obj) << "a fish is left";
        fish[0]->owner().Get<UnitBehaviour>()->GetFlicked({6.0f, 3.0f, 0.0f}, reef::Ease::Linear, 5.0f);
        h.Step(2);
        EXPECT_FALSE(obj) << name;
    }
    h.Step(60 * 30);
    EXPECT_EQ(h.world().Find("BandCrash"), nullptr) << "no band reached the castle";
}

TEST_F(BattleSceneTest, FishStandOnRedRingsAndThePlayersUnitsOnPaleOnes) {
    for (size_t i = 0; i < BattleFishKinds().size(); ++i) {
        RedGoblinBand& band = Band(i);
        for (reef::Transform* fish : band.transform().children()) {
            const auto* sr = fish->owner().Get<reef::SpriteRenderer>();
            ASSERT_NE(sr, nullptr) << band.owner().name() << ": the fish draws its ring itself";
            ASSERT_NE(sr->sprite(), nullptr);
            EXPECT_EQ(sr->sprite()->name, "ring_foe");
        }
    }
    // The princess's group, as every group of the player's, stands on the player's ring.
    for (MoveCharacter* group : h.world().FindAll<MoveCharacter>()) {
        ASSERT_TRUE(group->_circleSprite);
        ASSERT_NE(group->_circleSprite->sprite(), nullptr);
        EXPECT_NE(group->_circleSprite->sprite()->name, "ring_foe");
    }
}

/// A fish's ring: the sprite its own object draws (its look is on an object of its own under it).
const reef::SpriteRenderer* RingOf(const reef::GameObject& fish) {
    const auto* ring = fish.Get<reef::SpriteRenderer>();
    return ring && ring->sprite() && ring->sprite()->name == "ring_foe" ? ring : nullptr;
}

// The ring lies flat on the ground under the fish: the size of its kind, below everything that stands
// on the field, drawn before the fish's look; and while the look sways with its swim cycle, the fish's
// own object, which draws the ring, keeps its turn and its scale.
TEST_F(BattleSceneTest, AFishsRingLiesFlatUnderItsSwayingLook) {
    const auto kinds = BattleFishKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        RedGoblinBand& band = Band(i);
        SCOPED_TRACE(band.owner().name());
        struct Pose {
            const reef::Transform* fish;
            const reef::Transform* look;
            reef::Quat fishTurn, lookTurn;
            reef::Vec3 fishScale;
        };
        std::vector<Pose> poses;
        for (reef::Transform* t : band.transform().children()) {
            const reef::SpriteRenderer* ring = RingOf(t->owner());
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->underfoot()) << "not the fish's own picture";
            EXPECT_EQ(ring->size(), std::optional<reef::Vec2>(art::Square(kinds[i].ringSize)));
            EXPECT_EQ(ring->sortOrder(), kit::kRingOrder);
            EXPECT_EQ(ring->color(), reef::Color::White());
            EXPECT_TRUE(ring->registered()) << "drawn";
            const auto* visuals = t->owner().Get<RandomVisuals>();
            ASSERT_TRUE(visuals && visuals->anim);
            const auto* look = visuals->anim->owner().FindInChildren<reef::SpriteRenderer>();
            ASSERT_NE(look, nullptr);
            ASSERT_NE(&look->transform(), t);
            EXPECT_TRUE(reef::Renderer::DrawsBefore(*ring, *look)) << "the ring under the look";
            EXPECT_LT(ring->sortOrder(), look->sortOrder());
            poses.push_back({t, &look->transform(), t->localRotation(), look->transform().localRotation(),
                             t->localScale()});
        }
        h.Step(45);
        for (const Pose& p : poses) {
            EXPECT_EQ(p.fish->localRotation(), p.fishTurn) << "the ring does not sway";
            EXPECT_EQ(p.fish->localScale(), p.fishScale);
            EXPECT_NE(p.look->localRotation(), p.lookTurn) << "the look does";
        }
        h.engine().Destroy(band.owner());
        h.Step();
    }
}

// A fish's ring is made before its look, and on the fish's own object: a hit must still flash the fish's
// own picture, the ring that tells it from a friend keeps its colour, and the fish itself never jolts
// (its object is where its body is for the physics).
TEST_F(BattleSceneTest, AHitFishFlashesItsOwnPictureNotItsRing) {
    for (size_t i = 0; i < BattleFishKinds().size(); ++i) {
        RedGoblinBand& band = Band(i);
        ASSERT_FALSE(band.transform().children().empty());
        for (reef::Transform* t : band.transform().children()) {
            reef::GameObject& fish = t->owner();
            const reef::SpriteRenderer* ring = RingOf(fish);
            ASSERT_NE(ring, nullptr);
            const auto* visuals = fish.Get<RandomVisuals>();
            ASSERT_TRUE(visuals && visuals->anim) << "the look is made before the first frame";
            const auto* look = visuals->anim->owner().FindInChildren<reef::SpriteRenderer>();
            ASSERT_NE(look, nullptr);
            auto* flash = fish.Get<HitFlash>();
            ASSERT_NE(flash, nullptr);

            const reef::Color ringColour = ring->color();
            const reef::Color lookColour = look->color();
            const reef::Vec3 place = t->localPosition();
            fish.Get<UnitBehaviour>()->TakeDamage(0.01f);
            h.Step();
            EXPECT_TRUE(flash->flashing());
            EXPECT_EQ(flash->look.Get(), look) << band.owner().name() << ": the picture the fish swims with";
            EXPECT_NE(look->color(), lookColour) << "the fish's picture takes the flash";
            EXPECT_EQ(ring->color(), ringColour) << "the ring keeps its colour";
            EXPECT_EQ(t->localPosition(), place) << "the fish keeps its place in its band";
        }
    }
}

// A fish hit before its first frame has no look yet, only its ring: the hit shows nothing, the fish
// stays where it is, and the look made at its first frame takes the next hit.
TEST_F(BattleSceneTest, AFishHitBeforeItHasALookFlashesNeitherItsRingNorItself) {
    const reef::Template& t = WaveSpawner::Instance->goblinTypes.at(0);
    reef::Ref<reef::GameObject> band = h.engine().Instantiate(t, {6.0f, 0.0f, 0.0f}, reef::Quat::Identity());
    ASSERT_TRUE(band);
    ASSERT_FALSE(band->transform().children().empty());
    reef::Transform& fishPlace = *band->transform().children().front();
    reef::GameObject& fish = fishPlace.owner();
    const reef::SpriteRenderer* ring = RingOf(fish);
    ASSERT_NE(ring, nullptr);
    const reef::Color ringColour = ring->color();
    const reef::Vec3 place = fishPlace.localPosition();
    auto* flash = fish.Get<HitFlash>();
    ASSERT_NE(flash, nullptr);
    flash->Flash();
    EXPECT_FALSE(flash->flashing());
    EXPECT_EQ(ring->color(), ringColour);
    EXPECT_EQ(fishPlace.localPosition(), place);

    h.Step();
    const auto* visuals = fish.Get<RandomVisuals>();
    ASSERT_TRUE(visuals && visuals->anim);
    const auto* look = visuals->anim->owner().FindInChildren<reef::SpriteRenderer>();
    fish.Get<UnitBehaviour>()->TakeDamage(0.01f);
    EXPECT_TRUE(flash->flashing());
    EXPECT_EQ(flash->look.Get(), look);
    EXPECT_EQ(ring->color(), ringColour);
    EXPECT_EQ(fishPlace.localPosition(), place);
}

// A press where a fish swims over one of the player's groups goes to the fish, made later, and does not
// pick the group up: neither has a picture of its own on its object (the group's ring is below it, the
// fish's ring lies underfoot and does not sink the fish). Away from the fish the press picks it up.
TEST_F(BattleSceneTest, AFishOverAGroupOfThePlayersTakesThePressFromIt) {
    h.Step();
    if (GameStart::Instance && GameStart::Instance->StartUI->activeFlag()) testing::OpenTheBattleView();
    h.Step();
    MoveCharacter* group = nullptr;
    for (MoveCharacter* m : h.world().FindAll<MoveCharacter>())
        if (m->isPrincess) group = m;
    ASSERT_NE(group, nullptr);
    GM::Instance->gold = 100;
    RedGoblinBand& band = Band(0);
    const reef::Ref<reef::GameObject> fish = &band.transform().children().front()->owner();
    // The fish and the princess stand together through the presses without either falling.
    UnitBehaviour& unit = *fish->Get<UnitBehaviour>();
    unit.health = 1.0e6f;
    unit.damage = 0.0f;
    reef::Camera& cam = *h.engine().render().mainCamera();
    const auto press = [&] {
        const reef::Vec3 s = cam.WorldToScreen(group->transform().position());
        h.engine().input().Push(reef::InputEvent::PointerMove({s.x, s.y}));
        h.engine().input().Push(reef::InputEvent::PointerDown({s.x, s.y}));
        h.Step();
        const bool picked = group->isSelected;
        h.engine().input().Push(reef::InputEvent::PointerUp({s.x, s.y}));
        h.Step();
        return picked;
    };
    fish->transform().SetPosition(group->transform().position());
    EXPECT_FALSE(press()) << "the fish takes the press";
    ASSERT_TRUE(fish);
    fish->transform().SetPosition(group->transform().position() + reef::Vec3{3.0f, 0, 0});
    EXPECT_TRUE(press()) << "with no fish over it the group is picked up";
}

// On a 6-inch phone the 1800 x 900 screen is drawn at about 800 x 400: a text of 14 pixels there is one
// of 31.5 on the logical screen. Every text of the battle, its menu, its dialogs and its panels (shown
// or not yet) is at least that, at the scale it is drawn at.
TEST_F(BattleSceneTest, EveryTextIsReadableOnAPhone) {
    h.Step(2);
    constexpr float kSmallestOnThePhone = 14.0f * 1800.0f / 800.0f;
    const std::vector<reef::Text*> texts = h.world().FindAll<reef::Text>(true);
    ASSERT_GT(texts.size(), 20u) << "the battle's head-up display, cards and panels";
    for (const reef::Text* text : texts) {
        float scale = 1.0f;
        for (const reef::Transform* t = &text->transform(); t; t = t->parent())
            scale *= std::min(std::abs(t->localScale().x), std::abs(t->localScale().y));
        if (scale == 0.0f) continue;  // a label that grows in when it shows
        EXPECT_GE(text->fontSize * scale, kSmallestOnThePhone)
            << text->owner().name() << ": \"" << text->text << "\"";
    }
}

TEST_F(BattleSceneTest, TheCamerasShakeNeverShowsTheEdgeOfTheSeaFloor) {
    const reef::Camera* cam = h.engine().render().mainCamera();
    ASSERT_NE(cam, nullptr);
    const auto* shake = cam->Get<reef::CameraShake>();
    ASSERT_NE(shake, nullptr);
    reef::GameObject* floor = h.world().Find("SeaFloor");
    ASSERT_NE(floor, nullptr);
    const auto* sr = floor->Get<reef::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_TRUE(sr->size().has_value());
    const reef::Vec2 half = *sr->size() * 0.5f;
    const reef::Vec2 centre = floor->transform().position().xy();
    // The largest offset a shake can give, on either axis.
    float reach = 0.0f;
    for (float t = 0.0f; t <= shake->duration; t += 1.0f / 240.0f) {
        const reef::Vec3 o = shake->OffsetAt(t);
        reach = std::max({reach, std::abs(o.x), std::abs(o.y)});
    }
    EXPECT_GT(reach, 0.0f);
    const reef::Vec2 view = cam->transform().position().xy();
    EXPECT_LE(centre.x - half.x, view.x - cam->halfWidth() - reach);
    EXPECT_GE(centre.x + half.x, view.x + cam->halfWidth() + reach);
    EXPECT_LE(centre.y - half.y, view.y - cam->halfHeight() - reach);
    EXPECT_GE(centre.y + half.y, view.y + cam->halfHeight() + reach);
}

TEST_F(BattleSceneTest, NoWaveIsOverBeforeItsBannerHasFaded) {
    // The castle holds out for the whole run, so that the waves go on without a defender.
    Castle::Instance->health = 1.0e6f;
    h.Step();
    GM::Instance->ChangeMana(1);
    const WaveSpawner& waves = *WaveSpawner::Instance;
    constexpr int kWaves = 10;
    std::vector<double> fadedAt(kWaves + 1, -1.0), lastBandAt(kWaves + 1, -1.0);
    std::set<const reef::GameObject*> seen;
    while (waves.WaveNum() <= kWaves && !GM::Instance->gameOver) {
        h.Step();
        const int wave = waves.WaveNum();
        if (wave < 1 || wave > kWaves) continue;
        const double now = h.engine().time().Now();
        if (fadedAt[wave] < 0.0 && !waves.waveCount->owner().activeInTree()) fadedAt[wave] = now;
        for (RedGoblinBand* band : h.world().FindAll<RedGoblinBand>())
            if (seen.insert(&band->owner()).second) lastBandAt[wave] = now;
    }
    ASSERT_FALSE(GM::Instance->gameOver);
    for (int w = 1; w <= kWaves; ++w) {
        SCOPED_TRACE("wave " + std::to_string(w));
        ASSERT_GT(fadedAt[w], 0.0);
        EXPECT_GT(lastBandAt[w], fadedAt[w]) << "its last band comes after its banner has gone";
    }
}

// The least a player can do: one converter dragged from its card onto the gem in front of the castle
// (screen points from the bottom left), then nothing.
constexpr const char* kStarterLog = R"(
60 pointer 390 74
62 pointer 390 74 down
66 pointer 440 240
70 pointer 500 420
74 pointer 549 576
78 pointer 549 576 up
)";

TEST(BattleBalance, APlayerWhoOnlyStartsTheBattleFallsBetweenTheThirdAndTheFifthWave) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ConfigNumber::ResetModifiers();
        MoveCharacter::MovingAUnit = false;
        reef::testing::Harness h{seed, 1.0f / 60.0f};
        reef::ScriptedInput script;
        ASSERT_TRUE(script.LoadLog(kStarterLog).empty());
        h.engine().input().SetSource(&script);
        testing::AsAReturningPlayer(h.engine());
        RegisterBattleScene(h.engine());
        ASSERT_TRUE(h.engine().LoadSceneImmediately(kBattleScene));
        testing::StartInTheBattleView();
        for (int tick = 0; tick < 60 * 60 * 4 && !GM::Instance->gameOver; ++tick) h.Step();
        h.engine().input().SetSource(nullptr);
        EXPECT_TRUE(GM::Instance->startedGame) << "the converter's first mana started it";
        ASSERT_TRUE(GM::Instance->gameOver);
        EXPECT_GE(WaveSpawner::Instance->WaveNum(), 3);
        EXPECT_LE(WaveSpawner::Instance->WaveNum(), 5);
    }
    ConfigNumber::ResetModifiers();
}

/// What the resource spawner drops, within `r` of `at`.
template <class T>
int CountNear(const reef::World& world, reef::Vec2 at, float r) {
    int n = 0;
    for (const T* t : world.FindAll<T>())
        if (reef::Vec2::Distance(t->transform().position().xy(), at) < r) ++n;
    return n;
}

TEST_F(BattleSceneTest, AGemDoesNotComeWhereAGemAlreadyLies) {
    RessourceSpawner& spawner = *h.world().FindFirst<RessourceSpawner>();
    ASSERT_EQ(spawner.ressources.size(), 1u);
    const reef::Vec3 place{2.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        h.engine().Instantiate(spawner.ressources[0], place, reef::Quat::Identity());
        h.Step();
    }
    EXPECT_EQ(CountNear<RessourceSpot>(h.world(), place.xy(), 0.01f), 1);
}

TEST_F(BattleSceneTest, ACannonOrAFactoryStepsAsideFromWhatStandsOnItsPlace) {
    RessourceSpawner& spawner = *h.world().FindFirst<RessourceSpawner>();
    const reef::Vec3 place{2.0f, 0.5f, 0.0f};
    h.engine().Instantiate(spawner.ressources[0], place, reef::Quat::Identity());
    for (int i = 0; i < 4; ++i) {
        h.engine().Instantiate(spawner._interactionObjects[i % 2], place, reef::Quat::Identity());
        h.Step();
    }
    const auto placed = h.world().FindAll<FieldPlace>();
    ASSERT_EQ(placed.size(), 5u) << "each of them came, none on another";
    for (size_t i = 0; i < placed.size(); ++i) {
        const reef::Vec2 p = placed[i]->transform().position().xy();
        EXPECT_GE(p.x, placed[i]->boundsMin.x);
        EXPECT_LE(p.x, placed[i]->boundsMax.x);
        EXPECT_GE(p.y, placed[i]->boundsMin.y);
        EXPECT_LE(p.y, placed[i]->boundsMax.y);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(reef::Vec2::Distance(p, placed[j]->transform().position().xy()), placed[i]->clearance)
                << placed[i]->owner().name() << " on " << placed[j]->owner().name();
    }
    EXPECT_EQ(CountNear<BrokenCanon>(h.world(), place.xy(), 0.01f), 0) << "the gem keeps its place";
}

TEST_F(BattleSceneTest, OverALongBattleNothingPilesUpOnTheSpawnersPlaces) {
    RessourceSpawner& spawner = *h.world().FindFirst<RessourceSpawner>();
    spawner.spawnObjects = true;
    const size_t places = spawner.startSpawnSpots.size();
    const size_t laidOut = h.world().FindAll<RessourceSpot>().size();
    size_t most = 0;
    // Twelve minutes of the spawner, with a broken cannon or a factory every half minute, as the waves
    // would ask for them; nobody harvests.
    for (int s = 0; s < 12 * 60; ++s) {
        if (s % 30 == 29) spawner.SpawnInteraction();
        h.Step(60);
        most = std::max(most, h.world().FindAll<RessourceSpot>().size());
    }
    EXPECT_LE(most, laidOut + places);
    EXPECT_GE(most, laidOut + 2) << "the spawner still puts gems out";
    const auto placed = h.world().FindAll<FieldPlace>();
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(reef::Vec2::Distance(placed[i]->transform().position().xy(),
                                           placed[j]->transform().position().xy()),
                      placed[i]->clearance);
}

}  // namespace
}  // namespace tidekeep
