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
/// Room a cannon's list of enemies may keep beyond twice its last search.
constexpr size_t kSpareRoom = 8;

}  // namespace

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
    // other; a battle runs on one thread), and each cannon's own list keeps room for about its last
    // search only: every cannon keeps one, so a list that kept the room of the largest crowd it ever saw
    // would make the whole army pay for every past crowd. Room is given back once a list would use less than
    // half of it, and taken with some to spare when it grows, so that a crowd that comes one fish at a time
    // does not allocate at every search.
    static thread_local std::vector<reef::GameObject*> found;
    engine().world().FindAllTagged(kTargetTag, found);
    const size_t n = found.size();
    if (enemies.capacity() > 2 * n + kSpareRoom) std::vector<reef::Ref<reef::GameObject>>().swap(enemies);
    if (enemies.capacity() < n) enemies.reserve(n + n / 2 + kSpareRoom);
    enemies.assign(found.begin(), found.end());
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
