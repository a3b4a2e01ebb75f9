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

MenuBubbles::Spreads MenuBubbles::SpreadsOf(size_t i) {
    return {Spread(i, 0.11), Spread(i, 0.37), Spread(i, 0.73)};
}

reef::Vec2 MenuBubbles::PlaceOf(size_t i, double seconds) const {
    return Place(SpreadsOf(i), i, seconds);
}

reef::Vec2 MenuBubbles::Place(const Spreads& s, size_t i, double seconds) const {
    const double x = 60.0 + s.across * 1680.0;
    const double speed = riseSpeed * (1.0 + s.speed);
    const double risen = s.start * height + speed * seconds;
    const double y = std::fmod(risen, static_cast<double>(height)) - 50.0;
    const double swayed = x + sway * std::sin(seconds * 0.9 + static_cast<double>(i));
    return {static_cast<float>(swayed), static_cast<float>(y)};
}

void MenuBubbles::OnUpdate() {
    m_seconds += engine().time().UnscaledDeltaTime();
    // A bubble's spreads depend on its index alone: worked out once.
    for (size_t i = m_spreads.size(); i < bubbles.size(); ++i) m_spreads.push_back(SpreadsOf(i));
    for (size_t i = 0; i < bubbles.size(); ++i)
        if (reef::RectTransform* b = bubbles[i].Get()) b->anchorOffset = Place(m_spreads[i], i, m_seconds);
}

}  // namespace tidekeep
