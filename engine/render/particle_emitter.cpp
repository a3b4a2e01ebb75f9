#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/float_lanes.h"

namespace reef {
namespace {
float Draw(Random& random, FloatRange r) {
    return r.min == r.max ? r.min : random.Range(r.min, r.max);
}

using lanes::Float4;
using lanes::Int4;
using lanes::Load;
using lanes::Splat;
using lanes::Store;

// Exactly the rotation (0, 0, 0, 1), every component's bits.
bool IsNoTurn(const Quat& r) {
    static constexpr Quat kNone{};
    return std::memcmp(&r, &kNone, sizeof r) == 0;
}

}  // namespace

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Stop(true);
    GiveBackRoom();
    Renderer::OnDisable();
}

void ParticleEmitter::Reserve() {
    // Room for as many as the tuning can keep alive at once (capped by the maximum), so steady emission
    // never grows the array, without every small emitter holding room for the full maximum.
    float alive = std::max(rateOverTime, 0.0f) * std::max({startLifetime.min, startLifetime.max, 0.0f});
    for (const ParticleBurst& b : bursts) alive += static_cast<float>(std::max(b.count, 0));
    const float cap = std::min(static_cast<float>(std::max(maxParticles, 0)), std::ceil(alive) + 8.0f);
    const size_t blocks = (static_cast<size_t>(cap) + 3) / 4;
    if (m_slots.capacity() < blocks) m_slots.reserve(blocks);
}

void ParticleEmitter::Play() {
    if (m_playing) return;
    m_playing = true;
    m_cycleOver = false;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_burstFired.assign(bursts.size(), 0);
    Reserve();
}

void ParticleEmitter::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleEmitter::Clear() {
    m_slots.clear();
    m_used = m_live = m_aged = 0;
    m_viewStale = true;
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    TakeFrame();
    Random& random = System<Random>();
    for (int i = 0; i < count; ++i) EmitOne(random);
}

void ParticleEmitter::TakeFrame() {
    m_frameDue = false;
    const Transform& t = transform();
    // The world values are kept by the transform, so this check is a few reads; the frame itself walks
    // the parents.
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.worldScale();
    if (m_frameTaken && position == m_framePosition && rotation == m_frameRotation && scale == m_frameScale)
        return;
    m_framePosition = position;
    m_frameRotation = rotation;
    m_frameScale = scale;
    m_frameTaken = true;
    // The origin and the tips of the two axes taken to world space together, in one walk up the
    // parents, the three points' x, y and z each a vector of three lanes: each step is the one
    // Transform::LocalToWorld takes, lane by lane, so the points are its to the bit.
    Float4 x{0.0f, 1.0f, 0.0f, 0.0f}, y{0.0f, 0.0f, 1.0f, 0.0f}, z{0.0f, 0.0f, 0.0f, 0.0f};
    // A level that is not turned at all (most are) takes the product's shortcut, with the same bits.
    for (const Transform* k = &t; k; k = k->parent()) {
        const Quat r = k->localRotation();
        const Vec3 s = k->localScale(), p = k->localPosition();
        const Float4 sx = s.x * x, sy = s.y * y, sz = s.z * z;
        if (IsNoTurn(r)) {
            x = ((sx + 0.0f * sy) + 0.0f * sz) + p.x;
            y = ((0.0f * sx + sy) + 0.0f * sz) + p.y;
            z = ((0.0f * sx + 0.0f * sy) + sz) + p.z;
        } else {
            // The rotation's matrix as Quat::operator*(Vec3) works it out.
            const float x2 = r.x * 2, y2 = r.y * 2, z2 = r.z * 2;
            const float xx2 = r.x * x2, yy2 = r.y * y2, zz2 = r.z * z2;
            const float xy2 = r.x * y2, xz2 = r.x * z2, yz2 = r.y * z2;
            const float wx2 = r.w * x2, wy2 = r.w * y2, wz2 = r.w * z2;
            x = (((1 - (yy2 + zz2)) * sx + (xy2 - wz2) * sy) + (xz2 + wy2) * sz) + p.x;
            y = (((xy2 + wz2) * sx + (1 - (xx2 + zz2)) * sy) + (yz2 - wx2) * sz) + p.y;
            z = (((xz2 - wy2) * sx + (yz2 + wx2) * sy) + (1 - (xx2 + yy2)) * sz) + p.z;
        }
    }
    const Vec3 origin{x[0], y[0], z[0]}, tipX{x[1], y[1], z[1]}, tipY{x[2], y[2], z[2]};
    m_frame.origin = origin;
    m_frame.axisX = (tipX - origin).xy();
    m_frame.axisY = (tipY - origin).xy();
    m_frame.scale = 0.5f * (m_frame.axisX.Length() + m_frame.axisY.Length());
}

void ParticleEmitter::EmitInStep(int count) {
    if (count <= 0) return;
    if (m_frameDue) TakeFrame();
    Random& random = System<Random>();
    for (int k = 0; k < count; ++k) EmitOne(random);
}

void ParticleEmitter::EmitOne(Random& random) {
    if (static_cast<int>(m_live) >= maxParticles) return;
    // The draws happen in this order for every particle, so a seed always gives the same particles.
    const float lifetime = std::max(Draw(random, startLifetime), 0.0f);
    const float speed = Draw(random, startSpeed);
    float size = std::max(Draw(random, startSize), 0.0f);
    const float heading = (direction + (random.Value() - 0.5f) * arc) * kDegToRad;
    const Vec2 dir{std::cos(heading), std::sin(heading)};
    Vec2 local{};
    if (radius > 0.0f) {
        if (shape == ParticleShape::Circle) {
            local = dir * (radius * std::sqrt(random.Value()));
        } else {
            const float across = (random.Value() * 2.0f - 1.0f) * radius;
            const float side = direction * kDegToRad;
            local = Vec2{-std::sin(side), std::cos(side)} * across;
        }
    }
    Vec3 position;
    Vec2 velocity;
    if (simulationSpace == SimulationSpace::World) {
        const Vec2 at = m_frame.Map(local);
        position = {m_frame.origin.x + at.x, m_frame.origin.y + at.y, m_frame.origin.z};
        velocity = m_frame.Map(dir * speed);
        size *= m_frame.scale;
    } else {
        position = {local.x, local.y, 0.0f};
        velocity = dir * speed;
    }
    // Into the first free slot. When the blocks are full, a block is added while the room reserved
    // has one (no allocation; the dead wait for the step's pack); at the end of the room the dead are
    // packed out first, and the room grows only when all of them live.
    if (m_used == m_slots.size() * 4) {
        if (m_live < m_used && m_slots.size() == m_slots.capacity()) PackLiving();
        if (m_used == m_slots.size() * 4) m_slots.emplace_back();
    }
    Slots& b = m_slots[m_used / 4];
    const size_t i = m_used % 4;
    b.age[i] = 0.0f;
    b.lifetime[i] = lifetime;
    b.x[i] = position.x;
    b.y[i] = position.y;
    b.z[i] = position.z;
    b.vx[i] = velocity.x;
    b.vy[i] = velocity.y;
    b.startSize[i] = size;
    b.r[i] = startColor.r;
    b.g[i] = startColor.g;
    b.b[i] = startColor.b;
    b.a[i] = startColor.a;
    ++m_used;
    ++m_live;
    m_viewStale = true;
}

void ParticleEmitter::Age(float dt) {
    m_aged = 0;
    m_viewStale = true;
    if (m_used == 0) return;
    Vec2 fall{0.0f, -gravity};
    if (simulationSpace == SimulationSpace::Local && gravity != 0.0f) {
        // Gravity pulls down the world: turn it into the emitter's own axes.
        const Vec2 a = m_frame.axisX, b = m_frame.axisY;
        const float det = a.x * b.y - b.x * a.y;
        fall = std::fabs(det) > 1e-12f
                   ? Vec2{(b.y * fall.x - b.x * fall.y) / det, (-a.y * fall.x + a.x * fall.y) / det}
                   : Vec2{};
    }
    const Vec2 pull = fall * dt;
    const Color from = startColor;
    m_blend = {endSizeMultiplier - 1.0f, from,
               Color{endColor.r - from.r, endColor.g - from.g, endColor.b - from.b, endColor.a - from.a}};
    // Every used slot ages and moves, the dead too (harmlessly: nothing reads them), four at a time,
    // with the same operations a particle at a time would take; the dead are only counted here.
    const Float4 step = Splat(dt), pullX = Splat(pull.x), pullY = Splat(pull.y);
    const size_t blocks = (m_used + 3) / 4;
    // The blocks' address held here: the compiler cannot tell that the stores leave the vector alone.
    Slots* const slots = m_slots.data();
    // Ages and moves one block's four lanes; gives the lanes that died (-1 each).
    const auto ageBlock = [&](Slots& b) {
        const Float4 age = Load(b.age) + step;
        const Float4 vx = Load(b.vx) + pullX, vy = Load(b.vy) + pullY;
        Store(b.age, age);
        Store(b.vx, vx);
        Store(b.vy, vy);
        Store(b.x, Load(b.x) + vx * step);
        Store(b.y, Load(b.y) + vy * step);
        return age >= Load(b.lifetime);
    };
    Int4 dead{};  // -1 per death, lane by lane
    for (size_t k = 0; k + 1 < blocks; ++k) dead += ageBlock(slots[k]);
    {
        // The last block counts only its used lanes.
        const Int4 died = ageBlock(slots[blocks - 1]);
        const auto usedLanes = static_cast<int32_t>(m_used - (blocks - 1) * 4);
        const Int4 used = Int4{0, 1, 2, 3} < Int4{usedLanes, usedLanes, usedLanes, usedLanes};
        dead += died & used;
    }
    const auto deaths = static_cast<size_t>(-(dead[0] + dead[1] + dead[2] + dead[3]));
    m_aged = m_used;
    m_live = m_used - deaths;
    if (m_live == 0) {
        m_used = m_aged = 0;
    } else if (deaths > m_live / 2) {
        // Packed when the dead are more than half the living, so a step never ages more than half
        // as many slots again as there are particles, and a death is moved past about twice.
        PackLiving();
    }
}

bool ParticleEmitter::Lives(size_t i) const {
    const Slots& b = m_slots[i / 4];
    return i >= m_aged || !(b.age[i % 4] >= b.lifetime[i % 4]);
}

void ParticleEmitter::PackLiving() {
    // The living before the first death stay where they are.
    size_t i = 0;
    while (i < m_used && Lives(i)) ++i;
    size_t out = i, agedOut = std::min(i, m_aged);
    for (; i < m_used; ++i) {
        if (!Lives(i)) continue;
        const Slots& from = m_slots[i / 4];
        Slots& to = m_slots[out / 4];
        const size_t f = i % 4, t = out % 4;
        to.age[t] = from.age[f];
        to.lifetime[t] = from.lifetime[f];
        to.x[t] = from.x[f];
        to.y[t] = from.y[f];
        to.vx[t] = from.vx[f];
        to.vy[t] = from.vy[f];
        to.z[t] = from.z[f];
        to.startSize[t] = from.startSize[f];
        if (i < m_aged) {
            ++agedOut;  // its birth colour is read no more
        } else {
            to.r[t] = from.r[f];
            to.g[t] = from.g[f];
            to.b[t] = from.b[f];
            to.a[t] = from.a[f];
        }
        ++out;
    }
    m_used = m_live = out;
    m_aged = agedOut;
    m_viewStale = true;
}

void ParticleEmitter::MakeView() const {
    m_viewStale = false;
    m_view.clear();
    if (m_view.capacity() < m_slots.capacity() * 4) m_view.reserve(m_slots.capacity() * 4);
    const float growth = m_blend.growth;
    const Color from = m_blend.from, change = m_blend.change;
    for (size_t i = 0; i < m_used; ++i) {
        if (!Lives(i)) continue;
        const Slots& b = m_slots[i / 4];
        const size_t l = i % 4;
        Particle& p = m_view.emplace_back();
        p.position = {b.x[l], b.y[l], b.z[l]};
        p.velocity = {b.vx[l], b.vy[l]};
        p.age = b.age[l];
        p.lifetime = b.lifetime[l];
        p.startSize = b.startSize[l];
        if (i < m_aged) {
            const float life = std::min(p.age / p.lifetime, 1.0f);  // a particle still here lives > 0 s
            p.size = p.startSize * (1.0f + growth * life);
            p.color = Color{from.r + change.r * life, from.g + change.g * life, from.b + change.b * life,
                            from.a + change.a * life};
        } else {
            // Born since the step: the looks it was born with.
            p.size = p.startSize;
            p.color = Color{b.r[l], b.g[l], b.b[l], b.a[l]};
        }
    }
}

bool ParticleEmitter::FrozenStepMatters() const {
    for (size_t i = m_aged; i < m_used; ++i)
        if (m_slots[i / 4].lifetime[i % 4] <= 0.0f) return true;
    if (!m_playing) return false;
    if (m_cycleOver) return m_live == 0;
    if (!m_emissionEnabled) return false;
    for (size_t i = 0; i < bursts.size() && i < m_burstFired.size(); ++i)
        if (!m_burstFired[i] && bursts[i].time <= m_time) return true;
    return false;
}

void ParticleEmitter::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    // Local particles are drawn and pulled through the frame, so it follows the emitter every step;
    // world ones need it only to be born, so the step takes it when it first emits.
    if (simulationSpace == SimulationSpace::Local)
        TakeFrame();
    else
        m_frameDue = true;
    // Frozen: nothing ages, the rate owes nothing, the cycle stands. Only what a step of 0 would still
    // do goes on: a burst due at this very time (an emitter played while frozen) and the like.
    if (dt == 0.0f && !FrozenStepMatters()) return;
    Age(dt);
    if (!m_playing) return;
    if (!m_cycleOver) {
        const float length = std::max(duration, 1e-4f);
        const float start = m_time;
        const float end = start + dt;
        if (m_emissionEnabled) {
            for (size_t i = 0; i < bursts.size() && i < m_burstFired.size(); ++i) {
                if (m_burstFired[i]) continue;
                const ParticleBurst& b = bursts[i];
                if (b.time <= start || b.time < end) {
                    m_burstFired[i] = 1;
                    EmitInStep(b.count);
                }
            }
            const float emitting = looping ? dt : std::max(0.0f, std::min(end, length) - start);
            m_rateCarry += std::max(rateOverTime, 0.0f) * emitting;
            const auto whole = static_cast<int>(m_rateCarry);  // never negative: truncation is the floor
            m_rateCarry -= static_cast<float>(whole);
            EmitInStep(whole);
        }
        m_time = end;
        if (m_time >= length) {
            if (looping) {
                m_time = std::fmod(m_time, length);
                std::fill(m_burstFired.begin(), m_burstFired.end(), uint8_t{0});
            } else {
                m_time = length;
                m_cycleOver = true;
            }
        }
    }
    if (m_cycleOver && m_live == 0) {
        m_playing = false;
        GiveBackRoom();
    }
}

void ParticleEmitter::GiveBackRoom() {
    // A finished burst may stand for the rest of the battle (a mended cannon's sparkle): it keeps no
    // room for particles it will not have until it plays again, which reserves anew.
    std::vector<Slots>().swap(m_slots);
    std::vector<Particle>().swap(m_view);
    m_used = m_live = m_aged = 0;
    m_viewStale = false;
}

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.position;
    const Vec2 at = m_frame.Map(p.position.xy());
    return {m_frame.origin.x + at.x, m_frame.origin.y + at.y, m_frame.origin.z + p.position.z};
}

float ParticleEmitter::WorldSize(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.size : p.size * m_frame.scale;
}

}  // namespace reef
