/*
 * Advance treats a negative or non-finite dt as 0, then adds the scaled and raw steps to separate
 * double totals.
 */
#include "engine/time/time.h"

#include <cmath>

namespace reef {

void Time::SetScale(float scale) {
    m_scale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

void Time::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    m_unscaledDeltaTime = dt;
    m_deltaTime = dt * m_scale;
    m_now += static_cast<double>(m_deltaTime);
    m_realNow += static_cast<double>(dt);
}

}  // namespace reef
