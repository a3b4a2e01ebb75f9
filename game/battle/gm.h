// GM: the battle's hub, one per scene. It holds the player's gold and mana and the totals that make the
// score, the battle's state (waiting, running, over, revived), the unit catalogue, the head-up display
// hooks, and the two sequences of the battle's start (the tooltip) and end (the lose sequence). It also
// places the units of the cards: a card dragged onto the field (its begin-drag, drag and end-drag
// handlers are registered per card before the first frame), or clicked and then dropped by a tap.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/time/task.h"
#include "engine/ui/ui_event.h"
#include "game/battle/battle_pause.h"
#include "game/battle/group_behaviour.h"
#include "game/battle/unit.h"

namespace reef {
class Animator;
class SpriteRenderer;
class Text;
}  // namespace reef

namespace tidekeep {

class Castle;
class RessourceSpawner;
class SoundManager;
class WaveSpawner;

class GM : public reef::Component {
  public:
    GM();

    // --- fields, as the scene sets them ------------------------------------------------------------
    /// The one revive of this battle has been used.
    bool isagain = false;
    /// The revive button on the game-over screen.
    reef::Ref<reef::GameObject> aginBtn;
    /// The drag ghost of a card.
    reef::Ref<reef::SpriteRenderer> DragSprite;
    /// The GM of the loaded scene.
    static inline reef::Ref<GM> Instance;
    /// The unit cards; position i is card i.
    std::vector<reef::Ref<reef::GameObject>> UnitsButton;
    /// Current gold; the scene value is the base start gold.
    int32_t gold = 0;
    /// Current mana; the scene value is the start mana.
    int32_t mana = 0;
    reef::Ref<reef::Text> goldDisplay;
    reef::Ref<reef::Text> manaDisplay;
    /// Seconds between gold charges while a placed unit is carried.
    float startTimeBtwRessourceDecrease = 0.0f;
    /// Instantiated when gold is short.
    reef::Template goldWarning;
    /// Instantiated when mana is short.
    reef::Template manaWarning;
    /// The unit group placed by card i.
    std::vector<GroupTemplate> charactersToPlace;
    /// The card being placed.
    int32_t index = 0;
    /// A card is being placed; carrying units and the cursor's pictures stand aside while it is set.
    bool isPlacingCharacter = false;
    /// The cursor's picture: a unit's while a card is placed by click, else defaultCursor.
    reef::Ref<reef::SpriteRenderer> mainCursor;
    /// Per card index, the picture on the cursor and the drag ghost.
    std::vector<const reef::Sprite*> cursorGraphics;
    const reef::Sprite* defaultCursor = nullptr;
    /// The main camera's animator (trigger "shake"); found before the first frame.
    reef::Ref<reef::Animator> camAnim;
    /// Shows and hides the tooltip by the flag "display".
    reef::Ref<reef::Animator> TooltipAnim;
    reef::Ref<reef::Text> TooltipText;
    reef::Ref<reef::GameObject> UnitDescription;
    reef::Ref<reef::Text> UnitDescriptionText;
    /// The one-shot player on this object; found before the first frame.
    reef::Ref<SoundManager> soundManager;
    reef::AudioClipRef placeSound;
    /// The unit catalogue (seven entries, filled at construction).
    std::vector<Unit> GameUnits;
    reef::AudioClipRef firstUnitMusic;
    reef::AudioClipRef loseMusic;
    bool startedGame = false;
    reef::Ref<WaveSpawner> waveSpawner;
    reef::Ref<RessourceSpawner> resourceSpawner;
    reef::Ref<Castle> castle;
    /// The battle is lost and not (yet) revived.
    bool gameOver = false;
    reef::Ref<reef::GameObject> gameoverCanvas;
    reef::Ref<reef::Text> _scoreText;
    /// Gold earned since the battle started.
    int32_t _totalGoldThisGame = 0;
    /// Enemies killed since the battle started.
    int32_t _totalEnemiesKilledThisGame = 0;
    /// The speed button's five-fold speed: what holding L does, for a finger (L still works).
    bool fastForward = false;

    // --- operations ----------------------------------------------------------------------------------
    /// Starts the battle (the castle calls it when the first mana is held). A second call does nothing.
    void StartGame();
    /// Ends the battle: stops the waves, runs the lose sequence, submits the score. Ignored while over.
    void GameOver();
    /// Revives a lost battle: the waves go on with the next wave number and the castle is restored.
    void GameAgain();
    /// Clears the four run modifiers and reloads the scene.
    void GameRestart();
    /// Adds to gold (negative to spend); earnings also count towards the score.
    void ChangeGold(int32_t amountToAdd);
    int32_t GetGold() const { return gold; }
    int32_t GetMana() const { return mana; }
    /// Sets gold to 0.
    void ResetGold() { gold = 0; }
    void ChangeMana(int32_t amountToAdd) { mana += amountToAdd; }
    /// Counts one enemy killed.
    void KillEnemy() { ++_totalEnemiesKilledThisGame; }
    /// Submits `grade` to the leaderboard for the signed-in platform account (GameLogin's), an
    /// asynchronous task nobody awaits: nothing without a GameLogin of Type 2, a failure (no account, a
    /// refusal of the leaderboard) reaches the error log and the score is dropped.
    reef::Task<> SendGrade(std::map<std::string, double> grade);
    /// Shows or hides the tooltip; showing with the empty text keeps the previous text.
    void SetTooltip(bool enable, const std::string& text);
    /// `who` holds the battle still: the time scale is 0 from now on (whatever the L key or the lose
    /// sequence would set) until `who` lets go with ReleasePause. Several holders may hold it at once,
    /// each under its own name ("video", "pausePanel"); holding twice under one name counts once.
    void HoldPause(std::string_view who);
    /// `who` lets go. When nobody holds the battle any more, the time scale it would have now comes back
    /// at once (1, 5 while L is held, or the lose sequence's). A name that does not hold changes nothing.
    void ReleasePause(std::string_view who);
    /// Someone holds the battle still.
    bool Paused() const { return m_pause.Held(); }
    /// Who holds the battle still, in the order they took hold.
    const std::vector<std::string>& PauseHolders() const { return m_pause.holders(); }
    /// Registers `action` for events of `eventType` on the UI object `obj` (adding an event trigger if
    /// it has none).
    void AddTriggersListener(reef::GameObject& obj, reef::UiEventType eventType,
                             std::function<void(reef::PointerEventData&)> action);

    // --- placement of the cards' units --------------------------------------------------------------
    /// The card whose click places its group at once, at the world origin (the unicorn's).
    static constexpr int32_t kOriginCard = 6;

    /// Click placement of card `ind`. Nothing when the player cannot pay for its group. The unicorn's
    /// card (kOriginCard) places its group at the world origin at once, paid for, with the camera's
    /// shake and the placement sound; any other card becomes the card being placed, its unit's picture
    /// on the cursor, until DropCharacter, the end of a drag or StopPlacingCharacter. The scene binds it
    /// to the cards. An index that is not a card's is logged and ignored.
    void PlaceCharacter(int32_t ind);
    /// A card's begin-drag: card `Index` is being placed and the drag ghost shows its unit's picture
    /// (whether or not the player can pay for it).
    void OnBeginDrag(reef::PointerEventData& Data, int32_t Index);
    /// A card's drag: the ghost goes to the pointer's world point.
    void OnDrag(reef::PointerEventData& Data);
    /// A card's end-drag: the ghost hides and the card being placed is dropped at the pointer
    /// (DropCharacter). `Index` is the card's own; the card stored at the begin-drag is the one placed.
    void EndDrag(reef::PointerEventData& Data, int32_t Index);
    /// Places the group of the card being placed where the pointer is (its world point at depth 0) and
    /// has it pay for itself (GroupBehaviour::TakeCost); the placement ends, the cursor gets its plain
    /// picture back, the camera shakes, the placement sound plays and the tooltip hides, whether or not
    /// the group could be paid for. The end of a drag, and the tap on the field that ends a click
    /// placement.
    void DropCharacter();
    /// A card is being dragged: its ghost shows (from its begin-drag to its end-drag).
    bool DragGhostShown() const;
    /// Cancels a click placement: nothing is being placed, the cursor gets its plain picture back and
    /// the tooltip hides. The scene binds it to controls.
    void StopPlacingCharacter();

    /// The score on the game-over screen: gold earned x kills x 0.1 (the product taken wide, so that a
    /// long battle cannot overflow it).
    float ScreenScore() const;
    /// The score for the leaderboard: the screen score cut towards zero and kept within 32 bits.
    double LeaderboardScore() const;
    /// "分数: 37.5": the score line of the game-over screen.
    static std::string ScoreLine(float score);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    /// Puts `sprite` on the cursor at twice its size, or with none the plain cursor at its own size.
    void SetCursor(const reef::Sprite* sprite);
    /// The field's point (depth 0) under the screen point `screen`; none without a main camera.
    std::optional<reef::Vec3> FieldPoint(reef::Vec2 screen) const;
    /// A copy of `group` at `at`, paying for itself.
    void PlaceGroup(const GroupTemplate& group, reef::Vec3 at);
    /// `i` is a card's index; an index that is not is logged.
    bool IsCard(int32_t i, const char* caller) const;

    /// The battle's own time scale: set now, or kept for the end of a pause while the battle is held.
    void SetBattleTimeScale(float scale);

    reef::Routine ObjectiveTooltip();
    reef::Routine LoseSequence();

    BattlePause m_pause;
};

}  // namespace tidekeep
