#include "engine/synth/sound_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/synth/mix_steps.h"
#include "engine/synth/note_key.h"
#include "engine/synth/soft_clip.h"

namespace reef::synth {
namespace {

// The last stretch of a looping sound's tail fades out, so cutting it off leaves no step.
constexpr double kTailFadeSeconds = 0.25;

// Repeated notes are kept for reuse only while they are short; long ones would cost more memory than
// time.
constexpr double kCachedNoteSeconds = 1.0;

// out[i] += in[i] * gain over [begin, end): separate loops over distinct buffers vectorize.
void MixInto(float* __restrict out, const float* __restrict in, size_t begin, size_t end, float gain) {
    for (size_t i = begin; i < end; ++i) out[i] += in[i] * gain;
}

// Fills out[begin, end) at twice the rate of `half` (halfCount samples): even samples are copied and odd
// ones are interpolated through four neighbours (Catmull-Rom), which keeps low-passed sound clean.
void UpsampleTwice(const float* half, size_t halfCount, float* out, size_t begin, size_t end) {
    const auto at = [&](size_t j) { return j < halfCount ? half[j] : 0.0f; };
    for (size_t i = begin; i < end; ++i) {
        const size_t j = i / 2;
        if ((i & 1) == 0) {
            out[i] = at(j);
            continue;
        }
        const float p0 = j > 0 ? half[j - 1] : 0.0f, p1 = at(j), p2 = at(j + 1), p3 = at(j + 2);
        out[i] = Halfway(p0, p1, p2, p3);
    }
}

}  // namespace

SoundMix::SoundMix(const SoundDef& sound)
    : m_sound(sound),
      m_rate(std::max(8000, sound.sampleRate)),
      m_frames(std::max<size_t>(1, static_cast<size_t>(std::llround(sound.length * m_rate)))),
      m_total(m_frames + static_cast<size_t>(std::max(0.0, sound.tail) * m_rate)),
      m_left(m_total, 0.0f),
      m_right(m_total, 0.0f),
      m_send(m_total, 0.0f),
      m_parts(sound.patches.size()) {}

double SoundMix::Cost(const SoundDef& sound, size_t patch) {
    if (patch >= sound.patches.size()) return 0.0;
    const Patch& p = sound.patches[patch];
    const double perSample = p.unison + (p.mix2 > 0 ? 1 : 0) + (p.filter != FilterMode::None ? 1 : 0) + 1;
    const int rate = p.halfRate ? sound.sampleRate / 2 : sound.sampleRate;
    double samples = 0.0;
    for (const Note& n : sound.notes)
        if (n.patch == static_cast<int>(patch)) samples += static_cast<double>(NoteSpan(p, n, rate));
    return samples * perSample;
}

void SoundMix::RenderPatch(size_t p, Scratch& scratch) {
    if (p >= m_sound.patches.size()) return;
    const Patch& patch = m_sound.patches[p];
    const size_t total = m_total;
    // Each instrument plays into its own bus (at half rate when the patch allows), which is filtered
    // when its filter is fixed, brought to the full rate, panned and sent to the effects once.
    const int rate = patch.halfRate ? m_rate / 2 : m_rate;
    const size_t busTotal = patch.halfRate ? total / 2 + 2 : total;
    const bool busFilter = HasFixedFilter(patch);
    std::vector<const Note*> notes;
    for (const Note& note : m_sound.notes)
        if (note.patch == static_cast<int>(p)) notes.push_back(&note);
    const auto startOf = [&](const Note& note) {
        return static_cast<size_t>(std::max(0ll, std::llround(note.start * rate)));
    };
    // Only the stretch the instrument's notes reach is cleared and mixed.
    size_t busStart = busTotal, busEnd = 0;
    for (const Note* note : notes) busStart = std::min(busStart, startOf(*note));
    if (busStart >= busTotal) return;
    std::vector<float>& bus = scratch.bus;
    bus.resize(busTotal);
    std::fill(bus.begin() + static_cast<std::ptrdiff_t>(busStart), bus.end(), 0.0f);

    // Notes that sound alike, grouped so that each short one renders once.
    std::vector<bool> done(notes.size(), false);
    for (size_t i = 0; i < notes.size(); ++i) {
        if (done[i]) continue;
        const Note& note = *notes[i];
        const uint32_t seed = NoteSeed(m_sound.seed + static_cast<uint32_t>(p), note);
        const size_t span = NoteSpan(patch, note, rate);
        std::vector<size_t> same{i};
        if (span <= static_cast<size_t>(kCachedNoteSeconds * rate))
            for (size_t j = i + 1; j < notes.size(); ++j)
                if (!done[j] && SameSound(note, *notes[j])) same.push_back(j);
        if (same.size() == 1) {
            const size_t start = startOf(note);
            if (start >= busTotal) continue;
            const size_t room = std::min(busTotal - start, span);
            const size_t written = RenderNote(patch, note, rate, seed, bus.data() + start, room, !busFilter);
            busEnd = std::max(busEnd, start + written);
            continue;
        }
        scratch.note.assign(span, 0.0f);
        const size_t written = RenderNote(patch, note, rate, seed, scratch.note.data(), span, !busFilter);
        for (size_t j : same) {
            done[j] = true;
            const size_t start = startOf(*notes[j]);
            if (start >= busTotal) continue;
            const size_t n = std::min(busTotal - start, written);
            MixInto(bus.data() + start, scratch.note.data(), 0, n, 1.0f);
            busEnd = std::max(busEnd, start + n);
        }
    }
    if (busEnd == 0) return;
    if (busFilter) {
        StateVariableFilter filter;
        filter.Set(patch.cutoff, patch.q, static_cast<float>(rate));
        // The filter rings on a little after the last note.
        busEnd = std::min(busTotal, busEnd + static_cast<size_t>(0.05 * rate));
        filter.ProcessBlock(bus.data() + busStart, busEnd - busStart, patch.filter);
    }
    const float* mixed = bus.data();
    if (patch.halfRate) {
        scratch.full.resize(total);
        const size_t begin = std::min(total, 2 * busStart), end = std::min(total, 2 * busEnd);
        UpsampleTwice(bus.data(), busTotal, scratch.full.data(), begin, end);
        busStart = begin;
        busEnd = end;
        mixed = scratch.full.data();
    }
    // Kept apart until Finish, which adds the instruments in their order: sums of floats depend on
    // their order, and threads finish in any.
    const PanGains pan = PanAt(patch.pan);
    Part& part = m_parts[p];
    part.begin = busStart;
    part.samples.assign(mixed + busStart, mixed + busEnd);
    part.gl = pan.left;
    part.gr = pan.right;
    part.gs = patch.send;
}

void SoundMix::AddParts() {
    for (Part& part : m_parts) {
        const float* in = part.samples.data();
        const size_t n = part.samples.size(), at = part.begin;
        MixInto(m_left.data() + at, in, 0, n, part.gl);
        MixInto(m_right.data() + at, in, 0, n, part.gr);
        if (part.gs > 0.0f) MixInto(m_send.data() + at, in, 0, n, part.gs);
        part = Part{};
    }
}

AudioClip RenderSound(const SoundDef& sound) {
    SoundMix mix(sound);
    SoundMix::Scratch scratch;
    for (size_t p = 0; p < sound.patches.size(); ++p) mix.RenderPatch(p, scratch);
    return mix.Finish();
}

AudioClip SoundMix::Finish() {
    AddParts();
    const SoundDef& sound = m_sound;
    AudioClip clip;
    clip.name = sound.name;
    clip.sampleRate = m_rate;
    clip.channels = sound.channels == 1 ? 1 : 2;
    const int sr = m_rate;
    const size_t frames = m_frames, total = m_total;
    std::vector<float>&left = m_left, &right = m_right, &send = m_send;
    std::vector<float> full;
    if (sound.echo) Echo(*sound.echo, sr).Process(send.data(), left.data(), right.data(), total);
    if (sound.reverb) {
        // The room runs at half rate: a reverb under the sea has no use for the top octave, and it halves
        // the work.
        const size_t halfCount = total / 2 + 1;
        std::vector<float> in(halfCount, 0.0f), wetL(halfCount, 0.0f), wetR(halfCount, 0.0f);
        for (size_t j = 0; j < halfCount; ++j) {
            const float a = 2 * j < total ? send[2 * j] : 0.0f,
                        b = 2 * j + 1 < total ? send[2 * j + 1] : 0.0f;
            in[j] = 0.5f * (a + b);
        }
        Reverb(*sound.reverb, sr / 2).Process(in.data(), wetL.data(), wetR.data(), halfCount);
        // The wet signal is late by half a sample of the half rate; nobody hears a room that precisely.
        full.resize(total);
        UpsampleTwice(wetL.data(), halfCount, full.data(), 0, total);
        MixInto(left.data(), full.data(), 0, total, 1.0f);
        UpsampleTwice(wetR.data(), halfCount, full.data(), 0, total);
        MixInto(right.data(), full.data(), 0, total, 1.0f);
    }

    if (sound.loop && total > frames) {
        const auto fade = std::min(total - frames, static_cast<size_t>(kTailFadeSeconds * sr));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            left[total - 1 - i] *= g;
            right[total - 1 - i] *= g;
        }
        for (size_t i = frames; i < total; ++i) {
            left[i % frames] += left[i];
            right[i % frames] += right[i];
        }
        left.resize(frames);
        right.resize(frames);
    } else {
        // A one-shot ends where its sound has died away, with a few milliseconds of fade.
        size_t end = total;
        float peak = 0.0f;
        for (size_t i = 0; i < total; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
        const float floor = peak * 1e-4f;
        while (end > frames && std::fabs(left[end - 1]) <= floor && std::fabs(right[end - 1]) <= floor) --end;
        const auto fade = std::min(end, static_cast<size_t>(0.005 * sr));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            left[end - 1 - i] *= g;
            right[end - 1 - i] *= g;
        }
        left.resize(end);
        right.resize(end);
    }

    const size_t outFrames = left.size();
    float peak = 0.0f;
    for (size_t i = 0; i < outFrames; ++i) {
        if (clip.channels == 1) left[i] = 0.5f * (left[i] + right[i]);
        peak = std::max(peak, std::fabs(left[i]));
        if (clip.channels == 2) peak = std::max(peak, std::fabs(right[i]));
    }
    const float level = std::clamp(sound.level, 0.0f, 0.99f);
    const float gain = !sound.normalize ? 1.0f : peak > 1e-9f ? level / peak : 0.0f;
    clip.samples.resize(outFrames * static_cast<size_t>(clip.channels));
    for (size_t i = 0; i < outFrames; ++i) {
        if (clip.channels == 1) {
            clip.samples[i] = SoftLimit(left[i] * gain, kOutputKnee);
        } else {
            clip.samples[2 * i] = SoftLimit(left[i] * gain, kOutputKnee);
            clip.samples[2 * i + 1] = SoftLimit(right[i] * gain, kOutputKnee);
        }
    }
    return clip;
}

}  // namespace reef::synth
