#include "game/units/unit_behaviour.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/slider.h"
#include "game/audio/feedback_sounds.h"
#include "game/audio/sound_manager.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_wall.h"
#include "game/cursor/flickable.h"
#include "game/presentation/hit_flash.h"
#include "game/presentation/splat_manager.h"
#include "game/world/castle.h"

namespace tidekeep {

// Every fighting figure carries one: 128 bytes (a class of the pool) on 64-bit builds.
static_assert(sizeof(void*) != 8 || sizeof(UnitBehaviour) == 128);

void UnitBehaviour::OnCreate() {
    // A unit that can burn (an enemy) or be flicked ends its run or flight with its death effect, and
    // the princess, whom the unicorn heals, needs the bar that gives her maximum health.
    if (isEnemy || Get<Flickable>()) Require(deathEffect, "deathEffect");
    if (isPrincess) Require(healthbar, "healthbar");
}

void UnitBehaviour::OnStart() {
    if (healthbar) healthbar->SetMaximum(health);
    attackDelay = attackDelay + attackDelay * ConfigNumber::MuQianAttackSpeed / -20.0f;
    // Past 20 the modifier would make the delay negative; a delay of 0 already hits every frame.
    attackDelay = std::max(attackDelay, 0.0f);
}

void UnitBehaviour::OnUpdate() {
    if (_disabled) return;
    if (healthbar) healthbar->SetValue(health);

    if (attacking && canAttack) {
        if (target) target->TakeDamage(damage);
        if (dieOnImpact) {
            DestroyUnit();
            return;
        }
        canAttack = false;
    }
    if (attackingCastle && canAttackCastle) {
        Castle::Instance->TakeDamage(damage);
        canAttackCastle = false;
    }

    // The cooldown runs in every frame in which a kind of hit waits to be armed again, including the
    // frame of the hit itself, so that a unit in lasting contact hits once per attackDelay.
    if (!canAttack || !canAttackCastle) {
        currentTime += engine().time().DeltaTime();
        if (currentTime + kCooldownSlack >= attackDelay) {
            currentTime = 0.0f;
            canAttack = true;
            canAttackCastle = true;
        }
    }
}

void UnitBehaviour::OnTriggerEnter(reef::Collider2D& other) {
    reef::GameObject& obj = other.owner();
    if (auto* unit = obj.Get<UnitBehaviour>(); unit && IsOpponent(*unit)) {
        currentTime = 0.0f;
        attacking = true;
        canAttack = true;
        target = unit;
    }
    if (isEnemy && obj.Get<Castle>()) {
        attackingCastle = true;
        canAttackCastle = true;
    }
    if (auto* wall = obj.Get<FireWall>()) {
        if (isEnemy) LightOnFire();
        wall->DestroyWall();
    }
}

void UnitBehaviour::OnTriggerExit(reef::Collider2D& other) {
    reef::GameObject& obj = other.owner();
    if (auto* unit = obj.Get<UnitBehaviour>(); unit && IsOpponent(*unit)) {
        // Any opponent leaving ends the fight, whether or not it was the current target.
        target.Reset();
        attacking = false;
    }
    if (isEnemy && obj.Get<Castle>()) attackingCastle = false;
}

void UnitBehaviour::TakeDamage(float dmg) {
    if (_state == State::Dead) return;  // two hits in one frame kill once
    health -= dmg;
    if (health > 0.0f) {
        if (dmg > 0.0f) {
            if (auto* flash = Get<HitFlash>()) flash->Flash();
            FeedbackSounds::PlayIfHeard(_hitClip);
        }
        return;
    }
    if (deathEffect) SpawnDeathEffects();
    if (isPrincess) GM::Instance->GameOver();
    // A burning or flying unit must not die a second time when its movement would have ended.
    engine().tweens().KillTweens(transform(), false);
    DestroyUnit();
}

void UnitBehaviour::DestroyUnit() {
    if (_state == State::Dead) return;
    _state = State::Dead;
    if (isEnemy) GM::Instance->KillEnemy();
    engine().Destroy(owner());
}

void UnitBehaviour::SpawnDeathEffects() {
    const reef::Vec3 at = transform().position();
    if (deathEffect) engine().Instantiate(deathEffect, at, reef::Quat::Identity());
    SplatManager::Instance->SpawnSplat(at);
}

void UnitBehaviour::Heal(float amount) {
    health = std::clamp(health + amount, 0.0f, healthbar->maximum());
}

float UnitBehaviour::YellPitch() {
    return engine().random().Range(kYellPitchMin, kYellPitchMax);
}

void UnitBehaviour::LightOnFire() {
    if (_disabled || _state == State::Dead) return;
    _disabled = true;
    _state = State::Burning;
    transform().SetParent(nullptr, true);
    const reef::Vec2 r = engine().random().InsideUnitCircle();
    FireManager::Instance->SetUnitAblaze(transform());
    const float pitch = YellPitch();
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(_yellingClip, pitch);

    const reef::Vec3 p = transform().position();
    const reef::Vec3 to{p.x + kBurnRunDistance * r.x, p.y + kBurnRunDistance * r.y, 2.0f * p.z};
    engine()
        .tweens()
        .MoveTo(transform(), to, kBurnRunSpeed)
        .BySpeed()
        .Ease(reef::Ease::Linear)
        .OnComplete([self = reef::Ref<UnitBehaviour>(this)] {
            if (self) self->DieAfterMovement();
        });
}

void UnitBehaviour::GetFlicked(reef::Vec3 landPoint, reef::Ease ease, float flickSpeed) {
    if (_disabled || _state == State::Dead) return;
    _disabled = true;
    _state = State::Flying;
    transform().SetParent(nullptr, true);
    const float pitch = YellPitch();
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(_yellingClip, pitch);

    engine()
        .tweens()
        .JumpTo(transform(), landPoint, kFlickJumpHeight, 1, flickSpeed)
        .Ease(ease)
        .OnComplete([self = reef::Ref<UnitBehaviour>(this)] {
            if (self) self->DieAfterMovement();
        });
}

void UnitBehaviour::DieAfterMovement() {
    engine().tweens().KillTweens(transform(), false);
    SpawnDeathEffects();
    DestroyUnit();
}

}  // namespace tidekeep
