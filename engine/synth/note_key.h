// What makes two notes of one instrument sound the same, so that a repeated note (a drum hit, an
// arpeggio's step) is rendered once: its seed comes from what it plays, not from where.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/synth/note_renderer.h"

namespace reef::synth {

/// The seed of `note`'s noise and phases: the same for notes that sound the same.
inline uint32_t NoteSeed(uint32_t soundSeed, const Note& note) {
    uint32_t h = soundSeed * 0x9E3779B1u;
    const float parts[] = {static_cast<float>(note.length), note.pitch, note.velocity, note.slideTo,
                           note.glideFrom};
    for (float f : parts) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x85EBCA77u;
        h ^= h >> 13;
    }
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h | 1u;
}

/// `a` and `b` sound the same on one instrument.
inline bool SameSound(const Note& a, const Note& b) {
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    // Lengths come from differences of step times, which round a little differently along a song.
    return std::fabs(a.length - b.length) < 1e-6 && a.pitch == b.pitch && a.velocity == b.velocity &&
           same(a.slideTo, b.slideTo) && same(a.glideFrom, b.glideFrom);
}

}  // namespace reef::synth
