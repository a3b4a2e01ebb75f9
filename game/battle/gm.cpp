#include "game/battle/gm.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/text.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/battle/config_number.h"
#include "game/online/game_login.h"
#include "game/online/online_services.h"
#include "game/world/castle.h"
#include "game/world/ressource_spawner.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {

GM::GM() {
    GameUnits = {
        Unit("villager", 25, 0, "转换装置：搜集能源"),
        Unit("warrior", 55, 0, "渔网：三点之间循环移动"),
        Unit("giant", 100, 0, "雷电法网：固定圆圈范围内移动"),
        Unit("defender", 130, 0, "α射线塔：两点之间快速移动"),
        Unit("cannon", 200, 0, "远距离武器"),
        Unit("bomb", 200, 0, "当敌人在附近大半径范围内造成高伤害时会引爆的炸药"),
        Unit("unicorn", 100, 0, "独角兽的祝福，将部分治愈生命值"),
    };
}

void GM::OnCreate() {
    // Everything the battle's hub shows, plays or calls comes from the scene. The cards' fields (the
    // placement by drag and drop) join this list with the cards.
    Require(aginBtn, "aginBtn");
    Require(goldDisplay, "goldDisplay");
    Require(manaDisplay, "manaDisplay");
    Require(TooltipAnim, "TooltipAnim");
    Require(TooltipText, "TooltipText");
    Require(UnitDescription, "UnitDescription");
    Require(UnitDescriptionText, "UnitDescriptionText");
    RequireThat(Get<SoundManager>() != nullptr, "soundManager", "needs a SoundManager on the same object");
    Require(placeSound, "placeSound");
    Require(firstUnitMusic, "firstUnitMusic");
    Require(loseMusic, "loseMusic");
    Require(waveSpawner, "waveSpawner");
    Require(resourceSpawner, "resourceSpawner");
    Require(castle, "castle");
    Require(gameoverCanvas, "gameoverCanvas");
    Require(_scoreText, "_scoreText");

    Instance = this;
    isagain = false;
    engine().time().SetScale(1.0f);
    engine().app().RequestResolution(1800, 900, true);
    engine().tweens().SetCapacity(500, 50);
    gold += ConfigNumber::StartAddGold;
}

void GM::OnStart() {
    if (reef::Camera* cam = engine().render().mainCamera()) camAnim = cam->Get<reef::Animator>();
    soundManager = Get<SoundManager>();
    if (UnitDescription) UnitDescription->SetActiveFlag(false);
    StartRoutine(ObjectiveTooltip());
}

void GM::OnUpdate() {
    // The five-fold speed of L holds only while the battle goes on, so that the lose sequence's slow
    // motion and freeze are not overwritten behind the game-over screen.
    if (!gameOver) engine().time().SetScale(engine().input().KeyHeld(reef::Key::L) ? 5.0f : 1.0f);
    goldDisplay->text = std::to_string(gold);
    manaDisplay->text = std::to_string(mana);
    if (engine().input().KeyPressed(reef::Key::R)) engine().ReloadScene();
}

void GM::StartGame() {
    if (startedGame) return;
    startedGame = true;
    waveSpawner->StartGame();
    resourceSpawner->spawnObjects = true;
    castle->startedGame = true;
    _totalGoldThisGame = 0;
    _totalEnemiesKilledThisGame = 0;
    if (MusicManager::instance) MusicManager::instance->PlayMusic(firstUnitMusic, true);
}

void GM::ChangeGold(int32_t amountToAdd) {
    if (amountToAdd > 0) _totalGoldThisGame += amountToAdd;
    gold += amountToAdd;
}

float GM::ScreenScore() const {
    const int64_t product = static_cast<int64_t>(_totalGoldThisGame) * _totalEnemiesKilledThisGame;
    return static_cast<float>(product) * 0.1f;
}

double GM::LeaderboardScore() const {
    const double score = std::trunc(static_cast<double>(ScreenScore()));
    constexpr auto kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
    constexpr auto kMin = static_cast<double>(std::numeric_limits<int32_t>::min());
    return score > kMax ? kMax : (score < kMin ? kMin : score);
}

std::string GM::ScoreLine(float score) {
    // The general format of a single-precision number: up to 7 significant digits, no trailing zeros,
    // an exponent from 10^7 on (37.5 stays 37.5, 30 stays 30, 10^9 is 1E+09).
    return fmt::format("分数: {:.7G}", score);
}

void GM::GameOver() {
    if (gameOver) return;
    gameOver = true;
    waveSpawner->GameOver();
    StartRoutine(LoseSequence());
    SendGrade({{"grade", LeaderboardScore()}});
}

reef::Routine GM::LoseSequence() {
    _scoreText->text = ScoreLine(ScreenScore());
    if (MusicManager::instance) MusicManager::instance->PlayMusic(loseMusic, true);
    engine().time().SetScale(0.5f);
    co_await reef::Seconds(1.5f);
    engine().time().SetScale(0.0f);
    gameoverCanvas->SetActiveFlag(true);
    aginBtn->SetActiveFlag(!isagain);
}

void GM::GameAgain() {
    waveSpawner->StartGame();
    gameoverCanvas->SetActiveFlag(false);
    castle->ResetGameObject();
    gameOver = false;
    isagain = true;
}

void GM::GameRestart() {
    ConfigNumber::ResetModifiers();
    engine().ReloadScene();
}

reef::Task<> GM::SendGrade(std::map<std::string, double> grade) {
    GameLogin* login = GameLogin::Instance.Get();
    if (!login) {
        // A scene without the platform login (the spine, the skirmish): the score stays in the log.
        std::string entries;
        for (const auto& [key, value] : grade)
            entries += fmt::format("{}{}={}", entries.empty() ? "" : ", ", key, value);
        engine().log().Info("SendGrade {{{}}}: no platform login in this scene; not submitted", entries);
        co_return;
    }
    if (login->Type != 2) co_return;
    if (!login->_PlatformUser()) throw std::runtime_error("没有登录信息,无法提交成绩");
    OnlineServices& online = OnlineServices::For(engine());
    co_await online.board().UpdateStatistics(login->_PlatformUser(), grade, false);
    online.NoteSubmitted(grade);
}

reef::Routine GM::ObjectiveTooltip() {
    SetTooltip(true, "生化鱼群即将来袭!!!");
    co_await reef::Seconds(5.0f);
    SetTooltip(false, "");
}

void GM::SetTooltip(bool enable, const std::string& text) {
    TooltipAnim->SetFlag("display", enable);
    if (enable && !text.empty()) TooltipText->text = text;
}

void GM::AddTriggersListener(reef::GameObject& obj, reef::UiEventType eventType,
                             std::function<void(reef::PointerEventData&)> action) {
    auto* trigger = obj.Get<reef::EventTrigger>();
    if (!trigger) trigger = &obj.Add<reef::EventTrigger>();
    reef::EventTrigger::Entry entry{eventType, {}};
    entry.callback.Add(std::move(action));
    trigger->triggers.push_back(std::move(entry));
}

}  // namespace tidekeep
