// Castle: the player's base. It holds the castle's health and shows it on a slider, changes its picture,
// bubble overlay, collider size and fire size in five damage stages, shakes the camera on every hit and
// falls with an explosion at 0 health, which ends the battle. It starts the battle at the first mana held
// and pays the income once the first wave has begun.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace reef {
class CircleCollider2D;
class ParticleEmitter;
class Slider;
}  // namespace reef

namespace tidekeep {

class Castle : public reef::Component {
  public:
    /// The battle has started; income runs (set by GM::StartGame).
    bool startedGame = false;
    /// The castle of the scene.
    static inline reef::Ref<Castle> Instance;
    /// Seconds between income ticks.
    float startTimeBtwRessources = 0.0f;
    /// Countdown to the next income tick.
    float timeBtwRessources = 0.0f;
    int32_t goldIncrease = 0;
    int32_t manaIncrease = 0;
    /// Current health; the scene value is the base health.
    float health = 0.0f;
    reef::Ref<reef::ParticleEmitter> partLose;
    reef::Ref<reef::ParticleEmitter> partExplode;
    /// Fallen and not restored.
    bool dead = false;
    /// The explosion effect made at the castle when it explodes.
    reef::Template bombEffect;
    /// The castle's picture (carries a sprite renderer).
    reef::Ref<reef::GameObject> castleSprite;
    /// The castle's fire; element 0 is also resized by damage stage.
    std::vector<reef::Ref<reef::ParticleEmitter>> _fireParticles;
    float _minFireScale = 0.3f;
    float _maxFireScale = 0.7f;
    float _scaleSpeed = 0.3f;
    float _totalManaForMaxScale = 700.0f;
    /// The fire scale that follows the mana.
    float _currentFireScale = 0.0f;
    /// The health bar; its maximum is the full health.
    reef::Ref<reef::Slider> healthbar;
    /// The five pictures, 0 intact to 4 most damaged.
    std::vector<const reef::Sprite*> _CastleSprotes;
    /// A second transform of the health bar; its depth scale follows the health fraction.
    reef::Ref<reef::Transform> healthBarTrans;
    /// The five bubble overlays, one per damage stage.
    std::vector<reef::Ref<reef::GameObject>> paopaos;
    /// Heard when an enemy hits the castle, and at each income tick (through FeedbackSounds; optional).
    reef::AudioClipRef hitSound;
    reef::AudioClipRef incomeSound;

    /// Takes a hit (enemies call it with their damage; ResetGameObject with 0).
    void TakeDamage(float damage);
    /// Heals by `amount`, within 0 and the full health; the stage's look stays until the next hit.
    void Heal(float amount);
    /// Restores full health, the intact look and the picture (the revive).
    void ResetGameObject();

    /// The damage stage (0 to 4) for a health fraction r.
    static int StageFor(float r);
    /// The stage last applied by a hit (0 before any).
    int stage() const { return m_stage; }
    /// The collider radius and fire scale of each stage.
    static float StageRadius(int stage);
    static float StageFireScale(int stage);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void GameOver();
    void Explode();
    void ApplyStage(int stage);

    int m_stage = 0;
    /// Each fire emitter's particle size as the scene set it; the fire scale shrinks or grows it.
    std::vector<std::pair<float, float>> m_fireSizes;
};

}  // namespace tidekeep
