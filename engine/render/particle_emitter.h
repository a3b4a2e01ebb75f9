// reef::ParticleEmitter: the game's particle emitter (the castle's fire, explosions, the wave's bubbles),
// simulated on the CPU in RenderWorld::Update after the tweens, with the engine's random generator, so a
// seed and a sequence of frames give the same particles every run. Particles live in slots of four, a
// field at a time, reserved up to what the tuning keeps alive (at most `maxParticles`): steady emission
// allocates nothing. A step ages and moves four particles at once and leaves the dead in their slots;
// they are packed out when they are many or their room is needed. An emitter that has stopped with
// nothing left (a one-shot whose last particle has died, a hidden emitter) gives its slots back.
//
// Emission: `rateOverTime` particles per second plus `bursts` at set times of each cycle of `duration`
// seconds (a looping emitter starts a new cycle; a one-shot one stops emitting after one). Each particle
// gets a lifetime, speed and size drawn from their ranges, starts on the shape (a circle of `radius`, or
// the base of a cone) heading within `arc` degrees around `direction`, falls with `gravity`, and blends
// from `startColor` to `endColor` and from its start size to `endSizeMultiplier` times it over its life.
//
// Tuning values are plain fields, set at assembly or any time; the state (playing, emission) goes
// through the methods.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace reef {

class Random;

/// A range to draw a value from, uniformly, both ends included (min == max gives a constant).
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// Where new particles start and which way they head.
enum class ParticleShape : uint8_t {
    /// Anywhere inside a circle of `radius` (within the arc), heading outwards from its centre.
    Circle,
    /// Along a line of 2 x `radius` across `direction`, heading within the arc around `direction`.
    Cone,
};

/// The space particles live in once emitted.
enum class SimulationSpace : uint8_t {
    /// They stay where they were emitted when the emitter moves (smoke, sparks).
    World,
    /// They move, turn and scale with the emitter (a flame on a torch).
    Local,
};

/// One live particle. Position and velocity are in the emitter's simulation space.
struct Particle {
    Vec3 position{};
    /// Units per second.
    Vec2 velocity{};
    /// Seconds lived, and seconds it lives in all.
    float age = 0.0f;
    float lifetime = 1.0f;
    /// Size (world units across, or local units in local space) at birth and now.
    float startSize = 1.0f;
    float size = 1.0f;
    /// Colour now (alpha fades it).
    Color color = Color::White();
};

class ParticleEmitter final : public Renderer {
  public:
    /// An emitter with the default tuning above; it plays on awake.
    ParticleEmitter() : Renderer(RendererKind::Particles) {}

    // --- main -----------------------------------------------------------------------------------
    /// Length of one emission cycle in seconds.
    float duration = 5.0f;
    /// Starts a new cycle when one ends (bursts repeat); otherwise emission stops after one cycle.
    bool looping = true;
    /// Starts playing when enabled.
    bool playOnEnable = true;
    /// Simulates on unscaled time (keeps moving while the game is frozen).
    bool useUnscaledTime = false;
    /// The most particles alive at once; emission beyond it is dropped.
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;

    // --- emission -------------------------------------------------------------------------------
    /// Particles per second while playing with emission on.
    float rateOverTime = 10.0f;
    /// Counts emitted at set times of each cycle.
    std::vector<ParticleBurst> bursts;

    // --- each particle --------------------------------------------------------------------------
    /// Seconds a particle lives.
    FloatRange startLifetime{1.0f, 1.0f};
    /// Start speed in world units per second.
    FloatRange startSpeed{1.0f, 1.0f};
    /// Start size in world units.
    FloatRange startSize{0.2f, 0.2f};
    /// Size at the end of life as a multiple of the start size (blends linearly; 1 keeps the size).
    float endSizeMultiplier = 1.0f;
    /// Colour at birth and at death (blends linearly; the default fades white out).
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    /// Pull downwards (world -y) in world units per second squared; negative rises (bubbles).
    float gravity = 0.0f;

    // --- shape ----------------------------------------------------------------------------------
    ParticleShape shape = ParticleShape::Circle;
    /// World units at scale 1 (0: a point).
    float radius = 0.0f;
    /// Heading in degrees, counter-clockwise from +x (90 is up), turned with the emitter.
    float direction = 90.0f;
    /// Spread of headings in degrees around `direction` (360: every way).
    float arc = 360.0f;

    // --- look -----------------------------------------------------------------------------------
    /// The picture of every particle, or null for plain round dots.
    const Sprite* sprite = nullptr;

    // --- state ----------------------------------------------------------------------------------
    /// Starts (or, if stopped, restarts) a cycle from time 0. Already playing: nothing changes.
    void Play();
    /// Stops emitting; living particles finish their lives, or vanish at once with `clear`.
    void Stop(bool clear = false);
    /// Removes every living particle (emission goes on if playing).
    void Clear();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Playing: from Play until Stop, or for a one-shot emitter until its cycle is over and its last
    /// particle has died.
    bool IsPlaying() const { return m_playing; }
    /// Producing new particles right now: playing, in a cycle, with emission on.
    bool IsEmitting() const { return m_playing && !m_cycleOver && m_emissionEnabled; }
    /// Switches emission on or off without stopping; living particles carry on either way.
    void SetEmissionEnabled(bool enabled) { m_emissionEnabled = enabled; }
    /// Emission is switched on (it may still be idle: stopped, or its one cycle over).
    bool emissionEnabled() const { return m_emissionEnabled; }
    /// Seconds into the current cycle.
    float time() const { return m_time; }

    /// The living particles, oldest first. The list is made from the slots on the first read after a
    /// change, with each one's size and colour blended from its age then, not in the step: a frame that
    /// is not drawn does not pay for them. The span holds until the next step, emission or clear.
    std::span<const Particle> particles() const {
        if (m_viewStale) MakeView();
        return m_view;
    }
    /// How many particles live.
    int particleCount() const { return static_cast<int>(m_live); }
    /// How many particles there is room for without allocating (for tests and benchmarks).
    size_t particleRoom() const { return m_slots.capacity() * 4; }
    /// A living particle's position in world space.
    Vec3 WorldPosition(const Particle& p) const;
    /// A living particle's size in world units.
    float WorldSize(const Particle& p) const;

    /// One simulation step of `dt` seconds (already chosen scaled or unscaled). Called by the render world.
    /// A step of 0 (a frozen game) costs next to nothing: it only follows the emitter if it moved and
    /// fires a burst that is due. A stopped emitter with no particle left costs nothing at all (the
    /// check is inline: the render world's loop makes no call for it).
    void Simulate(float dt) {
        if (!m_playing && m_live == 0) {
            // Nothing to age and nothing to emit: a step would only take the frame, which the next
            // emission takes anyway.
            m_used = m_aged = 0;
            return;
        }
        Step(dt);
    }

    /// Plays on awake. Subclass hooks call the base.
    void OnEnable() override;
    /// Stops and clears: a hidden emitter leaves nothing behind.
    void OnDisable() override;

  private:
    /// Simulate's step of an emitter that plays or has particles alive.
    void Step(float dt);
    /// The emitter's transform as a 2D map from local to world space, taken once per step.
    struct Frame {
        Vec3 origin{};
        Vec2 axisX{1.0f, 0.0f};
        Vec2 axisY{0.0f, 1.0f};
        float scale = 1.0f;
        Vec2 Map(Vec2 v) const { return axisX * v.x + axisY * v.y; }
    };
    /// Four particles, a field at a time, so that a step ages and moves four at once. Slot i is lane
    /// i % 4 of block i / 4. Lanes past the last used slot hold nothing anyone reads.
    struct alignas(16) Slots {
        // What every step reads and writes.
        float age[4], lifetime[4], x[4], y[4], vx[4], vy[4];
        // Set at birth: z and the start size, and the colour it was born with, which is read only until
        // its first step (then its colour is blended from its age) and so is not moved after that.
        float z[4], startSize[4], r[4], g[4], b[4], a[4];
    };
    /// Takes the frame anew when the emitter's world position, rotation or scale changed since the last.
    void TakeFrame();
    /// Ages and moves every used slot, counts the dead and packs them out when they are many; the
    /// looks wait for MakeView.
    void Age(float dt);
    /// Whether slot `i` holds a living particle: born since the last step, or aged and not past its life.
    bool Lives(size_t i) const;
    /// Moves the living to the front of the slots, oldest first still.
    void PackLiving();
    /// Makes the list particles() returns: the living, with the particles aged by the last step given
    /// the size and colour of their age with the tuning that step had (what a step that blended them
    /// itself would have written, to the bit) and those born since with the looks they were born with.
    void MakeView() const;
    /// Whether a step of 0 would change anything: a burst due now, a particle born since the last step
    /// that lives no time at all, or a finished one-shot that stops playing.
    bool FrozenStepMatters() const;
    /// Emits `count` particles in a step, taking the frame first if the step has not yet taken it.
    void EmitInStep(int count);
    /// One particle from the engine's generator `random`, unless the maximum lives.
    void EmitOne(Random& random);
    void Reserve();
    /// Frees the slots and the list (only when no particle lives).
    void GiveBackRoom();

    /// How the last step blends sizes and colours over a life.
    struct LookBlend {
        float growth = 0.0f;  // end size multiplier - 1
        Color from{};
        Color change{};  // end colour - start colour
    };

    std::vector<Slots> m_slots;  // every block in it is in use or was; its capacity is the room
    size_t m_used = 0;           // slots in use, oldest first: the living and the dead not yet packed
    size_t m_live = 0;           // the living among them
    size_t m_aged = 0;           // the slots before this index have been through a step
    // The list particles() returns, made on a read after a change (mutable for that read).
    mutable std::vector<Particle> m_view;
    mutable bool m_viewStale = false;
    std::vector<uint8_t> m_burstFired;  // one per burst, this cycle
    Frame m_frame;
    // The world values the frame was taken at (valid once m_frameTaken).
    Vec3 m_framePosition{};
    Quat m_frameRotation{};
    Vec3 m_frameScale{};
    bool m_frameTaken = false;
    // A world-space step takes the frame only when it emits (nothing else of the step reads it).
    bool m_frameDue = false;
    LookBlend m_blend;  // the last step's, for the particles before m_aged
    bool m_playing = false;
    bool m_cycleOver = false;
    bool m_emissionEnabled = true;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace reef
