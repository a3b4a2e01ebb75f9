/*
 * Runs the battle's rules: gold and score, placing the cards' groups, and the start, loss, revival
 * and restart of a game. OnCreate checks the scene and adds the bought gold, then OnStart hooks
 * the drag handlers to the cards. Clicks and drags both store the chosen card in index and meet in
 * DropCharacter, which copies that card's template onto the field and has the copy pay. During
 * play, speed changes go through SetBattleTimeScale, so that a held pause keeps the clock at 0.
 */
#include "game/battle/gm.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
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
    // The names are keys: OnCreate looks up each group's unitName among them, so renaming an entry
    // without its group makes that check fail.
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
    // Everything the battle's hub shows, plays or calls comes from the scene.
    Require(aginBtn, "aginBtn");
    Require(DragSprite, "DragSprite");
    Require(UnitsButton, "UnitsButton");
    Require(goldDisplay, "goldDisplay");
    Require(manaDisplay, "manaDisplay");
    Require(goldWarning, "goldWarning");
    Require(manaWarning, "manaWarning");
    Require(charactersToPlace, "charactersToPlace");
    Require(mainCursor, "mainCursor");
    Require(cursorGraphics, "cursorGraphics");
    Require(defaultCursor, "defaultCursor");
    // Card i places charactersToPlace[i] and shows cursorGraphics[i].
    RequireThat(charactersToPlace.size() == UnitsButton.size(), "charactersToPlace",
                "has " + std::to_string(charactersToPlace.size()) + " groups for " +
                    std::to_string(UnitsButton.size()) + " cards; card i places group i");
    RequireThat(cursorGraphics.size() == UnitsButton.size(), "cursorGraphics",
                "has " + std::to_string(cursorGraphics.size()) + " pictures for " +
                    std::to_string(UnitsButton.size()) + " cards; card i shows picture i");
    for (const GroupTemplate& group : charactersToPlace)
        RequireThat(FindUnit(GameUnits, group.unitName) != nullptr, "charactersToPlace",
                    "the group \"" + group.tpl->name + "\" is priced as \"" + group.unitName +
                        "\", which names no unit of the catalogue");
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
    // The lose sequence leaves the scale at 0 and a restart only reloads the scene, so a new
    // battle has to set the clock going again itself.
    engine().time().SetScale(1.0f);
    engine().app().RequestResolution(1800, 900, true);
    engine().tweens().SetCapacity(500, 50);
    // Added to gold directly and not through ChangeGold, so bought gold never counts as earned.
    // Two rewards of 100 add 200 here.
    gold += ConfigNumber::StartAddGold;
}

void GM::OnStart() {
    // Without a main camera or an animator on it, camAnim stays unset; that is why the shake
    // triggers test it first.
    if (reef::Camera* cam = engine().render().mainCamera()) camAnim = cam->Get<reef::Animator>();
    soundManager = Get<SoundManager>();
    if (UnitDescription) UnitDescription->SetActiveFlag(false);
    StartRoutine(ObjectiveTooltip());
    // The three handlers of a drag belong to one card, each with its own index.
    const reef::Ref<GM> self(this);
    for (size_t i = 0; i < UnitsButton.size(); ++i) {
        const auto card = static_cast<int32_t>(i);
        reef::GameObject& button = *UnitsButton[i];
        // The handlers hold a Ref in place of a bare this and test it on each call, so an event
        // that comes after the manager is gone does nothing. The card's index is captured by value
        // because i moves on.
        AddTriggersListener(button, reef::UiEventType::BeginDrag, [self, card](reef::PointerEventData& data) {
            if (self) self->OnBeginDrag(data, card);
        });
        AddTriggersListener(button, reef::UiEventType::Drag, [self](reef::PointerEventData& data) {
            if (self) self->OnDrag(data);
        });
        AddTriggersListener(button, reef::UiEventType::EndDrag, [self, card](reef::PointerEventData& data) {
            if (self) self->EndDrag(data, card);
        });
    }
}

void GM::OnUpdate() {
    // The five-fold speed of L (or of the speed button) holds only while the battle goes on, so that the
    // lose sequence's slow motion and freeze are not overwritten behind the game-over screen.
    if (!gameOver) SetBattleTimeScale(fastForward || engine().input().KeyHeld(reef::Key::L) ? 5.0f : 1.0f);
    // A held battle stays still whatever else has set the time scale.
    if (m_pause.Held()) engine().time().SetScale(0.0f);
    goldDisplay->text = std::to_string(gold);
    manaDisplay->text = std::to_string(mana);
    // Unlike GameRestart, this reload keeps the bought modifiers, so OnCreate adds the start gold
    // again.
    if (engine().input().KeyPressed(reef::Key::R)) engine().ReloadScene();
}

void GM::StartGame() {
    // A second call would set the score's two counters back to 0 in the middle of a battle.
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
    // Only gains feed the score. Earning 50 and then spending 25 leaves gold 25 higher but the
    // total 50 higher.
    if (amountToAdd > 0) _totalGoldThisGame += amountToAdd;
    gold += amountToAdd;
}

float GM::ScreenScore() const {
    // Multiplied in 64 bits because the product can pass the 32-bit limit: 100000 gold times 30000
    // kills is 3000000000. A total of 75 gold and 5 kills scores 37.5.
    const int64_t product = static_cast<int64_t>(_totalGoldThisGame) * _totalEnemiesKilledThisGame;
    return static_cast<float>(product) * 0.1f;
}

double GM::LeaderboardScore() const {
    // The fraction is dropped, so 37.5 on the screen is submitted as 37. The clamp then keeps the
    // result within a 32-bit integer: a score of 3000000000 becomes 2147483647.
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
    // Repeated calls during one defeat would run the lose sequence and submit the score again.
    // GameAgain clears the flag, so a defeat after a revival passes here once more.
    if (gameOver) return;
    gameOver = true;
    waveSpawner->GameOver();
    StartRoutine(LoseSequence());
    // The returned task is not awaited, so the lose sequence does not wait for the submission.
    SendGrade({{"grade", LeaderboardScore()}});
}

reef::Routine GM::LoseSequence() {
    _scoreText->text = ScoreLine(ScreenScore());
    if (MusicManager::instance) MusicManager::instance->PlayMusic(loseMusic, true);
    SetBattleTimeScale(0.5f);
    co_await reef::Seconds(1.5f);
    SetBattleTimeScale(0.0f);
    gameoverCanvas->SetActiveFlag(true);
    // GameAgain sets isagain, so the button is offered at the first defeat only; a defeat after
    // the revival shows the screen without it.
    aginBtn->SetActiveFlag(!isagain);
}

// Carries on with the same game: gold, kills and earned gold are kept, so the score after a
// revival covers both parts. The clock is not touched here; with gameOver false again, the next
// OnUpdate takes it from 0 back to 1 or 5.
void GM::GameAgain() {
    waveSpawner->StartGame();
    gameoverCanvas->SetActiveFlag(false);
    castle->ResetGameObject();
    gameOver = false;
    isagain = true;
}

void GM::SetBattleTimeScale(float scale) {
    // If L is held during a pause, the 5 goes into m_pause and the clock stays at 0; the last
    // release then sets the 5.
    if (m_pause.Held()) {
        m_pause.SetScaleToRestore(scale);
    } else {
        engine().time().SetScale(scale);
    }
}

void GM::HoldPause(std::string_view who) {
    // The scale must be read before it is set to 0, or 0 would be what comes back at the end. A
    // second holder does pass 0, but only the first holder's value is kept.
    m_pause.Hold(who, engine().time().Scale());
    engine().time().SetScale(0.0f);
}

void GM::ReleasePause(std::string_view who) {
    // The condition tests whether a value came back, not whether it is nonzero: after the lose
    // sequence a restored scale of 0 is valid and has to be applied.
    if (const std::optional<float> scale = m_pause.Release(who)) engine().time().SetScale(*scale);
}

void GM::GameRestart() {
    // Cleared ahead of the reload because the new scene's OnCreate reads StartAddGold.
    ConfigNumber::ResetModifiers();
    engine().ReloadScene();
}

// The map is taken by value because the coroutine can outlive the call in GameOver, whose argument
// is a temporary; a reference could dangle across the co_await.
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
    // A platform login without a user is an error and not a quiet skip; the exception leaves
    // through the task.
    if (!login->_PlatformUser()) throw std::runtime_error("没有登录信息,无法提交成绩");
    OnlineServices& online = OnlineServices::For(engine());
    co_await online.board().UpdateStatistics(login->_PlatformUser(), grade, false);
    // Reached only when the update finishes without throwing, so the last submitted score is one
    // the leaderboard call completed for.
    online.NoteSubmitted(grade);
}

reef::Routine GM::ObjectiveTooltip() {
    SetTooltip(true, "生化鱼群即将来袭!!!");
    co_await reef::Seconds(5.0f);
    SetTooltip(false, "");
}

void GM::SetTooltip(bool enable, const std::string& text) {
    TooltipAnim->SetFlag("display", enable);
    // Hiding leaves the last text in the label and only switches the animator's flag.
    if (enable && !text.empty()) TooltipText->text = text;
}

bool GM::IsCard(int32_t i, const char* caller) const {
    // OnCreate has made the groups and the cursor pictures as many as the cards, so an index that
    // passes here is also in range for charactersToPlace and cursorGraphics.
    if (i >= 0 && static_cast<size_t>(i) < UnitsButton.size()) return true;
    engine().log().Error("GM::{}: {} is not a card's index (the scene has {} cards)", caller, i,
                         UnitsButton.size());
    return false;
}

void GM::PlaceGroup(const GroupTemplate& group, reef::Vec3 at) {
    reef::Ref<reef::GameObject> copy = engine().Instantiate(group.tpl, at, reef::Quat::Identity());
    auto* behaviour = copy->Get<GroupBehaviour>();
    if (!behaviour)
        RequireFailed("charactersToPlace", "the template \"" + group.tpl->name +
                                               "\" has no GroupBehaviour on its root to pay for it");
    // The copy takes its own cost, which is why a template without GroupBehaviour on its root is
    // refused above.
    behaviour->TakeCost();
}

void GM::SetCursor(const reef::Sprite* sprite) {
    if (sprite) {
        mainCursor->SetSprite(sprite);
        mainCursor->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    } else {
        // The scale is set along with the picture in both branches, since the doubled size of a
        // card's picture would otherwise stay on the default cursor.
        mainCursor->SetSprite(defaultCursor);
        mainCursor->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void GM::PlaceCharacter(int32_t ind) {
    if (!IsCard(ind, "PlaceCharacter")) return;
    if (!charactersToPlace[ind].CanAfford()) return;
    // This card goes down at the origin at once and returns before index and isPlacingCharacter
    // change, so it never waits for a drop.
    if (ind == kOriginCard) {
        PlaceGroup(charactersToPlace[ind], {0, 0, 0});
        if (camAnim) camAnim->FireTrigger("shake");
        soundManager->PlaySound(placeSound, 1.0f);
        return;
    }
    index = ind;
    isPlacingCharacter = true;
    SetCursor(cursorGraphics[ind]);
}

void GM::OnBeginDrag(reef::PointerEventData& Data, int32_t Index) {
    (void)Data;
    if (!IsCard(Index, "OnBeginDrag")) return;
    index = Index;
    isPlacingCharacter = true;
    DragSprite->SetSprite(cursorGraphics[Index]);
    // The visible ghost is also the mark of a drag: ClickPlacement reads it through DragGhostShown
    // and then leaves the pointer alone.
    DragSprite->owner().SetActiveFlag(true);
}

std::optional<reef::Vec3> GM::FieldPoint(reef::Vec2 screen) const {
    const reef::Camera* cam = engine().render().mainCamera();
    if (!cam) return std::nullopt;
    const reef::Vec3 w = cam->ScreenToWorld({screen.x, screen.y, 0.0f});
    // Depth is flattened to 0 so that the point lies in the field's plane. Without a camera there
    // is no point: OnDrag then leaves the ghost where it is, and DropCharacter falls back to the
    // origin.
    return reef::Vec3{w.x, w.y, 0.0f};
}

void GM::OnDrag(reef::PointerEventData& Data) {
    if (const std::optional<reef::Vec3> at = FieldPoint(Data.position))
        DragSprite->transform().SetPosition(*at);
}

void GM::EndDrag(reef::PointerEventData& Data, int32_t Index) {
    (void)Data;
    (void)Index;
    // DropCharacter works from the index that OnBeginDrag stored, so neither parameter is needed
    // here.
    DragSprite->owner().SetActiveFlag(false);
    DropCharacter();
}

void GM::DropCharacter() {
    // The engine's pointer as it is now, not a pointer event's position.
    const reef::Vec3 at = FieldPoint(engine().input().pointerPosition()).value_or(reef::Vec3{0, 0, 0});
    // A bad index skips only the group; the lines below still end the placement and bring the
    // default cursor back.
    if (IsCard(index, "DropCharacter")) PlaceGroup(charactersToPlace[index], at);
    isPlacingCharacter = false;
    SetCursor(nullptr);
    if (camAnim) camAnim->FireTrigger("shake");
    soundManager->PlaySound(placeSound, 1.0f);
    SetTooltip(false, "");
}

bool GM::DragGhostShown() const {
    return DragSprite && DragSprite->owner().activeFlag();
}

void GM::StopPlacingCharacter() {
    // index keeps its old value, which is meaningful only while isPlacingCharacter is true.
    isPlacingCharacter = false;
    SetCursor(nullptr);
    SetTooltip(false, "");
}

void GM::AddTriggersListener(reef::GameObject& obj, reef::UiEventType eventType,
                             std::function<void(reef::PointerEventData&)> action) {
    auto* trigger = obj.Get<reef::EventTrigger>();
    // Added only when the object has none, so a card's three handlers share one trigger. Entries
    // are appended and never replaced: registering the same action twice would run it twice per
    // event.
    if (!trigger) trigger = &obj.Add<reef::EventTrigger>();
    reef::EventTrigger::Entry entry{eventType, {}};
    entry.callback.Add(std::move(action));
    trigger->triggers.push_back(std::move(entry));
}

}  // namespace tidekeep
