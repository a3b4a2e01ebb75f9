// reef::Tweener: move, jump and scale tweens of transforms and float or integer tweens through a getter
// and a setter, advanced once per frame in scaled time (frame step 6). A tween whose target (or owner)
// is destroyed is dropped without completing. Start values are taken when the tween is made.
//
//     engine.tweens().MoveTo(transform(), goal, 2.0f).BySpeed().OnComplete([self = reef::Ref(this)] {...});
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace reef {

class Transform;
class Tweener;

/// Names one tween; its setters configure it right after it is made. Stale handles do nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    /// The easing curve (default out-quad).
    TweenHandle& Ease(reef::Ease curve);
    /// Reads the length given at creation as a speed (units per second) instead of seconds: the tween
    /// lasts distance / speed. A speed of 0 or less finishes at the next step.
    TweenHandle& BySpeed();
    /// Called once when the tween completes (not when it is killed without completing or dropped).
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Still running.
    bool IsActive() const;
    /// Stops it; with `complete` it jumps to its end value and calls its completion first.
    void Kill(bool complete = false);
    /// The tween's length in seconds (after BySpeed, the computed one); 0 for a stale handle.
    float Duration() const;

  private:
    friend class Tweener;
    TweenHandle(Tweener* owner, uint32_t slot, uint32_t generation)
        : m_owner(owner), m_slot(slot), m_generation(generation) {}
    Tweener* m_owner = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

class Tweener {
  public:
    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// Moves `target`'s world position to `to` over `seconds`.
    TweenHandle MoveTo(Transform& target, Vec3 to, float seconds);
    /// Jumps `target` to `to` in `jumps` arcs of `height` world units above the straight path.
    TweenHandle JumpTo(Transform& target, Vec3 to, float height, int jumps, float seconds);
    /// Scales `target`'s local scale to `to`.
    TweenHandle ScaleTo(Transform& target, Vec3 to, float seconds);
    /// Tweens a float from `get()` to `to`, writing every step through `set`. With an `owner`, the
    /// tween is dropped once the owner is destroyed.
    TweenHandle TweenTo(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                        Ref<Object> owner = {});
    /// Tweens an integer; each step writes the value rounded to the nearest integer.
    TweenHandle TweenTo(std::function<int()> get, std::function<void(int)> set, int to, float seconds,
                        Ref<Object> owner = {});

    /// Kills every tween of `target`; with `complete` they jump to their ends and complete first.
    /// Returns how many were killed.
    int KillTweens(const Transform& target, bool complete = false);
    /// Kills every tween.
    void KillAll();
    /// Reserves storage for `tweens` plain tweens and `sequences` more for chained ones.
    void SetCapacity(size_t tweens, size_t sequences);
    size_t Capacity() const { return m_pool.capacity(); }
    /// Running tweens.
    size_t ActiveCount() const;
    /// Tweens of `target` that are running.
    int CountTweens(const Transform& target) const;

    /// Advances every tween by `dt` seconds (frame step 6). Tweens made during the advance start next time.
    void Update(float dt);

  private:
    friend class TweenHandle;
    enum class Kind : uint8_t { Move, Jump, Scale, Float, Int };
    // What a tween calls. Kept apart from the tween (and made only when needed) so that the tweens
    // the frame walks are small and side by side, and so that a callback that is running stays put
    // when new tweens make the pool grow.
    struct Callbacks {
        std::function<void(float)> setFloat;
        std::function<void(int)> setInt;
        std::function<void()> onComplete;
    };
    struct Tween {
        uint32_t generation = 1;
        bool live = false;
        bool speedBased = false;
        bool hasOwner = false;
        Kind kind = Kind::Move;
        reef::Ease ease = kDefaultEase;
        int jumps = 1;
        float height = 0;
        float duration = 0;
        float elapsed = 0;
        Vec3 from{}, to{};
        Ref<Transform> target;
        Ref<Object> owner;
        std::unique_ptr<Callbacks> callbacks;
    };

    TweenHandle Make(Kind kind, Transform* target, Vec3 from, Vec3 to, float seconds);
    Tween* Lookup(uint32_t slot, uint32_t generation);
    const Tween* Lookup(uint32_t slot, uint32_t generation) const;
    Callbacks& CallbacksOf(Tween& tw);
    /// Writes the value at progress `t` (0..1) of the tween in `slot`; returns false if its target is
    /// gone. A setter may make tweens, so the tween is looked up again afterwards by its slot.
    bool Apply(uint32_t slot, float t);
    void Complete(uint32_t slot);
    void Release(uint32_t slot);
    bool TargetAlive(const Tween& tw) const;
    void Compact();

    std::vector<Tween> m_pool;
    std::vector<uint32_t> m_free;         // slots free for reuse
    std::vector<uint32_t> m_releasedNow;  // freed slots still listed in m_active until the next compaction
    std::vector<uint32_t> m_active;       // slots in creation order
    bool m_needsCompact = false;
};

}  // namespace reef
