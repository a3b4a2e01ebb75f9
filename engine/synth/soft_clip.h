// Soft clipping: a smooth curve that leaves quiet samples alone and bends loud ones under full scale.
#pragma once

#include <algorithm>

namespace reef::synth {

/// A rational tanh-like curve: about x for small x, exactly +-1 at |x| >= 3, smooth in between.
inline float SoftClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

/// Leaves |x| <= knee untouched and bends the rest smoothly into (knee, 1). knee 0..1.
inline float SoftLimit(float x, float knee = 0.8f) {
    const float a = x < 0 ? -x : x;
    if (a <= knee) return x;
    const float room = 1.0f - knee;
    const float bent = knee + room * SoftClip((a - knee) / room * 1.0f) * 0.999f;
    return x < 0 ? -bent : bent;
}

}  // namespace reef::synth
