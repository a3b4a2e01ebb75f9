#include "platform/sdl/desktop_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "engine/app/text_words.h"
#include "engine/audio/audio_system.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_log.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_world.h"
#include "engine/storage/settings.h"
#include "platform/sdl/art/art_atlas.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/file_output.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/tick_clock.h"
#include "platform/sdl/volume_settings.h"

namespace reef::platform {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main: the start of "time to the first frame".
const Clock::time_point g_processStart = Clock::now();

constexpr double kTickSeconds = 1.0 / 60.0;
constexpr int kMaxTicksPerFrame = 4;

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - g_processStart).count();
}

void Fail(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
}

int UsageError(const std::string& program, const std::string& message,
               const std::vector<std::string>& scenes) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), message.c_str(), Usage(program, scenes).c_str());
    return kExitUsage;
}

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("tidekeep", "tidekeep");
    if (!pref) return {};
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

// SDL and its libraries, shut down in reverse on the way out.
struct SdlSession {
    bool sdl = false, ttf = false;
    ~SdlSession() {
        if (ttf) TTF_Quit();
        if (sdl) SDL_Quit();
    }
};

// The built-in player in a window: its events, and of the window's only the keys and the return after a
// pause (the one pointer is the player's; a watcher may still hold L or open the pause panel).
class AutoplayInWindow final : public InputSource {
  public:
    AutoplayInWindow(InputSource& player, InputSource& window) : m_player(player), m_window(window) {}
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override {
        m_player.Poll(frame, out);
        m_scratch.clear();
        m_window.Poll(frame, m_scratch);
        for (const InputEvent& e : m_scratch)
            if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ||
                e.kind == InputEvent::Kind::Resume)
                out.push_back(e);
    }

  private:
    InputSource& m_player;
    InputSource& m_window;
    std::vector<InputEvent> m_scratch;
};

class DesktopRun {
  public:
    DesktopRun(const CommandLineOptions& options, std::string program, Engine& engine)
        : m_options(options), m_program(std::move(program)), m_engine(engine) {}
    ~DesktopRun() {
        m_frame.reset();
        if (m_atlas.texture) SDL_DestroyTexture(m_atlas.texture);
        if (m_atlas.pixels) SDL_FreeSurface(m_atlas.pixels);
        if (m_atlasPicture) SDL_FreeSurface(m_atlasPicture);
    }
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    /// Runs the scene `scene` (empty: the game's default) and returns the exit status. `seed` is the
    /// engine's seed, written at the head of a recording.
    int Run(const GameHooks& hooks, ScriptedInput* script, const std::string& scene, uint64_t seed);

  private:
    bool Start();
    /// Uploads the atlas and hands it to the frame renderer, once, before the first frame is drawn: a
    /// headless run that draws nothing never holds the texture nor the compositor's copy.
    void PrepareToDraw();
    void RunHeadless(uint64_t frames);
    void RunWindowed(std::optional<uint64_t> frames);
    void HandleEvent(const SDL_Event& e);
    void SetPaused(bool paused);
    void DrawAndPresent();
    void ReportFirstFrame();
    /// With TIDEKEEP_REPORT_STARTUP set: how long after the start `what` was done.
    void Milestone(const char* what) const {
        if (m_reportStartup) std::printf("%7.1f ms  %s\n", MillisecondsSinceStart(), what);
    }
    bool TakeScreenshot();
    void PumpAudio();
    /// After a tick: prints the trace line when one is due (`last`: the run is over, print unless
    /// this tick's line is out already).
    void Trace(bool last);

    const CommandLineOptions& m_options;
    std::string m_program;
    Engine& m_engine;
    SdlSession m_sdl;
    std::unique_ptr<GameWindow> m_window;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<FrameRenderer> m_frame;
    std::unique_ptr<AudioDevice> m_audio;
    Atlas m_atlas;
    SDL_Surface* m_atlasPicture = nullptr;  // the drawn atlas until PrepareToDraw uploads it
    bool m_atlasReady = false;
    SdlInput m_input;
    VolumeSettings m_volumes;
    bool m_quit = false;
    bool m_paused = false;
    bool m_firstFramePresented = false;
    bool m_reportStartup = std::getenv("TIDEKEEP_REPORT_STARTUP") != nullptr;
    uint64_t m_ticks = 0;
    uint64_t m_lastTraced = UINT64_MAX;
    const GameHooks* m_hooks = nullptr;
    std::string m_error;       // why the run could not finish
    std::string m_traceError;  // the first failed write of a trace line
};

void DesktopRun::Trace(bool last) {
    if (!m_options.traceEvery || !m_hooks || !m_hooks->traceLine) return;
    const bool due = last ? m_lastTraced != m_ticks : m_ticks % *m_options.traceEvery == 0;
    if (!due) return;
    m_lastTraced = m_ticks;
    const std::string line = m_hooks->traceLine(m_engine, m_ticks);
    // Standard output is a file the user asked for too (a redirection): a failed write fails the run.
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
                         std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (!written && m_traceError.empty())
        m_traceError = std::string("cannot write the trace to standard output: ") + std::strerror(errno);
}

bool DesktopRun::Start() {
    const bool windowed = !m_options.headless;
    if (!windowed) {
        // Never a display or an audio device: the software renderer draws into memory.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    Uint32 flags = windowed ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : 0;
    if (SDL_Init(flags) != 0) {
        m_error = std::string("cannot start SDL (is there a display? try --headless): ") + SDL_GetError();
        return false;
    }
    m_sdl.sdl = true;
    if (TTF_Init() != 0) {
        m_error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    m_sdl.ttf = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    const FontLookup font = LocateTextFont(m_options.fontPath);
    if (!font.font) {
        m_error = font.error;
        return false;
    }

    // The atlas is drawn on a worker thread while the window, its renderer and the audio device open:
    // until the join nothing else here calls SDL_ttf (which is not thread-safe) or reads the catalogue.
    const ArtFonts artFonts = ArtFonts::Locate();
    SDL_Surface* atlasPicture = nullptr;
    std::jthread atlasWorker(
        [&] { atlasPicture = BuildArtAtlasSurface(m_engine.render().sprites(), artFonts, m_engine.log()); });
    WindowOptions wo;
    wo.headless = m_options.headless;
    wo.fullscreen = m_options.fullscreen;
    wo.platform = m_engine.app().platform();
    wo.software = !m_options.screenshotPath.empty();
    m_window = GameWindow::Open(wo, m_error);
    Milestone("window and renderer open");
    if (m_window && windowed && !m_options.mute) {
        std::string audioError;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            m_audio = AudioDevice::Open(audioError);
        else
            audioError = SDL_GetError();
        if (!m_audio) m_engine.log().Warn("no sound: {}", audioError);
    }
    atlasWorker.join();
    Milestone("atlas drawn");
    if (atlasPicture) m_engine.render().sprites().ReportUnknownNamesTo(m_engine.log());
    if (!m_window) {
        if (atlasPicture) SDL_FreeSurface(atlasPicture);
        return false;
    }
    m_atlasPicture = atlasPicture;
    if (m_atlasPicture) {
        m_atlas.width = m_atlasPicture->w;
        m_atlas.height = m_atlasPicture->h;
    }
    m_text = TextRenderer::Create(m_window->renderer(), *font.font, m_error);
    if (!m_text) return false;
    m_frame = std::make_unique<FrameRenderer>(m_window->renderer(), m_text.get());
    m_frame->SetTargetPicture(m_window->picture());
    if (windowed) PrepareToDraw();
    Milestone("atlas uploaded, text font open");

    m_volumes.Apply(m_engine.settings(), m_engine.audio());
    m_engine.log().Info("{} renderer, {}, atlas {}x{} with {} sprites", m_window->rendererName(),
                        m_window->vsync() ? "vsync" : "no vsync", m_atlas.width, m_atlas.height,
                        m_engine.render().sprites().size());
    return true;
}

void DesktopRun::PrepareToDraw() {
    if (!m_frame || m_atlasReady) return;
    m_atlasReady = true;
    SDL_Surface* picture = m_atlasPicture;
    m_atlasPicture = nullptr;
    if (picture) {
        m_atlas.texture = SDL_CreateTextureFromSurface(m_window->renderer(), picture);
        if (!m_atlas.texture) m_engine.log().Error("art: cannot upload the atlas: {}", SDL_GetError());
        // The software renderer's world is painted on the CPU from a copy of the atlas's pixels, which
        // the compositor takes when the frame renderer gets the atlas.
        SDL_RendererInfo info{};
        if (m_atlas.texture && SoftCompositor::Vectorised() &&
            SDL_GetRendererInfo(m_window->renderer(), &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
            m_atlas.pixels = picture;
            picture = nullptr;
        }
        if (picture) SDL_FreeSurface(picture);
    }
    if (m_atlas.texture) {
        SDL_SetTextureBlendMode(m_atlas.texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(m_atlas.texture, nullptr, nullptr, &m_atlas.width, &m_atlas.height);
        m_engine.render().sprites().ForEach([&](const Sprite& s) { m_atlas.sprites.insert(&s); });
    }
    m_frame->SetAtlas(&m_atlas);
    // The compositor has painted the atlas into its own texels: the picture it came from can go.
    if (m_atlas.pixels) {
        SDL_FreeSurface(m_atlas.pixels);
        m_atlas.pixels = nullptr;
    }
}

void DesktopRun::PumpAudio() {
    if (!m_audio) return;
    m_audio->Pump(
        [this](float* out, int frames, int rate) { m_engine.audio().Render(out, frames, rate, 2); });
}

void DesktopRun::ReportFirstFrame() {
    if (m_firstFramePresented) return;
    m_firstFramePresented = true;
    if (!m_reportStartup) return;
    std::printf("first frame presented %.1f ms after start\n", MillisecondsSinceStart());
    std::fflush(stdout);
}

void DesktopRun::DrawAndPresent() {
    PrepareToDraw();
    m_frame->Draw(m_engine, m_window->OutputBox());
    m_window->Present();
    ReportFirstFrame();
}

bool DesktopRun::TakeScreenshot() {
    PrepareToDraw();
    SDL_Renderer* r = m_window->renderer();
    const int w = static_cast<int>(kScreenWidth), h = static_cast<int>(kScreenHeight);
    SDL_Surface* picture = nullptr;
    if (m_window->headless()) {
        m_frame->Draw(m_engine, m_window->OutputBox());
        picture = ReadPixels(r, w, h);
    } else {
        // The logical screen at its own size, whatever the window's, through a target texture.
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target && SDL_SetRenderTarget(r, target) == 0) {
            m_frame->Draw(m_engine, Letterbox::Fit(w, h));
            picture = ReadPixels(r, w, h);
            SDL_SetRenderTarget(r, nullptr);
        }
        if (target) SDL_DestroyTexture(target);
    }
    if (!picture) {
        m_error = std::string("cannot read the frame for the screenshot: ") + SDL_GetError();
        return false;
    }
    m_error = SavePng(picture, m_options.screenshotPath);
    SDL_FreeSurface(picture);
    if (!m_error.empty()) return false;
    m_engine.log().Info("screenshot of tick {} written to {}", m_ticks, m_options.screenshotPath);
    return true;
}

void DesktopRun::RunHeadless(uint64_t frames) {
    while (m_ticks < frames && !m_engine.app().QuitRequested()) {
        m_engine.Tick(static_cast<float>(kTickSeconds));
        ++m_ticks;
        Trace(false);
        // Headless draws only what is asked for: the first frame when timing the start.
        if (m_ticks == 1 && m_reportStartup) DrawAndPresent();
    }
}

void DesktopRun::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused) {
        m_engine.audio().Pause();
        m_input.DropPending();
        m_input.ReleaseAll();  // their "up" events will not come while the window is away
    } else {
        m_engine.audio().Resume();
        m_input.NoteResumed();  // the battle shows its pause panel: the player was away
    }
    if (m_audio) m_audio->SetPaused(paused);
    m_engine.log().Info("{}", paused ? "paused (the window is in the background)" : "resumed");
}

void DesktopRun::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            m_window->SetInBackground(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            m_window->SetInBackground(false);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_quit = true;
            m_window->HandleWindowEvent(e);
            return;
        case SDL_KEYDOWN:
            // F11 belongs to the window, not to the game (nor to its input log).
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (e.key.repeat == 0 && !m_window->ToggleFullscreen())
                    m_engine.log().Warn("cannot switch full screen: {}", SDL_GetError());
                return;
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) return;
            break;
        default:
            break;
    }
    if (!m_paused) m_input.Handle(e, m_window->PointerBox());
}

void DesktopRun::RunWindowed(std::optional<uint64_t> frames) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    TickClock clock(kTickSeconds, kMaxTicksPerFrame);
    Uint64 last = SDL_GetPerformanceCounter();
    bool done = false;
    while (!m_quit && !done) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (m_quit) break;
        SetPaused(m_window->ShouldPause());
        if (m_paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            clock.Reset();  // back from a pause, the game carries on where it stood
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const int ticks = clock.Advance(static_cast<double>(now - last) / frequency);
        last = now;
        for (int i = 0; i < ticks && !done; ++i) {
            m_engine.Tick(static_cast<float>(kTickSeconds));
            ++m_ticks;
            Trace(false);
            done = (frames && m_ticks >= *frames) || m_engine.app().QuitRequested();
        }
        m_window->ApplyRequests(m_engine.app());
        m_window->FollowFullscreen();
        m_volumes.Apply(m_engine.settings(), m_engine.audio());
        PumpAudio();
        if (done && !m_options.screenshotPath.empty() && !TakeScreenshot()) return;
        DrawAndPresent();
        if (!m_window->vsync()) {
            const double wait =
                clock.UntilNextTick() - static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}

int DesktopRun::Run(const GameHooks& hooks, ScriptedInput* script, const std::string& chosenScene,
                    uint64_t seed) {
    m_hooks = &hooks;
    // The sounds are made on a worker thread while SDL starts and the atlas is drawn: they only touch
    // their own library and the log (which is thread-safe), and join the engine's before the scene loads.
    ClipLibrary sounds;
    std::jthread soundWorker;
    if (hooks.buildSounds) soundWorker = std::jthread([&] { hooks.buildSounds(sounds, m_engine.log()); });
    const bool started = Start();
    if (soundWorker.joinable()) soundWorker.join();
    Milestone("sounds made");
    if (!started) {
        Fail(m_program, m_error);
        return kExitFailure;
    }
    for (const AudioClipRef& clip : sounds.All()) m_engine.clips().Add(clip);
    if (hooks.buildSounds) m_engine.clips().ReportUnknownNamesTo(m_engine.log());
    const std::string& scene = chosenScene.empty() ? hooks.defaultScene : chosenScene;
    if (!m_engine.LoadSceneImmediately(scene)) {
        Fail(m_program, "cannot load the scene \"" + scene + "\"");
        return kExitFailure;
    }

    Milestone("scene built");
    InputSource* source = script;
    if (!source && !m_options.headless) source = &m_input;
    std::unique_ptr<InputSource> player;
    std::unique_ptr<AutoplayInWindow> playerInWindow;
    if (!m_options.autoplay.empty() && hooks.makeAutoplay) {
        player = hooks.makeAutoplay(m_engine, m_options.autoplay, seed);
        source = player.get();
        if (!m_options.headless) {
            playerInWindow = std::make_unique<AutoplayInWindow>(*player, m_input);
            source = playerInWindow.get();
        }
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!m_options.recordPath.empty()) {
        recorder = std::make_unique<InputRecorder>(source);
        // The head line lets the log alone replay the game: --input reads the seed and the scene from it.
        // A run whose stored settings lived in memory (the built-in player's) says so: its replay needs a
        // new player's settings too, and gets them in memory unless --data-dir says otherwise.
        recorder->AddComment(
            FormatInputLogHeader(seed, scene) + " (Tidekeep input log, 60 ticks per second" +
            (m_engine.app().DataDirectory().empty() ? std::string(kInputLogSettingsInMemory) : "") + ")");
        source = recorder.get();
    }
    m_engine.input().SetSource(source);

    if (m_options.headless) {
        RunHeadless(m_options.frames.value_or(kDefaultHeadlessFrames));
        if (m_error.empty() && !m_options.screenshotPath.empty()) TakeScreenshot();
    } else {
        RunWindowed(m_options.frames);
    }
    Trace(true);
    m_engine.input().SetSource(nullptr);
    m_engine.audio().DetachOutput();

    if (recorder) {
        if (std::string error = WriteWholeFile(m_options.recordPath, recorder->text()); !error.empty())
            m_error = m_error.empty() ? "cannot write the input log: " + error : m_error + "; " + error;
    }
    if (m_error.empty()) m_error = m_traceError;
    if (!m_error.empty()) {
        Fail(m_program, m_error);
        return kExitFailure;
    }
    return 0;
}

std::string ProgramName(int argc, const char* const* argv) {
    if (argc < 1 || !argv[0]) return "tidekeep";
    const std::string path = argv[0];
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunDesktop(int argc, const char* const* argv, const GameHooks& hooks) {
#ifdef __GLIBC__
    // Start-up makes and drops large buffers on several threads (the sounds' mixes, the atlas's
    // pictures). glibc would raise its threshold for mapping a block of its own after the first of them
    // is freed, and keep the later ones in its heaps once freed, so the program would stay as large as
    // its start-up ever was: blocks from 256 KiB on are always mapped, and given back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const std::string program = ProgramName(argc, argv);
    const CommandLineParse parse = ParseCommandLine(argc, argv);
    std::vector<std::string> scenes;
    {
        // The scene names, for checking --scene and for the help, from an engine that keeps nothing.
        EngineConfig probeConfig;
        probeConfig.logToStderr = false;
        Engine probe(probeConfig);
        if (hooks.registerScenes) hooks.registerScenes(probe);
        scenes = probe.SceneNames();
    }
    if (!parse.ok()) return UsageError(program, parse.error, scenes);
    const CommandLineOptions& options = parse.options;
    if (!options.autoplay.empty() && !hooks.makeAutoplay)
        return UsageError(program, "--autoplay: this program has no built-in player", scenes);
    if (options.help) {
        std::printf("%s", Usage(program, scenes).c_str());
        return 0;
    }
    const auto hasScene = [&](std::string_view s) {
        return std::find(scenes.begin(), scenes.end(), s) != scenes.end();
    };
    if (std::string problem = CheckCommandLine(options, hasScene); !problem.empty())
        return UsageError(program, problem, scenes);
    if (std::string problem = CheckScreenshotCanBeWritten(options); !problem.empty()) {
        Fail(program, problem);
        return kExitFailure;
    }

    // The input log is checked whole before anything starts: a bad line is a bad argument. Its head line
    // may give the seed and the scene of the run it was recorded from; the command line goes first.
    std::unique_ptr<ScriptedInput> script;
    std::string scene = options.scene;
    std::optional<uint64_t> seed = options.seed;
    bool settingsInMemory = !options.autoplay.empty();
    if (!options.inputPath.empty()) {
        std::ifstream in(options.inputPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in && !in.eof())
            return UsageError(program, "--input: cannot read \"" + options.inputPath + "\"", scenes);
        const std::string logText = text.str();
        const InputLogParse parsed = ParseInputLog(logText);
        if (!parsed.ok()) {
            std::string message = "--input: the input log \"" + options.inputPath + "\" has " +
                                  std::to_string(parsed.errorCount) +
                                  (parsed.errorCount == 1 ? " bad line:" : " bad lines:");
            for (const InputLogError& e : parsed.errors) message += "\n  " + e.What();
            if (parsed.errorCount > parsed.errors.size())
                message +=
                    "\n  ... and " + std::to_string(parsed.errorCount - parsed.errors.size()) + " more";
            return UsageError(program, message, scenes);
        }
        script = std::make_unique<ScriptedInput>();
        for (const TimedInputEvent& e : parsed.events) script->Add(e.frame, e.event);
        const InputLogHeader header = ReadInputLogHeader(logText);
        if (!seed) seed = header.seed;
        settingsInMemory = header.settingsInMemory;
        if (scene.empty() && !header.scene.empty()) {
            if (!hasScene(header.scene))
                return UsageError(program,
                                  "--input: the input log \"" + options.inputPath +
                                      "\" was recorded in the scene " + QuoteWord(header.scene) +
                                      ", which this program does not have",
                                  scenes);
            scene = header.scene;
        }
    }

    EngineConfig config;
    config.seed = seed ? *seed : std::random_device{}();
    // The built-in player is nobody's account: without --data-dir it plays a new player kept in memory,
    // so that it accepts no agreement and sends no score for the person at this machine (and every run
    // starts alike). The replay of its recording does the same.
    config.dataDirectory = !options.dataDir.empty() ? options.dataDir
                           : settingsInMemory       ? std::string()
                                                    : DefaultDataDir();
    config.platform = options.headless ? Platform::Headless : Platform::Desktop;
    config.logName = "tidekeep";
    Engine engine(config);
    engine.log().Info("seed {}{} (replay with --seed {}), data in {}", config.seed,
                      !options.seed && seed ? " from the input log" : "", config.seed,
                      config.dataDirectory.empty() ? "memory" : config.dataDirectory);
    if (hooks.registerScenes) hooks.registerScenes(engine);

    if (!options.exportSoundsDir.empty()) {
        if (!hooks.buildSounds || !hooks.exportSounds) {
            Fail(program, "this program has no sounds to export");
            return kExitFailure;
        }
        hooks.buildSounds(engine.clips(), engine.log());
        if (!hooks.exportSounds(engine.clips(), options.exportSoundsDir, engine.log())) {
            Fail(program, "cannot write the sounds to \"" + options.exportSoundsDir + "\"");
            return kExitFailure;
        }
        std::printf("%zu sounds written to %s\n", engine.clips().size(), options.exportSoundsDir.c_str());
        return 0;
    }

    if (!options.traceDetail.empty()) {
        const std::string problem = hooks.startTraceDetail
                                        ? hooks.startTraceDetail(engine, options.traceDetail)
                                        : "this program has no trace detail";
        if (!problem.empty()) return UsageError(program, "--trace-detail: " + problem, scenes);
    }

    DesktopRun run(options, program, engine);
    // A scene assembled wrongly, at start or in a frame, stops the run with one line that says what is
    // missing (for a SetupError: the object, the component and the field).
    std::string setupFault;
    try {
        return run.Run(hooks, script.get(), scene, config.seed);
    } catch (const SetupError& e) {
        setupFault = e.what();
    } catch (const EmptyRefError& e) {
        setupFault = std::string("set-up error: ") + e.what();
    }
    engine.input().SetSource(nullptr);
    engine.audio().DetachOutput();
    Fail(program, setupFault);
    return kExitFailure;
}

}  // namespace reef::platform
