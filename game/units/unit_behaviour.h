// UnitBehaviour: the combat part of every fighting figure (the player's units, the enemies, the
// princess). Two units fight when their triggers touch and their sides differ; an enemy touching the
// castle hits it. Hits come on a cooldown. A unit also carries the two deaths the cursor deals: set on
// fire by a fire wall (it runs off and dies) and flicked (it flies and dies where it lands). Every enemy
// death counts a kill; the princess's death ends the battle.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "engine/tween/ease.h"

namespace reef {
class Slider;
}

namespace tidekeep {

class UnitBehaviour : public reef::Component {
  public:
    /// Where a unit is in its life. Burning and Flying both mean `_disabled`.
    enum class State : uint8_t {
        Active,   // deals and takes damage
        Burning,  // set on fire: runs to a random point and dies there
        Flying,   // flicked: jumps to the landing point and dies there
        Dead,     // destroyed (at the end of the frame); nothing more happens to it
    };

    // --- fields, as the templates set them ---------------------------------------------------------
    // The flags are a bit each and come first, with the unit's state, in the bytes the component leaves
    // free (every fighting figure carries one).
    /// The side: enemies fight the player's units and the princess, and hit the castle.
    bool isEnemy : 1 = false;
    /// An enemy touches the castle.
    bool attackingCastle : 1 = false;
    /// The next castle hit may be dealt.
    bool canAttackCastle : 1 = false;
    /// Touches an opposing unit.
    bool attacking : 1 = false;
    /// The next unit hit may be dealt.
    bool canAttack : 1 = false;
    /// The unit destroys itself right after its first hit on a unit.
    bool dieOnImpact : 1 = false;
    /// The princess: her death ends the battle.
    bool isPrincess : 1 = false;
    /// Burning or flying: deals no damage and cannot burn or be flicked again.
    bool _disabled : 1 = false;

  private:
    State _state = State::Active;

  public:
    /// Current health; its value before the first frame is also the health bar's maximum.
    float health = 0.0f;
    /// Damage of one hit, on a unit or on the castle.
    float damage = 0.0f;
    /// The opposing unit last touched; empty when not fighting.
    reef::Ref<UnitBehaviour> target;
    /// Cooldown timer in seconds, shared by unit hits and castle hits.
    float currentTime = 0.0f;
    /// Played when the unit is set on fire or flicked.
    reef::AudioClipRef _yellingClip;
    /// Played when a hit leaves the unit standing (through FeedbackSounds; optional).
    reef::AudioClipRef _hitClip;
    /// Cooldown length in seconds; scaled once before the first frame by the attack-speed modifier.
    float attackDelay = 1.0f;
    /// Optional health bar (its maximum and value).
    reef::Ref<reef::Slider> healthbar;
    /// Made where the unit dies.
    reef::Template deathEffect;

    /// Speed of a burning unit's run in world units per second (constant all the way).
    static constexpr float kBurnRunSpeed = 2.0f;
    /// Farthest a burning unit runs, in world units.
    static constexpr float kBurnRunDistance = 5.0f;
    /// Height of a flicked unit's jump in world units.
    static constexpr float kFlickJumpHeight = 1.0f;
    /// The range of the yell's pitch (the low end is negative: some yells play backwards).
    static constexpr float kYellPitchMin = -0.9f;
    static constexpr float kYellPitchMax = 1.1f;
    /// Rounding the cooldown forgives, in seconds, so that sixty frames of 1/60 s make a second.
    static constexpr float kCooldownSlack = 1e-4f;

    // --- operations --------------------------------------------------------------------------------
    /// Lowers health by `dmg`; at 0 or below the unit dies (effect, game over for the princess, kill). A
    /// hit that leaves it standing shows (its HitFlash, if it has one) and sounds (_hitClip).
    void TakeDamage(float dmg);
    /// Raises health, within 0 and the health bar's maximum (needs the health bar).
    void Heal(float amount);
    /// Throws the unit in one jump to `landPoint` lasting `flickSpeed` seconds on `ease`; it dies on
    /// landing. Nothing if it already burns or flies.
    void GetFlicked(reef::Vec3 landPoint, reef::Ease ease, float flickSpeed);
    /// Sets the unit on fire: it leaves its group, runs to a random point and dies there. Nothing if it
    /// already burns or flies.
    void LightOnFire();
    /// Counts a kill for an enemy and destroys the unit's object. Only the first call counts.
    void DestroyUnit();
    /// Makes the death effect and a splat at the unit's position.
    void SpawnDeathEffects();
    /// Does nothing.
    void BuffUnit() {}

    /// Where the unit is in its life.
    State state() const { return _state; }
    /// Whether `other` fights this unit: their sides differ.
    bool IsOpponent(const UnitBehaviour& other) const { return other.isEnemy != isEnemy; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(reef::Collider2D& other) override;
    void OnTriggerExit(reef::Collider2D& other) override;

  private:
    /// The end of a burn or a flight.
    void DieAfterMovement();
    float YellPitch();
};

}  // namespace tidekeep
