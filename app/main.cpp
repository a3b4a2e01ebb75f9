// Tidekeep (深海守城) on the desktop: the game's scenes and sounds handed to the SDL2 platform, which
// reads the command line and runs the window (or a headless run). `tidekeep --help` lists the options.
#include "engine/engine.h"
#include "game/audio/sound_bank.h"
#include "game/battle/battle_trace.h"
#include "game/scenes/ad_manager_assembly.h"
#include "game/scenes/ads_scene.h"
#include "game/scenes/dungeon_scene.h"
#include "game/scenes/platform_scene.h"
#include "game/scenes/racer_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/skirmish_scene.h"
#include "game/scenes/spine_scene.h"
#include "game/scenes/tweentest_scene.h"
#include "platform/sdl/desktop_app.h"

int main(int argc, char** argv) {
    reef::platform::GameHooks game;
    game.registerScenes = [](reef::Engine& engine) {
        tidekeep::RegisterShowcaseScene(engine);
        tidekeep::RegisterSpineScene(engine);
        tidekeep::RegisterSkirmishScene(engine);
        tidekeep::RegisterRacerScene(engine);
        tidekeep::RegisterDungeonScene(engine);
        tidekeep::RegisterTweenTestScene(engine);
        tidekeep::RegisterAdsScene(engine);
        tidekeep::RegisterPlatformScene(engine);
        // The resources store's "AdMgrGo": the ad manager and the local ad network, from the configuration.
        tidekeep::RegisterAdManagerTemplate(engine);
    };
    // The skirmish is the most complete battle so far: it opens unless --scene says otherwise.
    game.defaultScene = std::string(tidekeep::kSkirmishScene);
    game.buildSounds = [](reef::ClipLibrary& clips, reef::Log& log) { tidekeep::BuildSoundBank(clips, log); };
    game.exportSounds = [](const reef::ClipLibrary& clips, const std::string& dir, reef::Log& log) {
        return tidekeep::ExportSounds(clips, dir, log);
    };
    game.traceLine = [](reef::Engine& engine, uint64_t tick) {
        return tidekeep::BattleTraceLine(engine, tick);
    };
    return reef::platform::RunDesktop(argc, argv, game);
}
