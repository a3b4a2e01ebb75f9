/*
 * Keeps one health number and pushes it through the slider, whose value over its maximum picks the
 * stage for picture, overlay, collider and fire. OnStart sets the maximum that this fraction, Heal
 * and the revive depend on, so hits and heals belong after it. The frame update is a separate
 * path: it reads the mana from GM, pays the income, starts the game and sizes the particles. A
 * fall goes through GameOver to Explode one second later.
 */
#include "game/world/castle.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/audio/feedback_sounds.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {
namespace {

struct StageLook {
    float radius;
    float fireScale;
};
// Collider radius and fire size by damage stage, 0 intact to 4 most damaged.
constexpr StageLook kStages[5] = {{1.45f, 0.65f}, {1.7f, 0.8f}, {2.0f, 0.9f}, {2.25f, 1.0f}, {2.66f, 1.1f}};

}  // namespace

int Castle::StageFor(float r) {
    // Each bound belongs to the stage below it: 0.8 is stage 1, 0.2 is stage 4.
    if (r > 0.8f) return 0;
    if (r > 0.6f) return 1;
    if (r > 0.4f) return 2;
    if (r > 0.2f) return 3;
    return 4;
}

float Castle::StageRadius(int stage) {
    return kStages[std::clamp(stage, 0, 4)].radius;
}
float Castle::StageFireScale(int stage) {
    return kStages[std::clamp(stage, 0, 4)].fireScale;
}

void Castle::OnCreate() {
    RequireCount(_CastleSprotes, 5, "_CastleSprotes");
    RequireCount(paopaos, 5, "paopaos");
    RequireThat(!_fireParticles.empty() && _fireParticles[0], "_fireParticles",
                "needs its first element, the fire that grows with the damage");
    Require(castleSprite, "castleSprite");
    Require(healthbar, "healthbar");
    Require(partLose, "partLose");
    Require(partExplode, "partExplode");
    Require(bombEffect, "bombEffect");
    Instance = this;
}

void Castle::OnStart() {
    // A missing emitter still gets an entry of zeros, so that an index means the same emitter in
    // both lists.
    for (const auto& fire : _fireParticles)
        m_fireSizes.emplace_back(fire ? fire->startSize.min : 0.0f, fire ? fire->startSize.max : 0.0f);
    // The bonus goes in before the maximum is set, so it counts as part of full health and a
    // revive restores it too.
    health += static_cast<float>(ConfigNumber::StartAddHp);
    healthbar->SetMaximum(health);
    healthbar->SetValue(health);
}

void Castle::OnUpdate() {
    GM& gm = *GM::Instance;
    const int32_t m = gm.GetMana();
    const float dt = engine().time().DeltaTime();

    if (startedGame) {
        // Until the first wave the countdown keeps falling below 0, so income that is already due
        // is paid in the first frame that sees wave 1.
        if (timeBtwRessources <= 0.0f && WaveSpawner::Instance && WaveSpawner::Instance->WaveNum() >= 1) {
            gm.ChangeGold(goldIncrease);
            gm.ChangeMana(manaIncrease);
            timeBtwRessources = startTimeBtwRessources;
            FeedbackSounds::PlayIfHeard(incomeSound);
        } else {
            timeBtwRessources -= dt;
        }
    }
    if (!startedGame && m >= 1) gm.StartGame();

    // With the default fields, 350 mana is half of 700 and gives a target of 0.5; the scale moves
    // there by at most 0.3 per second rather than jumping.
    const float target =
        reef::math::Lerp(_minFireScale, _maxFireScale,
                         reef::math::FractionBetween(0.0f, _totalManaForMaxScale, static_cast<float>(m)));
    _currentFireScale = reef::math::StepToward(_currentFireScale, target, dt * _scaleSpeed);

    // The flames grow with the mana held: at the largest fire scale they have the size the scene gave
    // them, at the smallest a little under half of it.
    const float growth = _maxFireScale > 0.0f ? _currentFireScale / _maxFireScale : 1.0f;
    for (size_t i = 0; i < _fireParticles.size(); ++i) {
        const auto& fire = _fireParticles[i];
        if (!fire) continue;
        if (i < m_fireSizes.size())
            fire->startSize = {m_fireSizes[i].first * growth, m_fireSizes[i].second * growth};
        if (m == 0 && fire->emissionEnabled()) {
            fire->SetEmissionEnabled(false);
        } else if (m >= 1 && !fire->emissionEnabled()) {
            fire->SetEmissionEnabled(true);
        }
    }
}

void Castle::TakeDamage(float damage) {
    health -= damage;
    healthbar->SetValue(health);
    // The fraction picks the stage: 38 health left of 50 is 0.76, so stage 1 with radius 1.7 and
    // fire scale 0.8. A maximum of 0 counts as fully damaged instead of dividing by it.
    const float r = healthbar->maximum() > 0.0f ? healthbar->value() / healthbar->maximum() : 0.0f;
    if (healthBarTrans) {
        const reef::Vec3 s = healthBarTrans->localScale();
        healthBarTrans->SetLocalScale({s.x, s.y, s.z * r});
    }
    ApplyStage(StageFor(r));
    if (reef::Camera* cam = engine().render().mainCamera())
        if (auto* anim = cam->Get<reef::Animator>()) anim->FireTrigger("shake");
    if (damage > 0.0f) FeedbackSounds::PlayIfHeard(hitSound);
    // The dead flag keeps further hits on a fallen castle from ending the battle and exploding it
    // again.
    if (health <= 0.0f && !dead) GameOver();
}

void Castle::ApplyStage(int stage) {
    m_stage = stage;
    if (auto* sr = castleSprite->Get<reef::SpriteRenderer>()) sr->SetSprite(_CastleSprotes.at(stage));
    for (size_t i = 0; i < paopaos.size(); ++i)
        if (paopaos[i]) paopaos[i]->SetActiveFlag(static_cast<int>(i) == stage);
    if (auto* collider = Get<reef::CircleCollider2D>()) collider->SetRadius(StageRadius(stage));
    const float s = StageFireScale(stage);
    // This scales the emitter's transform, while OnUpdate sets its particle size, so damage and
    // mana act on the first fire independently.
    _fireParticles.at(0)->transform().SetLocalScale({s, s, s});
}

void Castle::GameOver() {
    GM::Instance->GameOver();
    dead = true;
    partLose->Play();
    CallAfter([this] { Explode(); }, 1.0f);
}

void Castle::Explode() {
    engine().Instantiate(bombEffect, transform().position(), reef::Quat::Identity());
    partExplode->Play();
    castleSprite->SetActiveFlag(false);
}

void Castle::ResetGameObject() {
    dead = false;
    // Flag and health must be restored before the zero hit below: that call then finds a fraction
    // of 1, applies stage 0 and does not fall again. It also shakes the camera, but plays no hit
    // sound.
    health = healthbar->maximum();
    healthbar->SetValue(healthbar->maximum());
    TakeDamage(0.0f);
    castleSprite->SetActiveFlag(true);
}

void Castle::Heal(float amount) {
    health = std::clamp(health + amount, 0.0f, healthbar->maximum());
    healthbar->SetValue(health);
}

}  // namespace tidekeep
