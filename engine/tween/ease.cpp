/*
 * Turns linear tween progress into eased progress with one closed formula per curve, and maps
 * curves to their names. Progress is clamped before the switch, so a formula sees 0..1, yet the
 * back curves still return values outside that range. No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace reef {
namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
}  // namespace

float Evaluate(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = kBackOvershoot;
    // Widens the overshoot to about 2.595 for InOutBack, whose two halves each cover half the
    // range.
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            // Both halves give 0.5 at t = 0.5, so the curve has no jump: 0.25 gives 0.125 and 0.75
            // gives 0.875.
            if (t < 0.5f) return 2.0f * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors it with
            // about 1.088, so callers must accept results outside 0..1.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
        }
    }
    // Reached for a value outside the enum, which then behaves as Linear.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease curve) {
    switch (curve) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
    }
    return "?";
}

}  // namespace reef
