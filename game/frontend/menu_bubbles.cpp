#include "game/frontend/menu_bubbles.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace tidekeep {
namespace {

/// The fractional part of i times the golden ratio: a spread of 0..1 values with no two alike.
double Spread(size_t i, double salt) {
    const double v = static_cast<double>(i) * 0.6180339887498949 + salt;
    return v - std::floor(v);
}

}  // namespace

reef::Vec2 MenuBubbles::PlaceOf(size_t i, double seconds) const {
    const double x = 60.0 + Spread(i, 0.11) * 1680.0;
    const double speed = riseSpeed * (1.0 + Spread(i, 0.37));
    const double risen = Spread(i, 0.73) * height + speed * seconds;
    const double y = std::fmod(risen, static_cast<double>(height)) - 50.0;
    const double swayed = x + sway * std::sin(seconds * 0.9 + static_cast<double>(i));
    return {static_cast<float>(swayed), static_cast<float>(y)};
}

void MenuBubbles::OnUpdate() {
    m_seconds += engine().time().UnscaledDeltaTime();
    for (size_t i = 0; i < bubbles.size(); ++i)
        if (reef::RectTransform* b = bubbles[i].Get()) b->anchorOffset = PlaceOf(i, m_seconds);
}

}  // namespace tidekeep
