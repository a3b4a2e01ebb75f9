// Steps that a whole sound (sound_renderer.h) and a streamed track (music_stream.h) take alike, so that
// the two make the same values: where an instrument sits between the sides, how a half-rate sample
// between two others is made, and the soft limit every sound ends under.
#pragma once

#include <algorithm>
#include <cmath>

namespace reef::synth {

/// The knee of the soft limit (soft_clip.h) on every sound's output.
inline constexpr float kOutputKnee = 0.9f;

/// An instrument's gains on the left and right side for `pan` (-1 left .. 1 right, held to that range):
/// equal power, so a sound keeps its loudness across.
struct PanGains {
    float left, right;
};
inline PanGains PanAt(float pan) {
    constexpr float kHalfPi = 1.57079632679f;
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.5f * kHalfPi;
    return {std::cos(angle), std::sin(angle)};
}

/// The sample halfway between p1 and p2 of four in a row (Catmull-Rom), for doubling a rate.
inline float Halfway(float p0, float p1, float p2, float p3) {
    return (-p0 + 9.0f * p1 + 9.0f * p2 - p3) * (1.0f / 16.0f);
}

}  // namespace reef::synth
