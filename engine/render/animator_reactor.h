// reef::AnimatorReactor: the base of the small components that turn an Animator's parameters into
// motion (CameraShake, ShowByFlag, SwimCycle). The render world steps every enabled reactor once per
// frame, after the game's updates and the tweens (RenderWorld::Update), so a trigger or flag set anywhere
// in a frame shows in that frame's picture. Time runs at the animator's playback speed, on scaled game
// time unless `useUnscaledTime` is set (for UI that must move while the game is frozen).
#pragma once

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator.h"

namespace reef {

class AnimatorReactor : public Component {
  public:
    /// Leaves the render world if it is still listed.
    ~AnimatorReactor() override;

    /// Runs on real time, whatever the time scale (UI, dialogs); default false: scaled game time.
    bool useUnscaledTime = false;

    /// The animator followed: the one given to SetAnimator, else the first on this object or a parent
    /// (found at the first step and kept while it lives). Null when there is none.
    Animator* animator() const;
    /// Follows `animator` (any object's) instead of looking for one; null goes back to looking.
    void SetAnimator(Animator* animator) { m_animator = animator; }

    /// One render step of `scaledDt` or `unscaledDt` seconds (by useUnscaledTime) times the animator's
    /// speed. Called by the render world; without an animator nothing moves (logged once).
    void Step(float scaledDt, float unscaledDt) {
        float dt;
        if (Animator* a = StepAnimator(scaledDt, unscaledDt, dt)) React(*a, dt);
    }

    /// Registers with the render world. Subclasses that override it call this first.
    void OnEnable() override;
    /// Leaves the render world and puts the object back at rest. Subclasses that override it call this.
    void OnDisable() override;

  protected:
    AnimatorReactor() = default;
    /// The animator a step of the frame's `scaledDt` or `unscaledDt` follows, with `dt` set to the
    /// step's animation time (by useUnscaledTime, times its speed, never negative); null (and `dt`
    /// left alone) when there is none. What Step does before React, for reactors stepped together.
    Animator* StepAnimator(float scaledDt, float unscaledDt, float& dt) {
        Animator* a = m_animator.Get();
        if (!a && !(a = FindAnimator())) return nullptr;
        dt = std::max((useUnscaledTime ? unscaledDt : scaledDt) * a->speed(), 0.0f);
        return a;
    }
    /// Moves the object for `dt` seconds of animation time (already multiplied by the speed; may be 0).
    virtual void React(Animator& animator, float dt) = 0;
    /// Puts the object back exactly where it rests; called when the reactor stops.
    virtual void ReturnToRest() {}

  private:
    friend class RenderWorld;
    /// Looks for the animator to follow and keeps it; null (warned once) when there is none.
    Animator* FindAnimator();
    Ref<Animator> m_animator;
    bool m_warnedMissing = false;
    bool m_registered = false;
};

}  // namespace reef
