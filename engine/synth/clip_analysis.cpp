/*
 * Measures finished clips by reading their samples and never changing them. Levels come from one
 * pass over the values, the loop join from differences between neighbouring frames of each
 * channel, and the spectrum from windowed transforms of the channels mixed together. Clips too
 * short to measure give zeros instead of an error.
 */
#include "engine/synth/clip_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace reef::synth {
namespace {

// Takes its own copy because nth_element reorders the values. The rank is rounded down: with 1000
// values and q = 0.999, k = 998, the second largest, so a single outlier does not set the result.
float Percentile(std::vector<float> values, double q) {
    if (values.empty()) return 0.0f;
    const auto k = static_cast<size_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 fast Fourier transform; x.size() is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    // Bit-reversal reordering: j counts along as i with its bits mirrored, so for n = 8, i = 1
    // meets j = 4. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Butterflies join halves of length len / 2 into transforms of length len, which relies on the
    // reordering above.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
}

}  // namespace

ClipLevels MeasureLevels(const AudioClip& clip) {
    ClipLevels out;
    // Summed in double so that small squares are not lost on a long clip.
    double sum = 0.0;
    for (size_t i = 0; i < clip.values(); ++i) {
        const float s = clip.Value(i);
        const float a = std::fabs(s);
        sum += static_cast<double>(s) * s;
        out.peak = std::max(out.peak, a);
        if (a >= 1.0f) ++out.clipped;
    }
    if (clip.values() > 0) out.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.values())));
    return out;
}

LoopJoin MeasureLoopJoin(const AudioClip& clip) {
    LoopJoin out;
    const size_t frames = clip.frames();
    const auto ch = static_cast<size_t>(clip.channels);
    if (frames < 4 || ch == 0) return out;
    std::vector<float> steps, bends;
    steps.reserve(frames * ch);
    bends.reserve(frames * ch);
    for (size_t c = 0; c < ch; ++c) {
        // The index wraps by frame and stays within channel c of the interleaved samples.
        auto at = [&](size_t i) { return clip.Value((i % frames) * ch + c); };
        for (size_t i = 1; i + 1 < frames; ++i) {
            steps.push_back(std::fabs(at(i + 1) - at(i)));
            bends.push_back(std::fabs(at(i + 1) - 2.0f * at(i) + at(i - 1)));
        }
        const float last = at(frames - 1), first = at(0);
        // The maximum runs over the channels, so one bad channel is enough to show.
        out.jump = std::max(out.jump, std::fabs(first - last));
        // Second differences across the join, centred on the last and on the first frame.
        const float bendEnd = std::fabs(first - 2.0f * last + at(frames - 2));
        const float bendStart = std::fabs(at(1) - 2.0f * first + last);
        out.slopeChange = std::max({out.slopeChange, bendEnd, bendStart});
    }
    out.typicalStep = Percentile(std::move(steps), 0.999);
    out.typicalSlopeChange = Percentile(std::move(bends), 0.999);
    return out;
}

std::vector<float> OctaveSpectrum(const AudioClip& clip, int bands, size_t window) {
    std::vector<float> energy(static_cast<size_t>(std::max(1, bands)), 0.0f);
    const size_t frames = clip.frames();
    if (frames < 2 || clip.channels <= 0) return energy;
    // n becomes the largest power of two that fits both window and clip, as Fft requires: a window
    // of 3000 gives 2048.
    size_t n = 1;
    while (n * 2 <= std::min(window, frames)) n *= 2;
    const auto ch = static_cast<size_t>(clip.channels);
    const size_t windows = std::min<size_t>(32, std::max<size_t>(1, frames / n));
    std::vector<double> sum(n / 2, 0.0);
    std::vector<std::complex<double>> x(n);
    for (size_t w = 0; w < windows; ++w) {
        // Spreads the windows evenly from the first frame to the last full fit: 10000 frames with
        // n = 4096 give two windows, at 0 and 5904. A single window would divide by zero here.
        const size_t begin = windows > 1 ? (frames - n) * w / (windows - 1) : 0;
        for (size_t i = 0; i < n; ++i) {
            double v = 0.0;
            for (size_t c = 0; c < ch; ++c) v += clip.Value((begin + i) * ch + c);
            // A Hann window keeps one band's energy from leaking into the others.
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n));
            x[i] = v * hann;
        }
        Fft(x);
        // Bin 0, the constant offset, is left out.
        for (size_t k = 1; k < n / 2; ++k) sum[k] += std::norm(x[k]);
    }
    double total = 0.0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double hz = static_cast<double>(k) * clip.sampleRate / static_cast<double>(n);
        if (hz < 32.0) continue;
        // Counted before the band check, so energy above the last band still lowers the shares and
        // they may add up to less than 1.
        total += sum[k];
        // 100 Hz gives log2(3.125) = 1.64, hence band 1 (64 to 128 Hz).
        const auto band = static_cast<size_t>(std::floor(std::log2(hz / 32.0)));
        if (band < energy.size()) energy[band] += static_cast<float>(sum[k]);
    }
    // A silent clip keeps its zeros rather than dividing by zero.
    if (total > 0.0)
        for (float& e : energy) e = static_cast<float>(e / total);
    return energy;
}

}  // namespace reef::synth
