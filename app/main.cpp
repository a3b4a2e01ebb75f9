// Tidekeep (深海守城) on the desktop: the game's scenes and sounds handed to the SDL2 platform, which
// reads the command line and runs the window (or a headless run). `tidekeep --help` lists the options.
#include "engine/engine.h"
#include "game/audio/sound_bank.h"
#include "game/autoplay/autoplay_player.h"
#include "game/battle/battle_trace.h"
#include "game/battle/trace_detail.h"
#include "game/scenes/game_scenes.h"
#include "platform/sdl/desktop_app.h"

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    reef::platform::GameHooks game;
    game.registerScenes = [](reef::Engine& engine) { tidekeep::RegisterGameScenes(engine); };
    game.defaultScene = std::string(tidekeep::kDefaultScene);
    game.buildSounds = [](reef::ClipLibrary& clips, reef::Log& log) { tidekeep::BuildSoundBank(clips, log); };
    game.exportSounds = [](const reef::ClipLibrary& clips, const std::string& dir, reef::Log& log) {
        return tidekeep::ExportSounds(clips, dir, log);
    };
    auto detail = std::make_shared<tidekeep::TraceDetail>();
    game.startTraceDetail = [detail](reef::Engine& engine, const std::vector<std::string>& words) {
        return detail->Start(engine, words);
    };
    game.traceLine = [detail](reef::Engine& engine, uint64_t tick) {
        return detail->AddTo(engine, tidekeep::BattleTraceLine(engine, tick));
    };
    game.makeAutoplay = [](reef::Engine& engine, const std::string& mode,
                           uint64_t seed) -> std::unique_ptr<reef::InputSource> {
        const auto m = tidekeep::autoplay::ModeNamed(mode);
        return std::make_unique<tidekeep::autoplay::AutoplayPlayer>(
            engine, m.value_or(tidekeep::autoplay::Mode::Full), seed);
    };
    return reef::platform::RunDesktop(argc, argv, game);
}
