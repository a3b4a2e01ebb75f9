/*
 * Takes one snapshot of the battle and packs it into a single JSON object, block by block: clock,
 * game manager, waves, castle, units, cards, cursor, head-up display, sound, online state, menu
 * and built-in player. Each block finds its part through a singleton or a search of the engine and
 * fills its keys from it. When the part is absent, the block writes null under the same names, so
 * the top-level keys do not vary from line to line.
 */
#include "game/battle/battle_trace.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/audio/music_manager.h"
#include "game/autoplay/autoplay_player.h"
#include "game/battle/battle_hud.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/battle/group_behaviour.h"
#include "game/battle/pause_panel.h"
#include "game/battle/unit_button_component.h"
#include "game/cursor/bomb.h"
#include "game/cursor/cursor_follow.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_wall.h"
#include "game/frontend/game_start.h"
#include "game/online/game_login.h"
#include "game/online/online_services.h"
#include "game/units/broken_canon.h"
#include "game/units/bullet.h"
#include "game/units/canon.h"
#include "game/units/ressource_spot.h"
#include "game/units/unit_behaviour.h"
#include "game/units/villager.h"
#include "game/world/castle.h"
#include "game/world/wave_spawner.h"
#include "services/ad_sdk/local_ad_sdk.h"

namespace tidekeep {

std::string BattleTraceLine(reef::Engine& engine, uint64_t tick) {
    using nlohmann::json;
    json j;
    j["tick"] = tick;
    j["time"] = engine.time().Now();
    j["timeScale"] = engine.time().Scale();
    j["scene"] = engine.ActiveSceneName();

    if (GM* gm = GM::Instance.Get()) {
        j["gold"] = gm->gold;
        j["mana"] = gm->mana;
        j["started"] = gm->startedGame;
        j["over"] = gm->gameOver;
        j["revived"] = gm->isagain;
        j["kills"] = gm->_totalEnemiesKilledThisGame;
        j["goldEarned"] = gm->_totalGoldThisGame;
        j["tooltip"] = gm->TooltipText ? json(gm->TooltipText->text) : json(nullptr);
        // Both arms are wrapped in json because a conditional needs one common type; a bool beside
        // a bare nullptr would not compile.
        j["tooltipShown"] = gm->TooltipAnim ? json(gm->TooltipAnim->GetFlag("display")) : json(nullptr);
        j["scoreLine"] = gm->_scoreText ? json(gm->_scoreText->text) : json(nullptr);
        j["gameOverShown"] = gm->gameoverCanvas ? json(gm->gameoverCanvas->activeInTree()) : json(nullptr);
        j["paused"] = gm->PauseHolders();
    } else {
        // This list has to name the same keys as the branch above. A key added only there would
        // vanish from the line in a scene without a game manager.
        for (const char* k : {"gold", "mana", "started", "over", "revived", "kills", "goldEarned", "tooltip",
                              "tooltipShown", "scoreLine", "gameOverShown", "paused"})
            j[k] = nullptr;
    }

    if (WaveSpawner* w = WaveSpawner::Instance.Get()) {
        j["wave"] = w->waveNum;
        const bool shown = w->waveCount && w->waveCount->owner().activeInTree();
        // A spawner whose banner is hidden still gives a string; null is kept for a scene with no
        // spawner. The alpha below is written whether or not the banner shows.
        j["banner"] = shown ? json(w->waveCount->text) : json("");
        j["bannerAlpha"] = w->waveCount ? json(w->waveCount->color.a) : json(nullptr);
    } else {
        j["wave"] = nullptr;
        j["banner"] = nullptr;
        j["bannerAlpha"] = nullptr;
    }
    // Counted by tag with no look at the unit's state, whereas unitsEnemy below leaves out dead
    // units and bullets, so the two numbers can differ.
    j["enemies"] = engine.world().FindAllTagged("Enemy").size();

    if (Castle* c = Castle::Instance.Get()) {
        j["castleHealth"] = c->health;
        j["castleStage"] = c->stage();
        j["castleFallen"] = c->dead;
    } else {
        j["castleHealth"] = nullptr;
        j["castleStage"] = nullptr;
        j["castleFallen"] = nullptr;
    }

    // The units on the field, by side; burning and flying ones are still counted on their side. A
    // cannon's bullet carries a unit to hit with, but it is no figure.
    int playerUnits = 0, enemyUnits = 0, burning = 0, flying = 0;
    // Stays null unless the loop meets a princess that is not dead, so a dead princess reads the
    // same as none. With several, the last one visited is reported.
    json princessHealth = nullptr;
    for (UnitBehaviour* u : engine.world().FindAll<UnitBehaviour>()) {
        if (u->state() == UnitBehaviour::State::Dead || u->Get<Bullet>()) continue;
        (u->isEnemy ? enemyUnits : playerUnits) += 1;
        if (u->state() == UnitBehaviour::State::Burning) ++burning;
        if (u->state() == UnitBehaviour::State::Flying) ++flying;
        if (u->isPrincess) princessHealth = u->health;
    }
    j["unitsPlayer"] = playerUnits;
    j["unitsEnemy"] = enemyUnits;
    j["princessHealth"] = princessHealth;
    j["burning"] = burning;
    j["flying"] = flying;

    // The economy: the placement under way, each card's look, and what the cards put on the field; and
    // the speed button.
    if (GM* gm = GM::Instance.Get()) {
        j["placing"] = gm->isPlacingCharacter;
        j["speedButton"] = gm->fastForward;
        json cards = json::array();
        for (const auto& card : gm->UnitsButton) {
            // A card without its object, button component or icon still pushes a null, so entry i
            // of the array stays card i.
            const auto* button = card ? card->Get<UnitButtonComponent>() : nullptr;
            cards.push_back(button && button->availableIcon ? json(button->availableIcon->activeFlag())
                                                            : json(nullptr));
        }
        j["cards"] = cards;
    } else {
        j["placing"] = nullptr;
        j["cards"] = nullptr;
        j["speedButton"] = nullptr;
    }
    j["groups"] = engine.world().FindAll<GroupBehaviour>().size();
    j["villagers"] = engine.world().FindAll<Villager>().size();
    j["spots"] = engine.world().FindAll<RessourceSpot>().size();

    // The cursor's fire, the walls it laid, the bombs and the cannons on the field.
    const CursorFollow* cursor = CursorFollow::Instance.Get();
    j["cursorOnFire"] = cursor ? json(cursor->CursorOnFire()) : json(nullptr);
    j["fuel"] = cursor ? json(cursor->_currentFireValue) : json(nullptr);
    // With a fire manager and no walls this is 0; null means the scene has no fire manager at all.
    j["fireWalls"] = FireManager::Instance ? json(engine.world().FindAll<FireWall>().size()) : json(nullptr);
    // The counts hang on the game manager: an empty field in a battle reads 0, while a scene
    // without a battle reads null.
    if (GM::Instance) {
        int waiting = 0, lit = 0;
        for (const Bomb* b : engine.world().FindAll<Bomb>()) (b->_isLit ? lit : waiting) += 1;
        // The library turns a braced list into an object when each element is a pair that starts
        // with a string, so this gives {"lit":1,"waiting":2} and not nested arrays.
        j["bombs"] = {{"waiting", waiting}, {"lit", lit}};
        j["cannons"] = engine.world().FindAll<Canon>().size();
        j["brokenCannons"] = engine.world().FindAll<BrokenCanon>().size();
    } else {
        j["bombs"] = nullptr;
        j["cannons"] = nullptr;
        j["brokenCannons"] = nullptr;
    }

    // The pause panel, and what the head-up display shows.
    const PausePanel* pause = engine.FindFirst<PausePanel>();
    j["pausePanel"] = pause ? json(pause->IsOpen()) : json(nullptr);
    const BattleHud* hud = engine.FindFirst<BattleHud>();
    // All or nothing: one unset label makes the whole hud entry null, since the object below reads
    // the four texts without further checks.
    if (hud && hud->waveLabel && hud->killsLabel && hud->castleLabel && hud->speedLabel)
        j["hud"] = {{"wave", hud->waveLabel->text},
                    {"kills", hud->killsLabel->text},
                    {"castle", hud->castleLabel->text},
                    {"speed", hud->speedLabel->text}};
    else
        j["hud"] = nullptr;

    // Null stands both for no music manager and for a manager with no current clip.
    reef::AudioClipRef music = MusicManager::instance ? MusicManager::instance->CurrentClip() : nullptr;
    j["music"] = music ? json(music->name) : json(nullptr);

    // The rewarded video on the screen, by its placement.
    const AdManager* ads = AdManager::Instance.Get();
    // The cast gives null when the manager runs on another kind of SDK, so the ad key can name a
    // placement only with the local one. Without a manager, or with no video playing, it is null
    // as well.
    const auto* network = ads ? dynamic_cast<const services::LocalAdSdk*>(ads->sdk.Get()) : nullptr;
    j["ad"] =
        network && !network->playingPlacement().empty() ? json(network->playingPlacement()) : json(nullptr);

    // The platform account, the last age-compliance result and the last score the leaderboard took.
    const GameLogin* login = GameLogin::Instance.Get();
    OnlineServices* online = OnlineServices::Find(engine);
    // The same login type that GM::SendGrade asks for before it submits a score. With any other
    // type the account reads null, which keeps "not a platform login" apart from "not signed in".
    const bool platform = login && login->Type == 2 && online;
    j["account"] = platform ? json(online->sdk().accounts().SignedIn()) : json(nullptr);
    // The test is whether a code exists, not what it is: a code of 0 is written as 0, and null
    // means that no result has come yet.
    j["compliance"] =
        login && login->lastComplianceCode() ? json(*login->lastComplianceCode()) : json(nullptr);
    j["lastSubmittedScore"] =
        online && online->lastSubmittedScore() ? json(*online->lastSubmittedScore()) : json(nullptr);

    // The start menu: what of it shows, and the run modifiers its upgrades bought.
    const GameStart* menu = GameStart::Instance.Get();
    // Tests the reference before the object, so a menu part left unset in the scene reads as not
    // shown and is never dereferenced.
    auto shown = [](const reef::Ref<reef::GameObject>& obj) { return obj && obj->activeInTree(); };
    if (menu) {
        j["menuShown"] = shown(menu->StartUI);
        // The first page found showing wins and 0 means none: with the second and third both
        // active, the result is 2. The dialog below works the same way, with privacy ahead of
        // agreement.
        j["tutorialPage"] = shown(menu->JiaoChengOne)     ? 1
                            : shown(menu->JiaoChengTwo)   ? 2
                            : shown(menu->JiaoChengThree) ? 3
                                                          : 0;
        j["dialog"] = shown(menu->YingSi)   ? json("privacy")
                      : shown(menu->Yonghu) ? json("agreement")
                                            : json(nullptr);
        j["rankShown"] = shown(menu->rankGoj);
        j["addTime"] = menu->AddTime;
    } else {
        for (const char* k : {"menuShown", "tutorialPage", "dialog", "rankShown", "addTime"}) j[k] = nullptr;
    }
    // These are static numbers that outlive the scene, so they are written outside the menu check
    // and have values even where there is no menu.
    j["startAddGold"] = ConfigNumber::StartAddGold;
    j["startAddHp"] = ConfigNumber::StartAddHp;
    j["muQianAttackSpeed"] = ConfigNumber::MuQianAttackSpeed;
    j["wanKuangShouYi"] = ConfigNumber::WanKuangShouYi;

    // The built-in player, when it plays: its mode, its last action and how many it has begun.
    if (const autoplay::AutoplayPlayer* player = autoplay::AutoplayPlayer::Current())
        j["autoplay"] = {{"mode", autoplay::ModeName(player->mode())},
                         {"action", player->lastAction()},
                         {"actions", player->actions()}};
    else
        j["autoplay"] = nullptr;
    // An indent of -1 keeps the output on one line, and Chinese text is written as it is, not as
    // escapes. With the replace handler, invalid UTF-8 in a label becomes a replacement character;
    // the default handler would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tidekeep
