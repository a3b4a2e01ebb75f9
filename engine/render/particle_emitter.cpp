#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/app/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace reef {
namespace {
float Draw(Random& random, FloatRange r) {
    return r.min == r.max ? r.min : random.Range(r.min, r.max);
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
    const auto want = static_cast<size_t>(cap);
    if (m_particles.capacity() < want) m_particles.reserve(want);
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
    m_particles.clear();
    m_aged = 0;
    m_looksToBlend = false;
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    TakeFrame();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::TakeFrame() {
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
    // parents: each step is the one Transform::LocalToWorld takes, so the points are its to the bit.
    Vec3 origin{0.0f, 0.0f, 0.0f}, tipX{1.0f, 0.0f, 0.0f}, tipY{0.0f, 1.0f, 0.0f};
    for (const Transform* k = &t; k; k = k->parent()) {
        const Quat r = k->localRotation();
        const Vec3 s = k->localScale(), p = k->localPosition();
        origin = r * Vec3::Scale(s, origin) + p;
        tipX = r * Vec3::Scale(s, tipX) + p;
        tipY = r * Vec3::Scale(s, tipY) + p;
    }
    m_frame.origin = origin;
    m_frame.axisX = (tipX - origin).xy();
    m_frame.axisY = (tipY - origin).xy();
    m_frame.scale = 0.5f * (m_frame.axisX.Length() + m_frame.axisY.Length());
}

void ParticleEmitter::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Random& random = System<Random>();
    // The draws happen in this order for every particle, so a seed always gives the same particles.
    Particle p;
    p.lifetime = std::max(Draw(random, startLifetime), 0.0f);
    const float speed = Draw(random, startSpeed);
    p.startSize = std::max(Draw(random, startSize), 0.0f);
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
    if (simulationSpace == SimulationSpace::World) {
        const Vec2 at = m_frame.Map(local);
        p.position = {m_frame.origin.x + at.x, m_frame.origin.y + at.y, m_frame.origin.z};
        p.velocity = m_frame.Map(dir * speed);
        p.startSize *= m_frame.scale;
    } else {
        p.position = {local.x, local.y, 0.0f};
        p.velocity = dir * speed;
    }
    p.size = p.startSize;
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleEmitter::Age(float dt) {
    m_aged = 0;
    if (m_particles.empty()) return;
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
    // One pass ages and moves the living and packs them to the front, oldest first still.
    Particle* out = m_particles.data();
    for (Particle& p : m_particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;  // its life is over
        p.velocity += pull;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        if (out != &p) *out = p;
        ++out;
    }
    m_particles.resize(static_cast<size_t>(out - m_particles.data()));
    m_aged = m_particles.size();
    m_looksToBlend = m_aged > 0;
}

void ParticleEmitter::BlendLooks() const {
    m_looksToBlend = false;
    const float growth = m_blend.growth;
    const Color from = m_blend.from, change = m_blend.change;
    // Those born after the step keep the looks they were born with.
    const size_t aged = std::min(m_aged, m_particles.size());
    for (size_t i = 0; i < aged; ++i) {
        Particle& p = m_particles[i];
        const float life = std::min(p.age / p.lifetime, 1.0f);  // a particle still here lives > 0 s
        p.size = p.startSize * (1.0f + growth * life);
        p.color = Color{from.r + change.r * life, from.g + change.g * life, from.b + change.b * life,
                        from.a + change.a * life};
    }
}

bool ParticleEmitter::FrozenStepMatters() const {
    for (size_t i = std::min(m_aged, m_particles.size()); i < m_particles.size(); ++i)
        if (m_particles[i].lifetime <= 0.0f) return true;
    if (!m_playing) return false;
    if (m_cycleOver) return m_particles.empty();
    if (!m_emissionEnabled) return false;
    for (size_t i = 0; i < bursts.size() && i < m_burstFired.size(); ++i)
        if (!m_burstFired[i] && bursts[i].time <= m_time) return true;
    return false;
}

void ParticleEmitter::Simulate(float dt) {
    if (!m_playing && m_particles.empty()) {
        // Nothing to age and nothing to emit: a step would only take the frame, which the next
        // emission takes anyway.
        m_aged = 0;
        return;
    }
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    TakeFrame();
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
                    for (int k = 0; k < b.count; ++k) EmitOne();
                }
            }
            const float emitting = looping ? dt : std::max(0.0f, std::min(end, length) - start);
            m_rateCarry += std::max(rateOverTime, 0.0f) * emitting;
            const auto whole = static_cast<int>(std::floor(m_rateCarry));
            m_rateCarry -= static_cast<float>(whole);
            for (int k = 0; k < whole; ++k) EmitOne();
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
    if (m_cycleOver && m_particles.empty()) {
        m_playing = false;
        GiveBackRoom();
    }
}

void ParticleEmitter::GiveBackRoom() {
    // A finished burst may stand for the rest of the battle (a mended cannon's sparkle): it keeps no
    // room for particles it will not have until it plays again, which reserves anew.
    std::vector<Particle>().swap(m_particles);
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
