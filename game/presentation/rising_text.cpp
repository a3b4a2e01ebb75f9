/*
 * Fixes a start point once, at creation, and from then on works out height and opacity from the
 * label's age alone, so no rounding error builds up from frame to frame. OnCreate ends with Show,
 * which places the label before any time has been added.
 */
#include "game/presentation/rising_text.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tidekeep {

void RisingText::OnCreate() {
    Require(label, "label");
    RequireThat(label->rectTransform() != nullptr, "label", "needs a RectTransform to be placed by");
    // Show overwrites the label's alpha, so its own value is kept here for the fade to scale.
    m_alpha = label->color.a;
    // Half the label's width from either edge, and its whole rise below the top, keep it readable.
    const reef::Vec2 size = label->rectTransform()->extraSize;
    const reef::Vec2 at = engine().input().pointerPosition() + offset;
    // For a label wider than the screen both bounds meet at the centre, which keeps the range
    // valid for std::clamp.
    const float halfWidth = std::min(size.x * 0.5f, reef::kScreenWidth * 0.5f);
    m_start = {
        std::clamp(at.x, halfWidth, reef::kScreenWidth - halfWidth),
        std::clamp(at.y, size.y * 0.5f, std::max(size.y * 0.5f, reef::kScreenHeight - size.y * 0.5f - rise))};
    reef::RectTransform& rt = *label->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0.5f, 0.5f};
    Show();
}

void RisingText::OnUpdate() {
    m_age += engine().time().UnscaledDeltaTime();
    if (m_age >= seconds) {
        engine().Destroy(owner());
        return;
    }
    Show();
}

void RisingText::Show() {
    if (!label) return;
    // A life of zero counts as already over, which also avoids dividing by it.
    const float t = seconds > 0.0f ? reef::math::ClampUnit(m_age / seconds) : 1.0f;
    label->rectTransform()->anchorOffset = {m_start.x, m_start.y + rise * t};
    const float fade = reef::math::FractionBetween(holdFraction, 1.0f, t);
    label->color.a = m_alpha * (1.0f - fade);
}

}  // namespace tidekeep
