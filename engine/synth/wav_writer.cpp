/*
 * Builds a whole WAV file in memory, then writes it to disk in one go. EncodeWav lays down the 44
 * header bytes field by field, followed by the samples as 16-bit values. WriteWav saves that
 * buffer and turns a failed open, write or close into an error text.
 */
#include "engine/synth/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace reef::synth {
namespace {

// Low byte first, as WAV demands, whatever the machine's own byte order.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t channels = clip.channels == 2 ? 2u : 1u;
    const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.sampleRate));
    const auto dataBytes = static_cast<uint32_t>(clip.values() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const int16_t v : clip.pcm16)
        if (clip.samples.empty()) Put16(out, static_cast<uint16_t>(v));
    for (float s : clip.samples) {
        // NaN would pass through the clamp and has no defined rounding, so non-finite samples
        // become silence. 0.5 gives 16383.5, rounded to 16384.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes buffered bytes, so a full disk may show only here. It runs after a short
    // write too, which releases the file.
    const bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !closed) {
        error = "cannot write \"" + path + "\" completely (disk full?)";
        return false;
    }
    return true;
}

}  // namespace reef::synth
