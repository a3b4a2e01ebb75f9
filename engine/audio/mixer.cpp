#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace reef {
namespace {

float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : (v > 0.0f ? 1.0f : 0.0f);
}

float SafePitch(float pitch) {
    return std::isfinite(pitch) ? pitch : 0.0f;
}

// Wraps a looping position into [0, frames).
double Wrap(double pos, double frames) {
    if (pos >= 0.0 && pos < frames) return pos;
    double w = std::fmod(pos, frames);
    if (w < 0.0) w += frames;
    return w >= frames ? 0.0 : w;
}

// Whether a voice that does not loop has run out.
bool Finished(double pos, double lastFrame) {
    return pos > lastFrame || pos < 0.0;
}

// A voice's gain across one block: from where the last render ended to its target, in even steps.
struct BlockGain {
    float target, from, ramp;
    float At(int i) const { return ramp == 0.0f ? target : from + ramp * static_cast<float>(i + 1); }
};

// The gain of voice `v` over a block of `frames`: its volume x its group's x the master, ramping from
// the last render's; 0 for a voice that is stopping.
BlockGain GainOver(const MixVoice& v, float groupVolume, float master, int frames) {
    const float target = v.stopping ? 0.0f : ClampVolume(v.volume) * groupVolume * master;
    const float from = v.lastGain < 0.0f ? target : v.lastGain;
    return {target, from, (target - from) / static_cast<float>(frames)};
}

// Adds output frame `i` of a voice to `out`: the clip frame between frames a and b at `frac`, where
// `sample(k, c)` is channel c of frame a (k 0) or b (k 1) of a clip with `clipChannels` channels.
template <class Sample>
void AddFrame(float* out, int i, int channels, int clipChannels, float frac, float gain, Sample&& sample) {
    const float l0 = sample(0, 0), l1 = sample(1, 0);
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (clipChannels == 2) {
        const float r0 = sample(0, 1), r1 = sample(1, 1);
        right = r0 + (r1 - r0) * frac;
    }
    if (channels == 2) {
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
    } else {
        out[i] += 0.5f * (left + right) * gain;
    }
}

}  // namespace

void Mixer::SetMasterVolume(float volume) {
    m_master = ClampVolume(volume);
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    m_groups[static_cast<int>(group)] = ClampVolume(volume);
}

double Mixer::StartPosition(const AudioClip& clip, float pitch) {
    if (clip.streamed()) return 0.0;  // a stream plays forwards only
    return SafePitch(pitch) < 0.0f && clip.frames() > 0 ? static_cast<double>(clip.frames() - 1) : 0.0;
}

namespace {
constexpr size_t kStreamChunk = 512;
}

StreamCursor::StreamCursor(const AudioClip& clip)
    : m_stream(clip.stream->Open()), m_channels(std::max(1, clip.channels)) {
    m_chunk.resize(kStreamChunk * static_cast<size_t>(m_channels));
}

void StreamCursor::ReadOn(uint64_t frame) {
    // The last frame read stays (the interpolation needs a frame and the next), the rest are read anew;
    // frames skipped over are read and dropped.
    const auto ch = static_cast<size_t>(m_channels);
    while (frame >= readTo()) {
        size_t keep = 0;
        if (m_count > 0 && frame == readTo()) {
            std::copy_n(m_chunk.begin() + static_cast<std::ptrdiff_t>((m_count - 1) * ch), ch,
                        m_chunk.begin());
            keep = 1;
        }
        const uint64_t newStart = readTo() - keep;
        m_stream->Read(m_chunk.data() + keep * ch, kStreamChunk - keep);
        m_start = newStart;
        m_count = kStreamChunk;
    }
}

float StreamCursor::At(uint64_t frame, int c) {
    if (frame < m_start) return 0.0f;  // gone: cannot happen for a cursor read in order
    if (frame >= readTo()) ReadOn(frame);
    return m_chunk[static_cast<size_t>(frame - m_start) * static_cast<size_t>(m_channels) +
                   static_cast<size_t>(c)];
}

void Mixer::RenderStreamed(MixVoice& v, float* out, int frames, int channels, int sampleRate) {
    const AudioClip& clip = *v.clip;
    const double step = static_cast<double>(SafePitch(v.pitch)) * clip.sampleRate / sampleRate;
    const BlockGain gain = GainOver(v, m_groups[static_cast<int>(v.group)], m_master, frames);
    v.lastGain = gain.target;
    if (v.stopping) v.active = false;
    if (!(step > 0.0)) return;  // held
    if (gain.target == 0.0f && gain.from == 0.0f) {
        // Silent (a music channel faded out): nothing is made, and it stands at its start, so that heard
        // again it begins from the top instead of catching up on all it did not make.
        v.cursor.reset();
        v.position = 0.0;
        return;
    }
    // A cursor behind the voice (it moved without rendering: no device for a while, a new time) starts
    // over; one pass of a looping clip is the same as the next.
    const auto total = static_cast<double>(clip.frames());
    if (!v.cursor || v.position < static_cast<double>(v.cursor->from())) {
        v.cursor = std::make_shared<StreamCursor>(clip);
        if (v.loop && total > 0.0) v.position = std::fmod(v.position, total);
    }
    StreamCursor& cursor = *v.cursor;
    const int ch = clip.channels;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (!v.loop && pos > total - 1.0) {
            v.active = false;
            break;
        }
        const auto i0 = static_cast<uint64_t>(pos);
        const auto frac = static_cast<float>(pos - static_cast<double>(i0));
        AddFrame(out, i, channels, ch, frac, gain.At(i),
                 [&](uint64_t k, int c) { return cursor.At(i0 + k, c); });
        pos += step;
    }
    v.position = pos;
}

void Mixer::Render(std::span<MixVoice> voices, float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || (channels != 1 && channels != 2)) return;
    const size_t values = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + values, 0.0f);
    if (sampleRate <= 0) return;

    for (MixVoice& v : voices) {
        if (!v.active) continue;
        const AudioClip* clip = v.clip.get();
        if (!Playable(clip)) {
            v.active = false;
            continue;
        }
        if (clip->streamed()) {
            RenderStreamed(v, out, frames, channels, sampleRate);
            continue;
        }
        // A clip kept as 16-bit values is read through the same steps.
        const bool compact = clip->samples.empty();
        const float* f = clip->samples.data();
        const int16_t* q = clip->pcm16.data();
        const auto s = [compact, f, q](size_t k) {
            return compact ? static_cast<float>(q[k]) * AudioClip::kPcmStep : f[k];
        };
        const int ch = clip->channels;
        const size_t count = clip->frames();
        const auto total = static_cast<double>(count);
        const double last = total - 1.0;
        const double step = static_cast<double>(SafePitch(v.pitch)) * clip->sampleRate / sampleRate;
        const BlockGain gain = GainOver(v, m_groups[static_cast<int>(v.group)], m_master, frames);
        double pos = v.loop ? Wrap(v.position, total) : v.position;

        for (int i = 0; i < frames; ++i) {
            if (!v.loop && Finished(pos, last)) {
                v.active = false;
                break;
            }
            const auto i0 = static_cast<size_t>(pos);  // pos >= 0 here
            const size_t i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : count - 1);
            const auto frac = static_cast<float>(pos - static_cast<double>(i0));
            AddFrame(out, i, channels, ch, frac, gain.At(i),
                     [&](size_t k, int c) { return s((k ? i1 : i0) * ch + static_cast<size_t>(c)); });
            pos += step;
            if (v.loop) pos = Wrap(pos, total);
        }
        v.position = pos;
        v.lastGain = gain.target;
        if (v.stopping) v.active = false;  // faded out across this block
    }
    Limit(out, frames, channels, sampleRate);
}

void Mixer::Limit(float* out, int frames, int channels, int sampleRate) {
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)));
    float g = m_limiterGain;
    for (int i = 0; i < frames; ++i) {
        float* frame = out + static_cast<ptrdiff_t>(i) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            // A value that is not finite (a broken clip) is silence, never a burst.
            if (!std::isfinite(frame[c])) frame[c] = 0.0f;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        g += (1.0f - g) * release;
        if (peak * g > kCeiling) g = kCeiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * g, -kCeiling, kCeiling);
    }
    m_limiterGain = g;
}

void Mixer::Advance(std::span<MixVoice> voices, double seconds) {
    if (!(seconds > 0.0)) return;
    for (MixVoice& v : voices) {
        if (!v.active) continue;
        const AudioClip* clip = v.clip.get();
        if (!Playable(clip)) {
            v.active = false;
            continue;
        }
        if (v.stopping) {
            v.active = false;
            continue;
        }
        const auto total = static_cast<double>(clip->frames());
        if (clip->streamed()) {
            // Forwards only; the stream itself is read again from its start at the next render.
            v.position += std::max(0.0, static_cast<double>(SafePitch(v.pitch))) * clip->sampleRate * seconds;
            if (v.loop)
                v.position = std::fmod(v.position, total);
            else if (v.position > total - 1.0)
                v.active = false;
            continue;
        }
        v.position += static_cast<double>(SafePitch(v.pitch)) * clip->sampleRate * seconds;
        if (v.loop) {
            v.position = Wrap(v.position, total);
        } else if (Finished(v.position, total - 1.0)) {
            v.active = false;
        }
    }
}

}  // namespace reef
