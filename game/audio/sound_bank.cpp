#include "game/audio/sound_bank.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "assets/embedded_assets.h"
#include "engine/app/log.h"
#include "engine/synth/music_stream.h"
#include "engine/synth/sound_parser.h"
#include "engine/synth/sound_renderer.h"
#include "engine/synth/wav_writer.h"

namespace tidekeep {
namespace {

constexpr std::string_view kMusicNames[] = {
    "music_battle_start", "music_wave_1", "music_wave_2", "music_wave_3",
    "music_lull_1",       "music_lull_2", "music_lose",   "music_menu",
};
constexpr std::string_view kEffectNames[] = {
    "sfx_place",      "sfx_yell",    "sfx_harvest",   "sfx_ignite", "sfx_fuse", "sfx_explosion",
    "sfx_cannon",     "sfx_warning", "sfx_burn_loop", "sfx_click",  "sfx_hit",  "sfx_coin",
    "sfx_engine_hum", "sfx_bite",    "sfx_kill",      "sfx_loss",
};

// The shared instruments come first: every other definition file may use them.
constexpr std::string_view kInstrumentsFile = "sounds/instruments.txt";
constexpr std::string_view kSoundsFolder = "sounds/";

// A stereo clip whose two channels are the same to the bit plays exactly as the mono clip of one of
// them (the mixer plays a mono clip on both channels alike), in half the memory: it is kept so.
bool KeepAsMono(reef::AudioClip& clip) {
    if (clip.channels != 2) return false;
    const size_t frames = clip.frames();
    for (size_t i = 0; i < frames; ++i)
        if (std::memcmp(&clip.samples[2 * i], &clip.samples[2 * i + 1], sizeof(float)) != 0) return false;
    for (size_t i = 0; i < frames; ++i) clip.samples[i] = clip.samples[2 * i];
    clip.samples.resize(frames);
    clip.samples.shrink_to_fit();
    clip.channels = 1;
    return true;
}

// A finished clip in the smallest form that sounds the same: mono when its channels are equal, and
// 16-bit values, as the exported WAV files (the clips are only played). True when it was kept mono.
bool Compact(reef::AudioClip& clip) {
    const bool mono = KeepAsMono(clip);
    clip.KeepAs16Bit();
    return mono;
}

// A sound's mix holds three buffers of floats as long as the sound: only this many are open at once, so
// that the bank's peak memory is that of a few mixes, not of all of them.
constexpr size_t kOpenMixes = 2;
// Each worker keeps scratch buffers as long as the longest sound it has rendered (a music track's bus
// at full rate): four of them render two open sounds as fast as eight did, in half the memory.
constexpr size_t kWorkers = 4;

// Renders the sounds on a few worker threads, one instrument of one sound at a time. The sounds open in
// order of cost, biggest first, at most kOpenMixes at a time; their instruments are shared out among the
// workers, and the worker that adds the last instrument of a sound finishes its clip into that sound's
// slot of the result and frees its mix, which lets the next sound open. The workers only compute samples
// from the parsed definitions; the caller adds the clips to the library after every worker has joined.
std::vector<reef::AudioClip> RenderAll(const std::vector<reef::synth::SoundDef>& sounds,
                                       std::set<std::string>& keptMono) {
    struct Task {
        size_t sound, patch;
        double cost;
    };
    std::vector<reef::AudioClip> clips(sounds.size());
    std::vector<std::unique_ptr<reef::synth::SoundMix>> mixes(sounds.size());
    std::vector<size_t> remaining(sounds.size());
    std::vector<size_t> order(sounds.size());
    std::vector<double> cost(sounds.size(), 0.0);
    for (size_t s = 0; s < sounds.size(); ++s) {
        order[s] = s;
        remaining[s] = sounds[s].patches.size();
        for (size_t p = 0; p < sounds[s].patches.size(); ++p)
            cost[s] += reef::synth::SoundMix::Cost(sounds[s], p);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Task> ready;  // instruments of open sounds not taken yet, biggest last
    size_t nextSound = 0, open = 0;
    // Finishes sound `s` from its mix, frees the mix and its place among the open ones. Called without
    // the lock, it returns holding it.
    auto finish = [&](size_t s, std::unique_ptr<reef::synth::SoundMix>& mix,
                      std::unique_lock<std::mutex>& lock) {
        clips[s] = mix->Finish();
        mix.reset();
        const bool mono = Compact(clips[s]);
        lock.lock();
        if (mono) keptMono.insert(clips[s].name);
        --open;
        changed.notify_all();
    };
    auto work = [&] {
        reef::synth::SoundMix::Scratch scratch;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (!ready.empty()) {
                const Task t = ready.back();
                ready.pop_back();
                lock.unlock();
                mixes[t.sound]->RenderPatch(t.patch, scratch);
                lock.lock();
                if (--remaining[t.sound] > 0) continue;
                lock.unlock();
                finish(t.sound, mixes[t.sound], lock);
                continue;
            }
            if (nextSound < order.size() && open < kOpenMixes) {
                const size_t s = order[nextSound++];
                ++open;  // its place is taken before the lock goes, so no other worker opens one too many
                lock.unlock();
                auto mix = std::make_unique<reef::synth::SoundMix>(sounds[s]);
                if (sounds[s].patches.empty()) {  // a sound without instruments is only its effects
                    finish(s, mix, lock);
                    continue;
                }
                std::vector<Task> tasks;
                for (size_t p = 0; p < sounds[s].patches.size(); ++p)
                    tasks.push_back({s, p, reef::synth::SoundMix::Cost(sounds[s], p)});
                std::sort(tasks.begin(), tasks.end(),
                          [](const Task& a, const Task& b) { return a.cost < b.cost; });
                lock.lock();
                mixes[s] = std::move(mix);
                ready.insert(ready.begin(), tasks.begin(), tasks.end());
                changed.notify_all();
                continue;
            }
            if (nextSound == order.size() && open == 0) return;
            changed.wait(lock);
        }
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>(hardware, kWorkers);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return clips;
}

}  // namespace

std::span<const std::string_view> MusicNames() {
    return kMusicNames;
}
std::span<const std::string_view> EffectNames() {
    return kEffectNames;
}

void BuildSoundBank(reef::ClipLibrary& library, reef::Log& log) {
    const auto started = std::chrono::steady_clock::now();
    reef::synth::SoundParser parser;
    if (auto instruments = assets::Find(kInstrumentsFile))
        parser.ParseFile("assets/" + std::string(kInstrumentsFile), *instruments);
    else
        log.Error("sound bank: the embedded assets lack {}", kInstrumentsFile);
    for (const assets::EmbeddedFile& f : assets::All())
        if (f.path.starts_with(kSoundsFolder) && f.path != kInstrumentsFile)
            parser.ParseFile("assets/" + std::string(f.path), f.text);
    for (const reef::synth::ParseError& e : parser.errors()) log.Error("sound definition: {}", e.ToString());

    // The music is made as it plays, at the device's rate; the effects are made now, whole.
    std::vector<reef::synth::SoundDef> effects;
    size_t streamed = 0;
    double musicSeconds = 0.0;
    for (const reef::synth::SoundDef& def : parser.sounds()) {
        if (!def.music || !def.loop) {
            effects.push_back(def);
            continue;
        }
        auto music = std::make_shared<reef::synth::SoundDef>(def);
        music->sampleRate = reef::kDeviceSampleRate;
        reef::AudioClip clip = reef::synth::StreamedClip(std::move(music));
        musicSeconds += clip.length();
        ++streamed;
        library.Add(std::make_shared<const reef::AudioClip>(std::move(clip)));
    }
    std::set<std::string> keptMono;
    std::vector<reef::AudioClip> clips = RenderAll(effects, keptMono);
    double seconds = 0.0;
    for (reef::AudioClip& clip : clips) {
        seconds += clip.length();
        library.Add(std::make_shared<const reef::AudioClip>(std::move(clip)));
    }
    for (auto names : {MusicNames(), EffectNames()})
        for (std::string_view name : names)
            if (!library.Find(name))
                log.Error("sound bank: no definition made the clip '{}'; it stays silent", name);

    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log.Info(
        "sound bank: synthesized {} effects ({:.1f} s of sound, {} kept mono) in {:.0f} ms; {} music "
        "tracks ({:.0f} s a pass) made as they play",
        clips.size(), seconds, keptMono.size(), ms, streamed, musicSeconds);
}

bool ExportSounds(const reef::ClipLibrary& library, const std::string& dir, reef::Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dir.empty()) {
        log.Error("--export-sounds: no directory given");
        return false;
    }
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        log.Error("--export-sounds: \"{}\" exists and is not a directory", dir);
        return false;
    }
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        log.Error("--export-sounds: cannot create the directory \"{}\": {}", dir,
                  ec ? ec.message() : "unknown error");
        return false;
    }
    size_t written = 0;
    for (const reef::AudioClipRef& clip : library.All()) {
        // A clip's name becomes a file name: nothing that could climb out of the directory.
        const bool plain =
            !clip->name.empty() && std::all_of(clip->name.begin(), clip->name.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
            });
        if (!plain) {
            log.Error("--export-sounds: the clip name \"{}\" cannot be a file name; left out", clip->name);
            continue;
        }
        std::string error;
        const std::string path = (fs::path(dir) / (clip->name + ".wav")).string();
        // A streamed track is written as one pass of it.
        const reef::AudioClip whole =
            clip->streamed() ? reef::synth::RenderStreamed(*clip) : reef::AudioClip{};
        if (!reef::synth::WriteWav(clip->streamed() ? whole : *clip, path, error)) {
            log.Error("--export-sounds: {}", error);
            return false;
        }
        ++written;
    }
    log.Info("--export-sounds: wrote {} WAV files to {}", written, dir);
    return true;
}

}  // namespace tidekeep
