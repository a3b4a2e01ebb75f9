// What the battle's components need from the scene: a battle assembled with one piece missing fails at
// load with one message that names the object, the component and the field, instead of crashing on the
// first wave or the first frame. The game's own scenes assemble whole.
#include "game/scenes/battle_assembly.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/random_sound.h"
#include "game/audio/sound_manager.h"
#include "game/battle/click_placement.h"
#include "game/battle/unit_button_component.h"
#include "game/cursor/fire_effect.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/flickable.h"
#include "game/presentation/random_visuals.h"
#include "game/presentation/splat_manager.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/skirmish_scene.h"
#include "game/scenes/spine_scene.h"
#include "game/units/flags.h"
#include "game/units/move_character.h"
#include "game/units/patrol.h"
#include "game/units/patrol_two.h"
#include "game/units/red_goblin_band.h"
#include "game/units/ressource_spot.h"
#include "game/units/set_moveforward.h"
#include "game/units/unit_behaviour.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/units/case_name.h"

namespace tidekeep {
namespace {

using testing::BattleFixture;

/// One piece the scene leaves out, and who must say so.
struct MissingPiece {
    // Short label of the row, which the test body does not read. Each row has its own, written as
    // one word without spaces.
    const char* name;
    /// Runs inside the scene's build, after the common battle is assembled, before any OnCreate.
    std::function<void(reef::Engine&, BattleRefs&)> leaveOut;
    // The path from the scene's root, joined with slashes, such as "Field/WaveSpawner/TorchUpper";
    // an object at the root has its bare name, as "GameManager" does. It is compared exactly, so
    // renaming or moving an object in the battle means changing its rows here.
    const char* object;
    // The component that reports the gap, which need not be the one that was changed: a band of
    // units complains about a unit beneath it.
    const char* component;
    // The member as the code spells it, underscores included, as in "_scoreText". The two rows
    // about units that cannot turn use "children" instead, because what is lacking sits on an
    // object below the component.
    const char* field;
    // The whole text after the field's name, compared word for word, so rewording a check's
    // message means changing its rows.
    const char* problem;
};

/// A new object under the battle's field.
reef::GameObject& OnField(reef::Engine& e, BattleRefs& r, const char* name) {
    // Needs r.field, so BuildBattle must have filled r first. The parent is also why the rows that
    // use this expect a path beginning with "Field/".
    return e.CreateObject(name, r.field.Get());
}

// A template that is set but builds a bare object. It fills a required slot, so that a row fails
// on the one piece it is about and not on another.
reef::Template Nothing() {
    return reef::MakeTemplate("Nothing", [](reef::GameObject&) {});
}

// The battle fixture supplies the engine and the battle's references, and the gtest interface
// supplies the row. Each row gets a fresh fixture, so what one row takes away cannot reach the
// next.
class MissingPieces : public BattleFixture, public ::testing::WithParamInterface<MissingPiece> {};

// Loads a battle with one piece taken away and reads the error that must come out. A try block is
// used instead of EXPECT_THROW because the parts of the error are compared one by one; an
// exception of another type is not caught here, and gtest reports it as a failure.
TEST_P(MissingPieces, FailTheLoadNamingObjectComponentAndField) {
    const MissingPiece& c = GetParam();
    // The builder is stored now and runs during the load below. It captures c and the fixture by
    // reference, which holds because the load happens before this function returns.
    h.engine().RegisterScene("battle", [&](reef::Engine& e) {
        refs = BuildBattle(e, tuning, content);
        // The order matters: leaveOut works through the references that BuildBattle has just
        // returned, and the components check themselves only after the builder is done, so they
        // see the battle as the row left it.
        c.leaveOut(e, refs);
    });
    try {
        h.engine().LoadSceneImmediately("battle");
        // Reached when the load did not throw. FAIL also leaves the test, so the object count
        // below is not looked at in that case.
        FAIL() << "the battle assembled without " << c.field;
    } catch (const reef::SetupError& e) {
        EXPECT_EQ(e.object(), c.object);
        EXPECT_EQ(e.component(), c.component);
        EXPECT_EQ(e.field(), c.field);
        EXPECT_EQ(e.problem(), c.problem);
        // The full message has to fit on one line and add the scene to the four parts. For the
        // first row it reads: set-up error: object "GameManager", component GM, field "castle": is
        // not set (scene "battle"). The component is the one name without quotes.
        EXPECT_EQ(std::string(e.what()), std::string("set-up error: object \"") + c.object +
                                             "\", component " + c.component + ", field \"" + c.field +
                                             "\": " + c.problem + " (scene \"battle\")");
    }
    // A failed load must leave nothing behind: the battle was already built when the check threw,
    // so all of its objects have to be gone again.
    EXPECT_EQ(h.world().ObjectCount(), 0u);
}

// The text for a single piece that is absent, whether a reset reference, a null picture or a
// default-made template.
const char* const kNotSet = "is not set";
// The text for a list that must hold something. Lists with a fixed size or a special first
// element, such as the castle's, have their own texts in the table.
const char* const kEmpty = "is empty, needs at least one element";

// Rows either break something BuildBattle made, through r, or put a new object on the field that
// lacks one thing. Several texts contain counts that come from the common battle: it has 7 cards,
// so dropping a group leaves "6 groups for 7 cards" and adding a picture makes "8 pictures for 7
// cards"; the castle's 5 overlays become 4; an empty enemy added behind the single existing one is
// "element 1", counted from 0. Changing those numbers in the battle means changing the texts.
INSTANTIATE_TEST_SUITE_P(
    Battle, MissingPieces,
    ::testing::Values(
        // The game manager.
        MissingPiece{"GmWithoutCastle", [](reef::Engine&, BattleRefs& r) { r.gm->castle.Reset(); },
                     "GameManager", "GM", "castle", kNotSet},
        MissingPiece{"GmWithoutLoseMusic", [](reef::Engine&, BattleRefs& r) { r.gm->loseMusic = nullptr; },
                     "GameManager", "GM", "loseMusic", kNotSet},
        MissingPiece{"GmWithoutScoreText", [](reef::Engine&, BattleRefs& r) { r.gm->_scoreText.Reset(); },
                     "GameManager", "GM", "_scoreText", kNotSet},
        // The cards: the drag ghost, the cursor, the warnings, and one group and one picture per card.
        MissingPiece{"GmWithoutDragGhost", [](reef::Engine&, BattleRefs& r) { r.gm->DragSprite.Reset(); },
                     "GameManager", "GM", "DragSprite", kNotSet},
        MissingPiece{"GmWithoutCards", [](reef::Engine&, BattleRefs& r) { r.gm->UnitsButton.clear(); },
                     "GameManager", "GM", "UnitsButton", kEmpty},
        MissingPiece{"GmWithoutGoldWarning", [](reef::Engine&, BattleRefs& r) { r.gm->goldWarning = {}; },
                     "GameManager", "GM", "goldWarning", kNotSet},
        MissingPiece{"GmWithoutManaWarning", [](reef::Engine&, BattleRefs& r) { r.gm->manaWarning = {}; },
                     "GameManager", "GM", "manaWarning", kNotSet},
        MissingPiece{"GmWithoutCursor", [](reef::Engine&, BattleRefs& r) { r.gm->mainCursor.Reset(); },
                     "GameManager", "GM", "mainCursor", kNotSet},
        MissingPiece{"GmWithoutPlainCursor", [](reef::Engine&, BattleRefs& r) { r.gm->defaultCursor = nullptr; },
                     "GameManager", "GM", "defaultCursor", kNotSet},
        MissingPiece{"GmWithAGroupTooFew", [](reef::Engine&, BattleRefs& r) { r.gm->charactersToPlace.pop_back(); },
                     "GameManager", "GM", "charactersToPlace", "has 6 groups for 7 cards; card i places group i"},
        MissingPiece{"GmWithAPictureMissing",
                     [](reef::Engine&, BattleRefs& r) { r.gm->cursorGraphics[3] = nullptr; }, "GameManager", "GM",
                     "cursorGraphics", "element 3 is not set"},
        MissingPiece{"GmWithAPictureTooMany",
                     [](reef::Engine&, BattleRefs& r) { r.gm->cursorGraphics.push_back(r.gm->defaultCursor); },
                     "GameManager", "GM", "cursorGraphics", "has 8 pictures for 7 cards; card i shows picture i"},
        MissingPiece{"GmWithAnUnpricedGroup",
                     [](reef::Engine&, BattleRefs& r) { r.gm->charactersToPlace[1].unitName = "kraken"; },
                     "GameManager", "GM", "charactersToPlace",
                     "the group \"WarriorGroup\" is priced as \"kraken\", which names no unit of the catalogue"},
        MissingPiece{"ClicksWithoutTheirGm",
                     [](reef::Engine&, BattleRefs& r) { r.gm->Get<ClickPlacement>()->gm.Reset(); }, "GameManager",
                     "ClickPlacement", "gm", kNotSet},
        MissingPiece{"CardWithoutItsAvailableLook",
                     [](reef::Engine&, BattleRefs& r) {
                         // Card 0 is the villager's, and the expected path ends in its name, so a
                         // new card order breaks this row.
                         r.cards[0]->Get<UnitButtonComponent>()->availableIcon.Reset();
                     },
                     "Hud/Cards/Card_villager", "UnitButtonComponent", "availableIcon", kNotSet},
        MissingPiece{"CardWithoutItsGoldLabel",
                     [](reef::Engine&, BattleRefs& r) {
                         // Index 6 is the last of the seven cards, the unicorn's. Together with
                         // the row above, both ends of the hand are covered.
                         r.cards[6]->Get<UnitButtonComponent>()->unitGoldCostText.Reset();
                     },
                     "Hud/Cards/Card_unicorn", "UnitButtonComponent", "unitGoldCostText", kNotSet},
        MissingPiece{"SpotWithoutItsBar",
                     [](reef::Engine&, BattleRefs& r) { r.spots[0]->Get<RessourceSpot>()->hpSlider.Reset(); },
                     "Field/ResourceSpot", "RessourceSpot", "hpSlider", kNotSet},
        MissingPiece{"SoundManagerWithoutSource",
                     [](reef::Engine&, BattleRefs& r) { r.gm->Get<SoundManager>()->_source.Reset(); },
                     "GameManager", "SoundManager", "_source", kNotSet},
        // The castle.
        MissingPiece{"CastleWithFourOverlays",
                     [](reef::Engine&, BattleRefs& r) { r.castle->paopaos.pop_back(); }, "Field/Castle",
                     "Castle", "paopaos", "has 4 elements, needs 5"},
        MissingPiece{"CastleWithAPictureMissing",
                     [](reef::Engine&, BattleRefs& r) { r.castle->_CastleSprotes[2] = nullptr; },
                     "Field/Castle", "Castle", "_CastleSprotes", "element 2 is not set"},
        MissingPiece{"CastleWithoutFire",
                     [](reef::Engine&, BattleRefs& r) { r.castle->_fireParticles.clear(); }, "Field/Castle",
                     "Castle", "_fireParticles",
                     "needs its first element, the fire that grows with the damage"},
        MissingPiece{"CastleWithoutExplosion",
                     [](reef::Engine&, BattleRefs& r) { r.castle->bombEffect = {}; }, "Field/Castle",
                     "Castle", "bombEffect", kNotSet},
        MissingPiece{"CastleWithoutHealthBar",
                     [](reef::Engine&, BattleRefs& r) { r.castle->healthbar.Reset(); }, "Field/Castle",
                     "Castle", "healthbar", kNotSet},
        // The wave spawner: an empty list used to crash the first wave.
        MissingPiece{"WavesWithoutEnemies",
                     [](reef::Engine&, BattleRefs& r) { r.waves->goblinTypes.clear(); }, "Field/WaveSpawner",
                     "WaveSpawner", "goblinTypes", kEmpty},
        MissingPiece{"WavesWithAnEmptyEnemy",
                     [](reef::Engine&, BattleRefs& r) { r.waves->goblinTypes.push_back({}); },
                     "Field/WaveSpawner", "WaveSpawner", "goblinTypes", "element 1 is not set"},
        MissingPiece{"WavesWithoutSpawnPoints",
                     [](reef::Engine&, BattleRefs& r) { r.waves->spawnSpots.clear(); }, "Field/WaveSpawner",
                     "WaveSpawner", "spawnSpots", kEmpty},
        MissingPiece{"WavesWithoutPeaceMusic",
                     [](reef::Engine&, BattleRefs& r) { r.waves->peaceMusic.clear(); }, "Field/WaveSpawner",
                     "WaveSpawner", "peaceMusic", kEmpty},
        MissingPiece{"WavesWithoutBanner", [](reef::Engine&, BattleRefs& r) { r.waves->waveCount.Reset(); },
                     "Field/WaveSpawner", "WaveSpawner", "waveCount", kNotSet},
        MissingPiece{"TorchWithoutActiveFlames",
                     [](reef::Engine&, BattleRefs& r) { r.waves->fireEffects[0]->partActive.Reset(); },
                     "Field/WaveSpawner/TorchUpper", "FireEffect", "partActive", kNotSet},
        // The resource spawner.
        MissingPiece{"ResourcesWithoutTemplates",
                     [](reef::Engine&, BattleRefs& r) { r.resources->ressources.clear(); },
                     "Field/ResourceSpawner", "RessourceSpawner", "ressources", kEmpty},
        MissingPiece{"ResourcesWithoutInteractions",
                     [](reef::Engine&, BattleRefs& r) { r.resources->_interactionObjects.clear(); },
                     "Field/ResourceSpawner", "RessourceSpawner", "_interactionObjects", kEmpty},
        MissingPiece{"ResourcesWithoutSpawnPoints",
                     [](reef::Engine&, BattleRefs& r) { r.resources->startSpawnSpots.clear(); },
                     "Field/ResourceSpawner", "RessourceSpawner", "startSpawnSpots", kEmpty},
        MissingPiece{"ResourcesInDifficultyModeWithoutItsTime",
                     [](reef::Engine&, BattleRefs& r) {
                         // Switches the spawner to difficulty mode, the mode to which the expected
                         // message ties its demand.
                         r.resources->isGoblin = true;
                         // Zero is the border case: the time must be above 0, so 0 itself has to
                         // be refused.
                         r.resources->timeToMaxDifficulty = 0.0f;
                     },
                     "Field/ResourceSpawner", "RessourceSpawner", "timeToMaxDifficulty",
                     "must be above 0 in difficulty mode"},
        // The field units.
        MissingPiece{
            "EnemyWithoutDeathEffect",
            [](reef::Engine& e, BattleRefs& r) { OnField(e, r, "Fish").Add<UnitBehaviour>().isEnemy = true; },
            "Field/Fish", "UnitBehaviour", "deathEffect", kNotSet},
        MissingPiece{"FlickableUnitWithoutDeathEffect",
                     [](reef::Engine& e, BattleRefs& r) {
                         // This unit is not marked as an enemy, unlike the one in the row above.
                         // Being flickable is what makes it need a deathEffect.
                         reef::GameObject& net = OnField(e, r, "Net");
                         net.Add<UnitBehaviour>();
                         // Added after the UnitBehaviour that has to notice it. That works because
                         // the checks run once the whole scene is built, so the order in which
                         // components are added does not matter here.
                         net.Add<Flickable>();
                     },
                     "Field/Net", "UnitBehaviour", "deathEffect", kNotSet},
        MissingPiece{"PrincessWithoutHealthBar",
                     [](reef::Engine& e, BattleRefs& r) {
                         UnitBehaviour& princess = OnField(e, r, "Princess").Add<UnitBehaviour>();
                         // The flag is what calls for the health bar. The row neither marks the
                         // unit as an enemy nor makes it flickable, the two cases above that ask
                         // for a deathEffect.
                         princess.isPrincess = true;
                     },
                     "Field/Princess", "UnitBehaviour", "healthbar", kNotSet},
        MissingPiece{"PatrolWithoutWaypoints",
                     [](reef::Engine& e, BattleRefs& r) { OnField(e, r, "TowerGroup").Add<Patrol>(); },
                     "Field/TowerGroup", "Patrol", "patrolSpots", kEmpty},
        MissingPiece{"FlagsWithoutSecondFlagOrPatrol",
                     [](reef::Engine& e, BattleRefs& r) { OnField(e, r, "NetGroup").Add<Flags>(); },
                     "Field/NetGroup", "Flags", "flagTwo",
                     "is not set, and the object has no Patrol with a waypoint to take it from"},
        MissingPiece{"RingWithOneLook",
                     [](reef::Engine& e, BattleRefs& r) {
                         // One look is the refused count between two allowed ones: none at all is
                         // fine, and two give an idle and a hovered picture, but one leaves
                         // nothing to show on hovering.
                         OnField(e, r, "Group").Add<MoveCharacter>()._sprites = {
                             &e.render().sprites().Get("ring_idle")};
                     },
                     "Field/Group", "MoveCharacter", "_sprites",
                     "needs no looks or at least two (idle, then hovered)"},
        MissingPiece{"BandWithAnUnturnableUnit",
                     [](reef::Engine& e, BattleRefs& r) {
                         reef::GameObject& band = OnField(e, r, "Band");
                         band.Add<RedGoblinBand>();
                         // Made directly under the band and not with OnField, because the band
                         // examines its own children.
                         reef::GameObject& fish = e.CreateObject("Fish", &band.transform());
                         UnitBehaviour& unit = fish.Add<UnitBehaviour>();
                         unit.isEnemy = true;
                         // An enemy needs a deathEffect, as an earlier row shows. With this slot
                         // filled, the unit itself has no complaint, and the error comes from the
                         // band.
                         unit.deathEffect = Nothing();
                     },
                     "Field/Band", "RedGoblinBand", "children",
                     "the unit \"Fish\" carries no SetMoveforward to face the castle"},
        MissingPiece{"WanderingGroupWithAnUnturnableUnit",
                     [](reef::Engine& e, BattleRefs& r) {
                         reef::GameObject& group = OnField(e, r, "PrincessGroup");
                         group.Add<PatrolTwo>();
                         // Placed before the guard on purpose for the check: if any child without
                         // SetMoveforward were refused, the message would name "Look" and not
                         // "Guard".
                         e.CreateObject("Look", &group.transform());  // not a unit: need not turn
                         // Not marked as an enemy, so it needs no deathEffect, unlike the fish in
                         // the band above.
                         e.CreateObject("Guard", &group.transform()).Add<UnitBehaviour>();
                     },
                     "Field/PrincessGroup", "PatrolTwo", "children",
                     "the unit \"Guard\" carries no SetMoveforward to face the wander point"},
        // Cursor, presentation and audio helpers.
        MissingPiece{"FireManagerWithoutWall",
                     [](reef::Engine& e, BattleRefs& r) {
                         // One of the two templates is given, which leaves the fire wall as the
                         // piece to be named.
                         OnField(e, r, "FireManager").Add<FireManager>()._unitOnFirePrefab = Nothing();
                     },
                     "Field/FireManager", "FireManager", "_fireWallPrefab", kNotSet},
        MissingPiece{
            "SplatManagerWithoutSplat",
            [](reef::Engine& e, BattleRefs& r) { OnField(e, r, "SplatManager").Add<SplatManager>(); },
            "Field/SplatManager", "SplatManager", "_splatPrefab", kNotSet},
        MissingPiece{"RandomLooksWithAnEmptyLook",
                     [](reef::Engine& e, BattleRefs& r) {
                         RandomVisuals& v = OnField(e, r, "Fish").Add<RandomVisuals>();
                         // Turns on the choice among the looks, so that the list below is in use.
                         v.isRandomSprite = true;
                         // The first look is valid and the second is empty, so the message must
                         // point at element 1, counted from 0, and not merely say that the list is
                         // wrong.
                         v.sprites = {Nothing(), {}};
                     },
                     "Field/Fish", "RandomVisuals", "sprites", "element 1 is not set"},
        MissingPiece{"RandomSoundWithoutSource",
                     [](reef::Engine& e, BattleRefs& r) { OnField(e, r, "Ambience").Add<RandomSound>(); },
                     "Field/Ambience", "RandomSound", "_source", kNotSet}),
    testing::CaseName{});

// The counterpart to the table above: the same checks run on the scenes the game registers, and
// none may throw. EXPECT is used inside the loop so that one broken scene is reported by name and
// the rest are still tried.
TEST(GameScenes, EveryOneAssemblesWithWhatItsComponentsNeed) {
    reef::testing::Harness h;
    RegisterShowcaseScene(h.engine());
    RegisterSpineScene(h.engine());
    RegisterCardBenchScene(h.engine());
    RegisterSkirmishScene(h.engine());
    for (const std::string& scene : h.engine().SceneNames()) {
        // The modifiers are reset through a static call, without an engine or a scene, so loading
        // a scene is not relied on to clear them. Doing it before each load keeps one scene's
        // changes out of the next.
        ConfigNumber::ResetModifiers();
        EXPECT_NO_THROW(h.engine().LoadSceneImmediately(scene)) << scene;
        // Two frames are run as well, since a component can load without complaint and still throw
        // when it is first updated.
        EXPECT_NO_THROW(h.Step(2)) << scene;
    }
    // Guards the loop, which would pass without testing anything if no scene were registered. The
    // four registrations above give four names, so a scene added there raises this number.
    EXPECT_EQ(h.engine().SceneNames().size(), 4u);
}

}  // namespace
}  // namespace tidekeep
