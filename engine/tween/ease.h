// Easing curves: pure functions of t in [0, 1] that start at 0 and end at 1. The back family
// overshoots by the usual 1.70158.
#pragma once

#include <string_view>

namespace reef {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

/// The default curve of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// The overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased value of `t` (clamped to 0..1) on `curve`.
float Evaluate(Ease curve, float t);
/// The curve's name as written in data ("OutQuad"); "?" for none.
std::string_view EaseName(Ease curve);

}  // namespace reef
