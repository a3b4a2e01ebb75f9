// reef::ShowByFlag: shows and hides its object by an animator flag (the tooltip's "display"). Shown, the
// object sits at its rest pose (the local position and scale it was given); hidden, it is moved by
// `hiddenOffset`, scaled by `hiddenScale` and its sprite faded to `hiddenAlpha`. Between the two it eases:
// a tooltip drops in with a small overshoot and lifts out, fading. It starts in the state of the flag
// (no animation at creation), runs on unscaled time by default (UI works while the game is frozen), and
// reverses smoothly if the flag flips mid-way. Fully shown, the pose is the rest pose exactly.
//
// What other code does to the object while the animation is settled is kept: a move of a shown object
// moves its rest pose. UI elements that fade some other way read `visibility()` or set `onVisibility`.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/animator_reactor.h"
#include "engine/tween/ease.h"

namespace reef {

class ShowByFlag final : public AnimatorReactor {
  public:
    /// Runs on unscaled time unless told otherwise.
    ShowByFlag() { useUnscaledTime = true; }

    /// The flag parameter that says "shown".
    std::string flag = "display";
    /// Added to the rest local position when hidden (local units; a tooltip hides just above its place).
    Vec3 hiddenOffset{0.0f, 1.0f, 0.0f};
    /// Multiplies the rest local scale when hidden.
    Vec3 hiddenScale{1.0f, 1.0f, 1.0f};
    /// Multiplies the alpha of a SpriteRenderer on the object when hidden (0: invisible).
    float hiddenAlpha = 0.0f;
    /// Seconds from fully hidden to fully shown, and back.
    float showSeconds = 0.35f;
    float hideSeconds = 0.25f;
    /// Curves of the two ways (the back curve gives the drop-in its small bounce).
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InQuad;
    /// Called with the visibility each time it changes (a UI panel can fade its own colour with it).
    std::function<void(float)> onVisibility;

    /// 0 hidden .. 1 shown; a back curve overshoots 1 a little on the way in.
    float visibility() const { return m_value; }
    /// The state the flag asks for.
    bool shown() const { return m_target; }
    /// Not moving: fully shown or fully hidden.
    bool settled() const { return m_progress >= 1.0f; }

  protected:
    void React(Animator& animator, float dt) override;
    void ReturnToRest() override;

  private:
    void CaptureRest();
    void AdoptOutsideChanges();
    void Apply();
    float ScaleFactor(int axis, float value) const;
    float AlphaFactor(float value) const;

    bool m_started = false;
    bool m_target = false;
    float m_from = 0.0f;
    float m_progress = 1.0f;
    float m_value = 0.0f;
    Vec3 m_restPosition{};
    Vec3 m_restScale{1.0f, 1.0f, 1.0f};
    float m_restAlpha = 1.0f;
    Vec3 m_writtenPosition{};
    Vec3 m_writtenScale{};
    float m_writtenAlpha = 1.0f;
};

}  // namespace reef
