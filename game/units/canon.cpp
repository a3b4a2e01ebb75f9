#include "game/units/canon.h"

#include <cmath>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace tidekeep {
namespace {

/// From `a` towards `b` by `t` (0..1) along the shorter way, normalised.
reef::Quat NormalizedLerp(reef::Quat a, reef::Quat b, float t) {
    t = reef::math::ClampUnit(t);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    reef::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0.0f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

EnemyList::EnemyList(const std::vector<reef::GameObject*>& found) : m_size(found.size()) {
    if (found.empty()) return;
    std::shared_ptr<Entry[]> entries = std::make_shared<Entry[]>(found.size());
    for (size_t i = 0; i < found.size(); ++i) entries[i] = found[i];
    m_entries = std::move(entries);
}

bool EnemyList::Holds(const std::vector<reef::GameObject*>& found) const {
    if (found.size() != m_size) return false;
    for (size_t i = 0; i < m_size; ++i)
        if (!m_entries[i].Names(*found[i])) return false;
    return true;
}

void Canon::OnCreate() {
    Require(shotPoint, "shotPoint");
    Require(bullet, "bullet");
    Require(turningPart, "turningPart");
    Require(shotEffect, "shotEffect");
}

void Canon::OnUpdate() {
    if (!target) {
        LookForTarget();
        return;
    }
    TurnToTarget();
    Shoot();
}

void Canon::LookForTarget() {
    // One list of what the search found serves every cannon of this thread (they search one after the
    // other; a battle runs on one thread), and so does the newest list of enemies any of them made:
    // while the field holds the same enemies, every cannon that searches takes that list instead of a
    // copy of its own (an army of cannons each holding a copy of every crowd was the largest part of
    // the cannons' memory). What the cannon draws from is the same either way.
    static thread_local std::vector<reef::GameObject*> found;
    static thread_local EnemyList newest;
    engine().world().FindAllTagged(kTargetTag, found);
    if (!newest.Holds(found)) newest = EnemyList(found);
    enemies = newest;
    if (enemies.empty()) return;
    target = enemies[static_cast<size_t>(engine().random().Range(0, static_cast<int>(enemies.size())))];
}

void Canon::TurnToTarget() {
    const reef::Vec3 d = target->transform().position() - turningPart->position();
    const reef::Quat desired = reef::Quat::FromZ(std::atan2(d.y, d.x) * kDegreesPerRadian);
    turningPart->SetRotation(
        NormalizedLerp(turningPart->rotation(), desired, turnSpeed * engine().time().DeltaTime()));
}

void Canon::Shoot() {
    const double now = engine().time().Now();
    if (!(now > nextShotTime)) return;
    const reef::Vec3 muzzle = shotPoint->position();
    engine().Instantiate(shotEffect, muzzle, reef::Quat::Identity());
    if (reef::Camera* cam = engine().render().mainCamera())
        if (auto* anim = cam->Get<reef::Animator>()) anim->FireTrigger("shake");
    nextShotTime = now + timeBetweenShots;
    engine().Instantiate(bullet, muzzle, shotPoint->rotation());
    LookForTarget();
}

}  // namespace tidekeep
