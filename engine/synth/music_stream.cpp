/*
 * Makes an endless track in blocks of kBlock frames. Read hands out the finished block and calls
 * MakeBlock when it is used up; MakeBlock has Play add each instrument to the shared left, right
 * and send sums, then adds echo and reverb and applies gain and limit. Play gets its notes from
 * Samples, which renders them whole or takes them from a cache. Sounding notes, filter states and
 * the three-sample histories carry over from block to block, so blocks must be made in order,
 * while the work buffers are overwritten.
 */
#include "engine/synth/music_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/synth/mix_steps.h"
#include "engine/synth/note_key.h"
#include "engine/synth/soft_clip.h"

namespace reef::synth {
namespace {

// Short notes are kept for reuse; long ones (pads) would cost more memory than time.
constexpr double kCachedNoteSeconds = 1.0;
// How many samples late UpsampleLate gives its input back.
constexpr uint64_t kUpsampleLead = 2;

// Doubles the rate of `ext` (three samples before the block, then `n` of it) into `full` (2n), the
// output late by two samples of the half rate: an even sample is copied, an odd one is interpolated
// through four neighbours (Catmull-Rom), as SoundMix does over a whole sound.
void UpsampleLate(const float* ext, size_t n, float* full) {
    // `ext` must hold n + 3 samples. The block's own first sample is ext[3], so full[0], taken
    // from ext[1], is the sample two before it; the last step reads up to ext[n + 2].
    for (size_t q = 0; q < n; ++q) {
        full[2 * q] = ext[q + 1];
        full[2 * q + 1] = Halfway(ext[q], ext[q + 1], ext[q + 2], ext[q + 3]);
    }
}

// A stream's rate, channels and frames per pass, as the stream makes them and its clip tells them.
int StreamRate(const SoundDef& s) {
    return std::max(8000, s.sampleRate);
}
int StreamChannels(const SoundDef& s) {
    return s.channels == 1 ? 1 : 2;
}
// At least 2 frames, so that every pass moves a note's start on by a sample even at half rate.
// With a pass of 0 frames the note loop in Play could go round without reaching its break.
uint64_t FramesPerPass(const SoundDef& s) {
    return std::max<uint64_t>(2, static_cast<uint64_t>(std::llround(s.length * StreamRate(s))));
}

}  // namespace

// m_sound is declared first in the class, so the other initialisers can read through it; `sound`
// itself has been moved from by then.
MusicStream::MusicStream(std::shared_ptr<const SoundDef> sound)
    : m_sound(std::move(sound)),
      m_rate(StreamRate(*m_sound)),
      m_channels(StreamChannels(*m_sound)),
      m_loopFrames(FramesPerPass(*m_sound)),
      m_gain(m_sound->gain) {
    const SoundDef& s = *m_sound;
    m_instruments.resize(s.patches.size());
    for (size_t p = 0; p < s.patches.size(); ++p) {
        Instrument& in = m_instruments[p];
        in.index = p;
        in.patch = &s.patches[p];
        in.half = in.patch->halfRate;
        in.rate = in.half ? m_rate / 2 : m_rate;
        // With a fixed cutoff one filter on the summed notes does the work of one per note.
        // Samples then asks RenderNote for unfiltered notes, so that the filter is not applied
        // twice.
        in.busFilter = HasFixedFilter(*in.patch);
        if (in.busFilter) in.filter.Set(in.patch->cutoff, in.patch->q, static_cast<float>(in.rate));
        const PanGains pan = PanAt(in.patch->pan);
        in.gl = pan.left;
        in.gr = pan.right;
        in.gs = in.patch->send;
    }
    // Notes that name no existing patch are dropped. The kept pointers lead into the SoundDef,
    // which m_sound holds for as long as the stream lives.
    for (const Note& note : s.notes)
        if (note.patch >= 0 && static_cast<size_t>(note.patch) < m_instruments.size())
            m_instruments[static_cast<size_t>(note.patch)].notes.push_back(&note);
    // Play stops at the first note that starts after its block, which is only right when the notes
    // are in order of start.
    for (Instrument& in : m_instruments)
        std::stable_sort(in.notes.begin(), in.notes.end(),
                         [](const Note* a, const Note* b) { return a->start < b->start; });
    if (s.echo) m_echo.emplace(*s.echo, m_rate);
    // Half the rate, to match the halved blocks that MakeBlock feeds the reverb.
    if (s.reverb) m_reverb.emplace(*s.reverb, m_rate / 2);
    m_left.resize(kBlock);
    m_right.resize(kBlock);
    m_send.resize(kBlock);
    m_bus.resize(kBlock);
    m_ext.resize(kBlock / 2 + 3);
    m_full.resize(kBlock);
    m_roomIn.resize(kBlock / 2);
    m_wetL.resize(kBlock / 2);
    m_wetR.resize(kBlock / 2);
    m_roomExt.resize(kBlock / 2 + 3);
    m_out.resize(kBlock * static_cast<size_t>(m_channels));
}

// Starts count from the beginning of the stream, not of the pass. The sum is halved last so that
// odd pass lengths do not drift: with 88201 frames, pass 2 starts at 176402 / 2 = 88201, where
// halving first would give 88200.
uint64_t MusicStream::StartOf(const Instrument& in, const Note& note) const {
    const uint64_t full =
        in.pass * m_loopFrames + static_cast<uint64_t>(std::max(0ll, std::llround(note.start * m_rate)));
    return in.half ? full / 2 : full;
}

std::shared_ptr<const std::vector<float>> MusicStream::Samples(const Instrument& in, const Note& note) {
    const uint32_t seed = NoteSeed(m_sound->seed + static_cast<uint32_t>(in.index), note);
    const size_t span = NoteSpan(*in.patch, note, in.rate);
    // At 48000 a note of a full second takes 192000 bytes, so about ten of them fit in
    // kNoteCacheBytes.
    const bool keep = span <= static_cast<size_t>(kCachedNoteSeconds * in.rate);
    if (keep) {
        for (Cached& c : m_cache) {
            if (c.instrument != in.index || !SameSound(c.note, note)) continue;
            c.lastUse = ++m_uses;
            return c.samples;
        }
    }
    // RenderNote adds to what the buffer holds, so it has to start at zero.
    auto samples = std::make_shared<std::vector<float>>(span, 0.0f);
    const size_t written = RenderNote(*in.patch, note, in.rate, seed, samples->data(), span, !in.busFilter);
    // The span is an upper bound; cutting to what was written lets Play drop the note as soon as
    // it is over.
    samples->resize(written);
    if (!keep) return samples;
    const size_t bytes = samples->size() * sizeof(float);
    // The least recently used notes make room.
    while (!m_cache.empty() && m_cacheBytes + bytes > kNoteCacheBytes) {
        auto oldest = std::min_element(m_cache.begin(), m_cache.end(), [](const Cached& a, const Cached& b) {
            return a.lastUse < b.lastUse;
        });
        // The bytes are taken off before the erase, which invalidates `oldest`. An evicted note
        // that still sounds plays on, as its Sounding shares the samples.
        m_cacheBytes -= oldest->samples->size() * sizeof(float);
        m_cache.erase(oldest);
    }
    if (bytes <= kNoteCacheBytes) {
        m_cache.push_back({in.index, note, samples, ++m_uses});
        m_cacheBytes += bytes;
    }
    return samples;
}

void MusicStream::Play(Instrument& in) {
    const size_t n = in.half ? kBlock / 2 : kBlock;
    // A half-rate instrument is made two of its samples ahead: the interpolation up to the full rate
    // gives them back two late, on time.
    const uint64_t b0 = in.half ? m_blockStart / 2 + kUpsampleLead : m_blockStart;
    // The notes that begin in this block, pass after pass.
    while (!in.notes.empty()) {
        // Past the last note the list starts over in the next pass. A pass shorter than a block
        // can come round several times here.
        if (in.next == in.notes.size()) {
            in.next = 0;
            ++in.pass;
        }
        const Note& note = *in.notes[in.next];
        const uint64_t start = StartOf(in, note);
        if (start >= b0 + n) break;
        in.sounding.push_back({Samples(in, note), start});
        ++in.next;
    }
    std::fill(m_bus.begin(), m_bus.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    for (const Sounding& s : in.sounding) {
        const std::vector<float>& v = *s.samples;
        // A note may begin inside the block or before it. With b0 = 256 and a start of 300 it
        // enters at k = 44; in the next block, b0 = 512, it goes on from its sample 212.
        const size_t from = s.start > b0 ? static_cast<size_t>(s.start - b0) : 0;
        for (size_t k = from; k < n; ++k) {
            const uint64_t at = b0 + k - s.start;
            if (at >= v.size()) break;
            m_bus[k] += v[static_cast<size_t>(at)];
        }
    }
    std::erase_if(in.sounding, [&](const Sounding& s) { return s.start + s.samples->size() <= b0 + n; });
    // The instrument's fixed filter on the sum of its notes: one filter, ringing on from block to block.
    if (in.busFilter) in.filter.ProcessBlock(m_bus.data(), n, in.patch->filter);

    const float* full = m_bus.data();
    if (in.half) {
        std::copy_n(in.history, 3, m_ext.begin());
        std::copy_n(m_bus.begin(), n, m_ext.begin() + 3);
        UpsampleLate(m_ext.data(), n, m_full.data());
        // The last three samples of `ext` become the history of the next block, so the
        // interpolation runs across the boundary without a gap.
        std::copy_n(m_ext.begin() + static_cast<std::ptrdiff_t>(n), 3, in.history);
        full = m_full.data();
    }
    for (size_t i = 0; i < kBlock; ++i) {
        m_left[i] += full[i] * in.gl;
        m_right[i] += full[i] * in.gr;
        m_send[i] += full[i] * in.gs;
    }
}

void MusicStream::MakeBlock() {
    // Play adds to these sums, so they are cleared once for all instruments.
    std::fill(m_left.begin(), m_left.end(), 0.0f);
    std::fill(m_right.begin(), m_right.end(), 0.0f);
    std::fill(m_send.begin(), m_send.end(), 0.0f);
    for (Instrument& in : m_instruments) Play(in);
    if (m_echo) m_echo->Process(m_send.data(), m_left.data(), m_right.data(), kBlock);
    if (m_reverb) {
        // The room runs at half rate, as in a whole render.
        const size_t half = kBlock / 2;
        // Averaging each pair of frames brings the send down to half rate.
        for (size_t j = 0; j < half; ++j) m_roomIn[j] = 0.5f * (m_send[2 * j] + m_send[2 * j + 1]);
        std::fill(m_wetL.begin(), m_wetL.end(), 0.0f);
        std::fill(m_wetR.begin(), m_wetR.end(), 0.0f);
        m_reverb->Process(m_roomIn.data(), m_wetL.data(), m_wetR.data(), half);
        float* sides[2] = {m_left.data(), m_right.data()};
        const std::vector<float>* wets[2] = {&m_wetL, &m_wetR};
        for (int c = 0; c < 2; ++c) {
            // Each side keeps its own history. m_full can be reused here because every instrument
            // has already been mixed in.
            std::copy_n(m_roomHistory[c], 3, m_roomExt.begin());
            std::copy_n(wets[c]->begin(), half, m_roomExt.begin() + 3);
            UpsampleLate(m_roomExt.data(), half, m_full.data());
            std::copy_n(m_roomExt.begin() + static_cast<std::ptrdiff_t>(half), 3, m_roomHistory[c]);
            for (size_t i = 0; i < kBlock; ++i) sides[c][i] += m_full[i];
        }
    }
    for (size_t i = 0; i < kBlock; ++i) {
        if (m_channels == 1) {
            m_out[i] = SoftLimit(0.5f * (m_left[i] + m_right[i]) * m_gain, kOutputKnee);
        } else {
            m_out[2 * i] = SoftLimit(m_left[i] * m_gain, kOutputKnee);
            m_out[2 * i + 1] = SoftLimit(m_right[i] * m_gain, kOutputKnee);
        }
    }
    // Both move together, as position() is worked out from them: after the first block it gives
    // 256 - (256 - 0) = 0 until frames are read.
    m_blockStart += kBlock;
    m_outPos = 0;
}

// Requests need not match the block size. On a new stream, 400 frames take one whole block and 144
// frames of a second, and the other 112 wait for the next call.
void MusicStream::Read(float* out, size_t frames) {
    const auto ch = static_cast<size_t>(m_channels);
    while (frames > 0) {
        if (m_outPos == kBlock) MakeBlock();
        const size_t n = std::min(frames, kBlock - m_outPos);
        std::copy_n(m_out.begin() + static_cast<std::ptrdiff_t>(m_outPos * ch), n * ch, out);
        out += n * ch;
        frames -= n;
        m_outPos += n;
    }
}

AudioClip StreamedClip(std::shared_ptr<const SoundDef> sound) {
    AudioClip clip;
    clip.name = sound->name;
    clip.sampleRate = StreamRate(*sound);
    clip.channels = StreamChannels(*sound);
    clip.streamFrames = static_cast<size_t>(FramesPerPass(*sound));
    // This comes last because it moves `sound`, which the lines above still read.
    clip.stream = std::make_shared<MusicStreamSource>(std::move(sound));
    return clip;
}

AudioClip RenderStreamed(const AudioClip& clip, double passes) {
    AudioClip out;
    out.name = clip.name;
    out.sampleRate = clip.sampleRate;
    out.channels = clip.channels;
    if (!clip.stream) return out;
    const auto frames = static_cast<size_t>(std::max(0.0, passes) * static_cast<double>(clip.streamFrames));
    out.samples.resize(frames * static_cast<size_t>(std::max(1, clip.channels)));
    // A newly opened stream starts at frame 0 and shares no position with one that is playing.
    // From the second pass on, the samples include what rings over from the pass before.
    clip.stream->Open()->Read(out.samples.data(), frames);
    return out;
}

}  // namespace reef::synth
