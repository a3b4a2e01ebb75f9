/*
 * Synthesizes the game's whole sound bank once, then checks what a player would hear and what an
 * export writes to disk. Effects are measured on their own samples; streamed music is first
 * rendered for one pass and a little of the next, and the tests reach either kind through Heard.
 * The library, the log, its capture and the rendered tracks are shared by the suite, and the tests
 * leave the library as it was built. Log lines pile up in the capture: the first test reads those
 * of the build, so it has to come before the tests that clear it.
 */
#include "game/audio/sound_bank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include "engine/app/log.h"
#include "engine/synth/clip_analysis.h"
#include "engine/synth/music_stream.h"

namespace tidekeep {
namespace {

using reef::synth::MeasureLevels;

// The whole bank is made once for the suite, as the game makes it at start.
// A path of its own in the temporary folder: two checkouts may run this suite at once.
std::filesystem::path Scratch(const std::string& name) {
    // Only names a path and creates nothing: process 4711 gets "name_4711". The name has to differ
    // between tests, and the directory tests first remove what an earlier process with the same
    // number may have left.
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
}

class SoundBank : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_capture = std::make_shared<reef::LogCapture>();
        s_log = std::make_unique<reef::Log>("sound-bank-test", false);
        // Attached before the build, so that the build's own messages are caught for the first
        // test.
        s_log->AddCapture(s_capture);
        s_library = std::make_unique<reef::ClipLibrary>();
        BuildSoundBank(*s_library, *s_log);
        // What a player hears of each music track: one whole pass and a moment of the next, made by its
        // stream as the game plays it (a few tracks at a time).
        std::vector<reef::AudioClipRef> music;
        for (const reef::AudioClipRef& clip : s_library->All())
            if (clip->streamed()) music.push_back(clip);
        // Sized before the threads start: each worker writes only its own slots and the vector
        // never grows, so no lock is needed.
        std::vector<reef::AudioClipRef> heard(music.size());
        std::vector<std::thread> workers;
        for (size_t w = 0; w < 4; ++w)
            workers.emplace_back([&, w] {
                // Worker w takes every fourth track from its own number on: of ten tracks, worker
                // 1 renders 1, 5 and 9.
                for (size_t i = w; i < music.size(); i += 4) {
                    // Turns seconds into a share of a pass: for a track of 100 seconds, 0.25 more
                    // makes 1.0025 passes, or 100.25 seconds.
                    const double passes = 1.0 + kPastTheJoin / music[i]->length();
                    heard[i] = std::make_shared<const reef::AudioClip>(
                        reef::synth::RenderStreamed(*music[i], passes));
                }
            });
        // The workers hold references to this function's vectors, so they must end before the
        // results are read and before the vectors go.
        for (std::thread& t : workers) t.join();
        for (size_t i = 0; i < music.size(); ++i) s_heard[music[i]->name] = heard[i];
    }
    static void TearDownTestSuite() {
        s_heard.clear();
        s_library.reset();
        s_log.reset();
        s_capture.reset();
    }
    static std::vector<reef::AudioClipRef> Clips() { return s_library->All(); }
    static reef::AudioClipRef Clip(std::string_view name) { return s_library->Find(name); }
    /// The clip's samples as they are heard: an effect's own, a streamed track's first pass and a little.
    static reef::AudioClipRef Heard(const reef::AudioClipRef& clip) {
        // A missing clip passes through as null for the caller to check. A streamed clip that was
        // not rendered in the set-up makes the lookup below throw.
        if (!clip || !clip->streamed()) return clip;
        return s_heard.at(clip->name);
    }
    static std::vector<float> Values(const reef::AudioClip& c) {
        std::vector<float> v(c.values());
        for (size_t i = 0; i < v.size(); ++i) v[i] = c.Value(i);
        return v;
    }

    /// Seconds of a track's second pass made beyond its first.
    static constexpr double kPastTheJoin = 0.25;
    // Keyed by clip name and filled on one thread after the workers have ended; from then on the
    // tests only read it.
    static inline std::map<std::string, reef::AudioClipRef, std::less<>> s_heard;

    static inline std::shared_ptr<reef::LogCapture> s_capture;
    static inline std::unique_ptr<reef::Log> s_log;
    static inline std::unique_ptr<reef::ClipLibrary> s_library;
};

TEST_F(SoundBank, MakesEveryClipTheGamePlaysWithoutErrors) {
    for (auto names : {MusicNames(), EffectNames()})
        for (std::string_view name : names) EXPECT_TRUE(Clip(name)) << name;
    // Every listed name was found above, so equal sizes mean that the library holds nothing beyond
    // the two lists.
    EXPECT_EQ(s_library->size(), MusicNames().size() + EffectNames().size());
    for (const reef::LogLine& line : s_capture->Lines())
        EXPECT_NE(line.level, reef::LogLevel::Error) << line.text;
    EXPECT_TRUE(s_capture->Contains("sound bank: synthesized"));
}

TEST_F(SoundBank, EveryClipIsAudibleAndNeverClips) {
    for (const reef::AudioClipRef& made : Clips()) {
        const reef::AudioClipRef clip = Heard(made);
        SCOPED_TRACE(clip->name);
        const reef::synth::ClipLevels l = MeasureLevels(*clip);
        // Music has to carry more than an effect, whose level may average in a long, quiet tail.
        EXPECT_GT(l.rms, clip->name.starts_with("music_") ? 0.05f : 0.02f);
        EXPECT_LT(l.peak, 1.0f);
        EXPECT_EQ(l.clipped, 0u);
        // A NaN compares false with everything and need not show in a measured peak, so each value
        // is looked at. The assertion stops at the first bad one instead of reporting thousands.
        for (size_t i = 0; i < clip->values(); ++i) ASSERT_TRUE(std::isfinite(clip->Value(i)));
    }
}

// The first second of each clip against every other's, normalised: no two sound alike.
TEST_F(SoundBank, NoTwoClipsAreTheSame) {
    std::vector<reef::AudioClipRef> clips;
    for (const reef::AudioClipRef& clip : Clips()) clips.push_back(Heard(clip));
    // Sums the channels without dividing by their number; the comparison below is normalised, so a
    // constant factor cancels out.
    const auto mono = [](const reef::AudioClip& c, size_t frames) {
        std::vector<double> out(frames, 0.0);
        for (size_t i = 0; i < std::min(frames, c.frames()); ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                out[i] += c.Value(i * static_cast<size_t>(c.channels) + static_cast<size_t>(ch));
        return out;
    };
    for (size_t a = 0; a < clips.size(); ++a) {
        for (size_t b = a + 1; b < clips.size(); ++b) {
            SCOPED_TRACE(clips[a]->name + " and " + clips[b]->name);
            EXPECT_NE(Values(*clips[a]), Values(*clips[b]));
            // At different rates the same index is a different moment, so only the exact
            // comparison above applies to such a pair.
            if (clips[a]->sampleRate != clips[b]->sampleRate) continue;
            // One second of frames, or the whole of the shorter clip: at 48000 Hz, a clip of 9600
            // frames limits the comparison to 9600.
            const size_t n = std::min<size_t>(static_cast<size_t>(clips[a]->sampleRate),
                                              std::min(clips[a]->frames(), clips[b]->frames()));
            const std::vector<double> x = mono(*clips[a], n), y = mono(*clips[b], n);
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < n; ++i) {
                xy += x[i] * y[i];
                xx += x[i] * x[i];
                yy += y[i] * y[i];
            }
            // The ratio is 1 for a copy at any gain, even an inverted one: y = -0.5x gives 0.5xx
            // over 0.5xx. The small term keeps a silent clip from dividing zero by zero.
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy + 1e-12), 0.9);
        }
    }
}

// A looping effect's end joins its start; a track's second pass goes on from its first without a step.
TEST_F(SoundBank, MusicAndTheLoopingEffectsJoinTheirEndsWithoutAClick) {
    for (std::string_view name : MusicNames()) {
        SCOPED_TRACE(std::string(name));
        const reef::AudioClipRef made = Clip(name);
        ASSERT_TRUE(made);
        ASSERT_TRUE(made->streamed()) << "the music is made as it plays";
        const reef::AudioClip& heard = *Heard(made);
        const size_t join = made->frames(), ch = static_cast<size_t>(heard.channels);
        // The largest change in any channel from the frame before, so it may be asked only from
        // frame 1 on.
        const auto step = [&](size_t i) {
            float m = 0.0f;
            for (size_t c = 0; c < ch; ++c)
                m = std::max(m, std::fabs(heard.Value(i * ch + c) - heard.Value((i - 1) * ch + c)));
            return m;
        };
        float atJoin = 0.0f, elsewhere = 0.0f;
        // Frames from 47 before the join to 47 after it count as the join, the rest as elsewhere.
        // Adding 48 to i, rather than subtracting it from the join, keeps the unsigned numbers
        // from wrapping below zero.
        for (size_t i = 1; i < heard.frames(); ++i)
            (i + 48 > join && i < join + 48 ? atJoin : elsewhere) =
                std::max(i + 48 > join && i < join + 48 ? atJoin : elsewhere, step(i));
        // The limit is the track's own steepest step, so a track with hard attacks is not held to
        // the measure of a soft one.
        EXPECT_LE(atJoin, elsewhere);
    }
    for (std::string_view name : {"sfx_burn_loop", "sfx_engine_hum"}) {
        SCOPED_TRACE(std::string(name));
        const reef::AudioClipRef clip = Clip(name);
        ASSERT_TRUE(clip);
        const reef::synth::LoopJoin join = reef::synth::MeasureLoopJoin(*clip);
        EXPECT_LE(join.jump, join.typicalStep);
        // The values may meet and still leave a kink that can be heard, so the slope is compared
        // as well.
        EXPECT_LE(join.slopeChange, join.typicalSlopeChange);
    }
}

// Music, not a test tone: energy spread over the octaves from the bass to the cymbals, and a length
// of 8 to 16 bars.
TEST_F(SoundBank, MusicSpreadsOverTheOctaves) {
    for (std::string_view name : MusicNames()) {
        SCOPED_TRACE(std::string(name));
        const reef::AudioClipRef made = Clip(name);
        ASSERT_TRUE(made);
        // Taken from the clip and not from its heard copy, which runs a quarter of a second longer
        // than one pass.
        EXPECT_GE(made->length(), 60.0) << "a minute or more before it repeats";
        EXPECT_LE(made->length(), 180.0);
        EXPECT_EQ(made->sampleRate, reef::kDeviceSampleRate) << "made at the device's rate";
        const reef::AudioClipRef clip = Heard(made);
        const reef::synth::ClipLevels levels = MeasureLevels(*clip);
        EXPECT_GT(levels.peak, 0.5f) << "its gain brings it near its level";
        EXPECT_LT(levels.peak, 0.92f);
        const std::vector<float> bands = reef::synth::OctaveSpectrum(*clip);
        int used = 0;
        // Each comparison adds 0 or 1, so this counts the octaves that reach 0.02.
        for (float b : bands) used += b >= 0.02f;
        EXPECT_GE(used, 4);
        // The three lowest octaves are the bass and those from index 5 up the highs; indices 3 and
        // 4 count in neither sum, only among the used ones.
        float bass = bands[0] + bands[1] + bands[2], highs = 0;
        for (size_t k = 5; k < bands.size(); ++k) highs += bands[k];
        EXPECT_GT(bass, 0.1f);
        EXPECT_LT(bass, 0.8f);
        EXPECT_GT(highs, 0.005f);
    }
}

TEST_F(SoundBank, EffectsAreShortAndStartAtOnce) {
    for (std::string_view name : EffectNames()) {
        SCOPED_TRACE(std::string(name));
        const reef::AudioClipRef clip = Clip(name);
        ASSERT_TRUE(clip);
        EXPECT_LT(clip->length(), 3.0);
        // Something is heard within the first 30 ms (a placement thump that starts late feels laggy).
        float early = 0.0f;
        // At 48000 Hz this is 1440 frames. A clip shorter than 30 ms is searched whole, which
        // keeps the loop within its samples.
        const size_t frames = std::min(clip->frames(), static_cast<size_t>(clip->sampleRate * 0.03));
        for (size_t i = 0; i < frames * static_cast<size_t>(clip->channels); ++i)
            early = std::max(early, std::fabs(clip->Value(i)));
        EXPECT_GT(early, 0.05f);
    }
}

TEST_F(SoundBank, ExportWritesOneWavPerClip) {
    // Neither level of the path exists after the removal, so the export has to create both.
    const std::filesystem::path dir = Scratch("tidekeep_sound_export_test") / "nested";
    std::filesystem::remove_all(dir.parent_path());
    ASSERT_TRUE(ExportSounds(*s_library, dir.string(), *s_log));
    for (const reef::AudioClipRef& clip : Clips()) {
        const std::filesystem::path file = dir / (clip->name + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // A streamed clip is exported as one full pass, so its size follows from its frames and
        // channels and not from the values it holds.
        const size_t values =
            clip->streamed() ? clip->frames() * static_cast<size_t>(clip->channels) : clip->values();
        // A 44-byte header and two bytes for each value: 4800 stereo frames are 9600 values and
        // make a file of 19244 bytes.
        EXPECT_EQ(std::filesystem::file_size(file), 44 + values * 2) << file;
        std::ifstream in(file, std::ios::binary);
        char tag[4];
        in.read(tag, 4);
        EXPECT_EQ(std::memcmp(tag, "RIFF", 4), 0);
    }
    std::filesystem::remove_all(dir.parent_path());
}

// The bank's workers finish its instruments in any order; what it makes is the same to the bit.
TEST_F(SoundBank, TwoBanksExportTheSameBytes) {
    reef::ClipLibrary again;
    BuildSoundBank(again, *s_log);
    const std::filesystem::path root = Scratch("tidekeep_sound_export_twice");
    std::filesystem::remove_all(root);
    // Every effect, and one track (a stream is made by one thread: the slowest part of an export).
    const auto some = [](const reef::ClipLibrary& from) {
        reef::ClipLibrary out;
        for (const reef::AudioClipRef& clip : from.All())
            if (!clip->streamed() || clip->name == "music_lose") out.Add(clip);
        return out;
    };
    ASSERT_TRUE(ExportSounds(some(*s_library), (root / "a").string(), *s_log));
    ASSERT_TRUE(ExportSounds(some(again), (root / "b").string(), *s_log));
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "a")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string a = bytes(entry.path());
        // More than a bare header. It also means that a file missing from the other directory,
        // which reads as an empty string, cannot pass as equal.
        EXPECT_GT(a.size(), 44u);
        EXPECT_EQ(a, bytes(root / "b" / entry.path().filename()));
        ++files;
    }
    // Without the count, an empty directory would pass, since the loop would compare nothing. The
    // one added is the single music track.
    EXPECT_EQ(files, EffectNames().size() + 1);
    std::filesystem::remove_all(root);
}

TEST_F(SoundBank, ExportToAFileInsteadOfADirectoryIsAClearError) {
    const std::filesystem::path file = Scratch("tidekeep_sound_export_not_a_dir");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // export meets it.
    std::ofstream(file) << "x";
    // Drops the lines of earlier tests, so that the messages found below come from this export.
    s_capture->Clear();
    EXPECT_FALSE(ExportSounds(*s_library, file.string(), *s_log));
    EXPECT_TRUE(s_capture->Contains(reef::LogLevel::Error, file.string()));
    EXPECT_TRUE(s_capture->Contains("not a directory"));
    std::filesystem::remove(file);
}

TEST_F(SoundBank, AClipNameThatIsNoFileNameIsLeftOut) {
    reef::ClipLibrary library;
    auto clip = std::make_shared<reef::AudioClip>();
    clip->name = "../escaped";
    clip->samples = {0.1f, -0.1f};
    library.Add(clip);
    // Two levels deep, so that a clip written to "../escaped.wav" would land in the scratch
    // folder, where the test looks for it and removes it.
    const std::filesystem::path dir = Scratch("tidekeep_sound_export_names") / "inner";
    std::filesystem::remove_all(dir.parent_path());
    s_capture->Clear();
    // A clip left out is logged as an error, but the export as a whole still succeeds.
    EXPECT_TRUE(ExportSounds(library, dir.string(), *s_log));
    EXPECT_TRUE(s_capture->Contains(reef::LogLevel::Error, "cannot be a file name"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escaped.wav"));
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace tidekeep
