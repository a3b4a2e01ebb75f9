/*
 * Runs tweens from a pool of reusable slots. Make fills a slot and lists it in m_active; Update
 * walks that list, and Apply eases the progress and writes the value to the transform or setter. A
 * finished tween goes through Complete, a dropped one straight to Release, which makes its handles
 * stale by raising the slot's generation. Released slots stay listed until Compact, and become
 * reusable there. Setters and completions may call back in and grow the pool, so code that runs
 * after them goes by slot index, not by a kept Tween reference.
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace reef {

// --- TweenHandle ----------------------------------------------------------------------------------

TweenHandle& TweenHandle::Ease(reef::Ease curve) {
    // m_owner is a plain pointer: the generation check catches a finished tween or reused slot,
    // but a handle must not be used after its Tweener is destroyed.
    if (m_owner)
        if (auto* tw = m_owner->Lookup(m_slot, m_generation)) tw->ease = curve;
    return *this;
}

TweenHandle& TweenHandle::BySpeed() {
    if (!m_owner) return *this;
    auto* tw = m_owner->Lookup(m_slot, m_generation);
    // A second call must not convert again, as duration would by then hold seconds, not a speed.
    if (!tw || tw->speedBased) return *this;
    tw->speedBased = true;
    const float speed = tw->duration;
    // Straight-line distance, so the arcs of a jump add no time. A distance of 10 at speed 2 lasts
    // 5 seconds.
    const float distance = (tw->to - tw->from).Length();
    tw->duration = speed > 0.0f ? distance / speed : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (m_owner)
        if (auto* tw = m_owner->Lookup(m_slot, m_generation))
            m_owner->CallbacksOf(*tw).onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return m_owner && m_owner->Lookup(m_slot, m_generation);
}

void TweenHandle::Kill(bool complete) {
    // A stale handle stops here, so killing a finished tween cannot touch a newer one in the same
    // slot.
    if (!m_owner || !m_owner->Lookup(m_slot, m_generation)) return;
    if (complete) {
        m_owner->Complete(m_slot);
    } else {
        m_owner->Release(m_slot);
    }
}

float TweenHandle::Duration() const {
    if (!m_owner) return 0.0f;
    const auto* tw = m_owner->Lookup(m_slot, m_generation);
    return tw ? tw->duration : 0.0f;
}

// --- Tweener --------------------------------------------------------------------------------------

Tweener::Tweener() = default;
Tweener::~Tweener() = default;

TweenHandle Tweener::Make(Kind kind, Transform* target, Vec3 from, Vec3 to, float seconds) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_pool.size());
        m_pool.emplace_back();
    }
    Tween& tw = m_pool[slot];
    // Kept across the reset below, which would set it back to 1 and could make old handles match
    // again.
    const uint32_t generation = tw.generation;
    tw = Tween{};  // also drops the callbacks of the slot's previous tween
    tw.generation = generation;
    tw.live = true;
    tw.kind = kind;
    tw.from = from;
    tw.to = to;
    // A negative or non-finite length becomes 0, and such a tween finishes at its next Update.
    tw.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (target) tw.target = Ref<Transform>(target);
    m_active.push_back(slot);
    return TweenHandle(this, slot, generation);
}

Tweener::Callbacks& Tweener::CallbacksOf(Tween& tw) {
    if (!tw.callbacks) tw.callbacks = std::make_unique<Callbacks>();
    return *tw.callbacks;
}

TweenHandle Tweener::MoveTo(Transform& target, Vec3 to, float seconds) {
    return Make(Kind::Move, &target, target.position(), to, seconds);
}

TweenHandle Tweener::JumpTo(Transform& target, Vec3 to, float height, int jumps, float seconds) {
    TweenHandle h = Make(Kind::Jump, &target, target.position(), to, seconds);
    // Fetched by slot after Make, since growing the pool may have moved the tweens.
    Tween& tw = m_pool[h.m_slot];
    tw.height = height;
    tw.jumps = std::max(1, jumps);
    return h;
}

TweenHandle Tweener::ScaleTo(Transform& target, Vec3 to, float seconds) {
    return Make(Kind::Scale, &target, target.localScale(), to, seconds);
}

TweenHandle Tweener::TweenTo(std::function<float()> get, std::function<void(float)> set, float to,
                             float seconds, Ref<Object> owner) {
    const float from = get ? get() : 0.0f;
    TweenHandle h = Make(Kind::Float, nullptr, {from, 0, 0}, {to, 0, 0}, seconds);
    Tween& tw = m_pool[h.m_slot];
    CallbacksOf(tw).setFloat = std::move(set);
    // Records whether an owner was given, so that TargetAlive can tell a tween without one, which
    // keeps running, from one whose owner is gone.
    tw.hasOwner = owner.Slot() != Ref<Object>().Slot();
    tw.owner = owner;
    return h;
}

TweenHandle Tweener::TweenTo(std::function<int()> get, std::function<void(int)> set, int to, float seconds,
                             Ref<Object> owner) {
    const auto from = static_cast<float>(get ? get() : 0);
    TweenHandle h = Make(Kind::Int, nullptr, {from, 0, 0}, {static_cast<float>(to), 0, 0}, seconds);
    Tween& tw = m_pool[h.m_slot];
    CallbacksOf(tw).setInt = std::move(set);
    tw.hasOwner = owner.Slot() != Ref<Object>().Slot();
    tw.owner = owner;
    return h;
}

Tweener::Tween* Tweener::Lookup(uint32_t slot, uint32_t generation) {
    if (slot >= m_pool.size()) return nullptr;
    Tween& tw = m_pool[slot];
    // Both checks matter: live rejects a released slot, the generation a slot that now holds
    // another tween.
    return tw.live && tw.generation == generation ? &tw : nullptr;
}

const Tweener::Tween* Tweener::Lookup(uint32_t slot, uint32_t generation) const {
    if (slot >= m_pool.size()) return nullptr;
    const Tween& tw = m_pool[slot];
    return tw.live && tw.generation == generation ? &tw : nullptr;
}

bool Tweener::TargetAlive(const Tween& tw) const {
    switch (tw.kind) {
        case Kind::Move:
        case Kind::Jump:
        case Kind::Scale:
            return static_cast<bool>(tw.target);
        case Kind::Float:
        case Kind::Int:
            return !tw.hasOwner || static_cast<bool>(tw.owner);
    }
    return false;
}

bool Tweener::Apply(uint32_t slot, float t) {
    Tween& tw = m_pool[slot];
    if (!TargetAlive(tw)) return false;
    const float e = Evaluate(tw.ease, t);
    switch (tw.kind) {
        case Kind::Move:
            tw.target->SetPosition(tw.from + (tw.to - tw.from) * e);
            break;
        case Kind::Jump: {
            Vec3 p = tw.from + (tw.to - tw.from) * e;
            // Each jump is a parabola over its share of the path, peaking at `height`.
            const float phase = e * static_cast<float>(tw.jumps);
            // floor keeps f in 0..1 even where a back curve takes e outside it. With 2 jumps, e =
            // 0.25 gives phase 0.5 and f = 0.5, the full height.
            const float f = phase - std::floor(phase);
            // The last step adds no arc, so rounding in e cannot leave the target hopping at its
            // end.
            if (t < 1.0f) p.y += tw.height * 4.0f * f * (1.0f - f);
            tw.target->SetPosition(p);
            break;
        }
        case Kind::Scale:
            tw.target->SetLocalScale(tw.from + (tw.to - tw.from) * e);
            break;
        case Kind::Float: {
            // The callbacks live apart from the pool, so they stay put if the setter makes tweens.
            Callbacks* cb = tw.callbacks.get();
            const float v = tw.from.x + (tw.to.x - tw.from.x) * e;
            if (cb && cb->setFloat) cb->setFloat(v);
            break;
        }
        case Kind::Int: {
            Callbacks* cb = tw.callbacks.get();
            // Halves round away from zero: from 0 to 10 at e = 0.25 is 2.5, written as 3.
            const int v = static_cast<int>(std::lround(tw.from.x + (tw.to.x - tw.from.x) * e));
            if (cb && cb->setInt) cb->setInt(v);
            break;
        }
    }
    return true;
}

void Tweener::Complete(uint32_t slot) {
    if (!m_pool[slot].live) return;
    const bool alive = Apply(slot, 1.0f);
    // The callback may make or kill tweens, so take it out and free the slot first.
    std::function<void()> done;
    // Indexes the pool afresh, because the setter run by Apply may have made it grow.
    if (Callbacks* cb = m_pool[slot].callbacks.get()) done = std::move(cb->onComplete);
    Release(slot);
    if (alive && done) done();
}

// Does not touch m_active, so callers may release while walking it. The slot is not free yet
// either: reused while still listed, it would appear twice and advance twice per frame.
void Tweener::Release(uint32_t slot) {
    Tween& tw = m_pool[slot];
    if (!tw.live) return;
    tw.live = false;
    // Makes existing handles stale at once. On wraparound 0 is skipped, as it is the generation of
    // a default handle.
    if (++tw.generation == 0) tw.generation = 1;
    // A setter of this tween may be running right now (it may have killed its own tween): the
    // callbacks go only when the slot is reused, after the next compaction.
    m_releasedNow.push_back(slot);
    m_needsCompact = true;
}

int Tweener::KillTweens(const Transform& target, bool complete) {
    int killed = 0;
    const size_t count = m_active.size();
    // The count is taken up front, so tweens made by completions are spared; the size is checked
    // again because a completion may shrink the list.
    for (size_t i = 0; i < count && i < m_active.size(); ++i) {
        const uint32_t slot = m_active[i];
        const Tween& tw = m_pool[slot];
        // Float and integer tweens have no target and so do not match, even if their setter moves
        // this transform.
        if (!tw.live || tw.target.Get() != &target) continue;
        ++killed;
        if (complete) {
            Complete(slot);
        } else {
            Release(slot);
        }
    }
    return killed;
}

void Tweener::KillAll() {
    for (uint32_t slot : m_active) Release(slot);
    Compact();
}

void Tweener::Compact() {
    // Must come before the slots are freed, while their live flags still mark them as dead. The
    // order of the remaining tweens is kept.
    std::erase_if(m_active, [this](uint32_t s) { return !m_pool[s].live; });
    for (uint32_t slot : m_releasedNow) m_free.push_back(slot);
    m_releasedNow.clear();
    m_needsCompact = false;
}

// Each list gets the full sum, since every slot could be active, released or free at once. This is
// no limit: beyond it the vectors grow.
void Tweener::SetCapacity(size_t tweens, size_t sequences) {
    const size_t n = tweens + sequences;
    m_pool.reserve(n);
    m_free.reserve(n);
    m_releasedNow.reserve(n);
    m_active.reserve(n);
}

size_t Tweener::ActiveCount() const {
    // Released slots may still be listed, so the list's size would count too many.
    return static_cast<size_t>(
        std::count_if(m_active.begin(), m_active.end(), [this](uint32_t s) { return m_pool[s].live; }));
}

int Tweener::CountTweens(const Transform& target) const {
    int n = 0;
    for (uint32_t s : m_active)
        if (m_pool[s].live && m_pool[s].target.Get() == &target) ++n;
    return n;
}

void Tweener::Update(float dt) {
    // Tweens appended by callbacks during the loop lie beyond this count and wait for the next
    // call.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = m_active[i];
        Tween& tw = m_pool[slot];
        if (!tw.live) continue;
        tw.elapsed += dt;
        // Summed frame times fall a hair short of round lengths; such a tween ends on time.
        const bool done = tw.elapsed + 1e-5f >= tw.duration;
        // With dt of 0 or more, a zero length already counts as done, so it is not divided by.
        const float t = done ? 1.0f : tw.elapsed / tw.duration;
        if (done) {
            Complete(slot);
        } else if (!Apply(slot, t)) {
            Release(slot);  // its target is gone
        }
    }
    // Left until after the loop, as erasing entries earlier would shift those not yet visited.
    if (m_needsCompact) Compact();
}

}  // namespace reef
