/*
 * Passes the engine to each scene's registration function in turn and then registers the ad
 * manager's template, so one call at startup makes them all available by name.
 */
#include "game/scenes/game_scenes.h"

#include "game/scenes/ad_manager_assembly.h"
#include "game/scenes/ads_scene.h"
#include "game/scenes/battle_scene.h"
#include "game/scenes/dungeon_scene.h"
#include "game/scenes/platform_scene.h"
#include "game/scenes/racer_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/skirmish_scene.h"
#include "game/scenes/spine_scene.h"
#include "game/scenes/tweentest_scene.h"

namespace tidekeep {

void RegisterGameScenes(reef::Engine& engine) {
    // Coming first does not make a scene the opening one; kDefaultScene decides that, and it names
    // the battle.
    RegisterShowcaseScene(engine);
    RegisterSpineScene(engine);
    RegisterCardBenchScene(engine);
    RegisterSkirmishScene(engine);
    RegisterBattleScene(engine);
    RegisterRacerScene(engine);
    RegisterDungeonScene(engine);
    RegisterTweenTestScene(engine);
    RegisterAdsScene(engine);
    RegisterPlatformScene(engine);
    // The resources store's "AdMgrGo": the ad manager and the local ad network, from the configuration.
    RegisterAdManagerTemplate(engine);
}

}  // namespace tidekeep
