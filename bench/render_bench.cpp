// CPU cost of drawing a frame of N world sprites on the software renderer (headless, 1800 x 900), for
// N = 1,000, 4,000 and 16,000: the platform's batched path beside the naive path of one SDL_RenderCopyEx
// call per sprite, on the same scene in the same run. On the software renderer the batched path is the
// SoftCompositor (the world painted on the CPU straight into the headless window's picture); the
// "Geometry" rows draw the same frame the way the accelerated renderer does (WorldRenderer: one
// SDL_RenderGeometry call per run of the atlas texture), through SDL's software triangles. Each sprite
// is a piece of the atlas, turned and tinted, at two sizes: 8 pixels across (bubbles, sparks, coins far
// off), where the cost of a draw call shows, and 27 pixels (0.3 units: small fish and pickups), where
// filling pixels takes most of the time. Prints the nanoseconds per sprite of the whole frame, how many
// times cheaper the batch is, the growth from 1,000 to 16,000 (linear cost gives 1.0), and the cost of
// each sprite beyond the first 1,000 (the frame's own fills taken out), in CPU time and, beside it, in
// wall time (which also holds the driver's threads and the waits for the display). With
// --benchmark_repetitions=N the summary takes each row's quickest run (on a shared machine the slower runs
// measure the neighbours). BM_GameFrame draws a frame of each of the game's scenes on the real atlas both
// ways. With a display (xvfb-run is enough) the batched and per-sprite rows run on the accelerated renderer
// of a hidden window too, each frame waited for until it is drawn.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/skirmish_scene.h"
#include "game/scenes/spine_scene.h"
#include "platform/sdl/art/art_atlas.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_renderer.h"

namespace {

using reef::platform::Atlas;
using reef::platform::Letterbox;

constexpr int kAtlasSize = 256;
constexpr int kCell = 32;  // 8 x 8 sprites of 32 x 32 pixels

// One scene of N sprites on a software renderer, shared by both paths.
struct Scene {
    std::unique_ptr<reef::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Atlas atlas;
    std::unique_ptr<reef::platform::FrameRenderer> frame;

    // `accelerated`: the renderer of a hidden window (the GPU's, or Mesa's on a machine without one)
    // instead of the software renderer; `renderer` stays null when there is no display.
    Scene(int n, int pixelsAcross, bool accelerated) {
        reef::EngineConfig config;
        config.logToStderr = false;
        config.seed = 7;
        engine = std::make_unique<reef::Engine>(config);
        if (accelerated) {
            if (SDL_WasInit(SDL_INIT_VIDEO))
                window = SDL_CreateWindow("render bench", 0, 0, 1800, 900, SDL_WINDOW_HIDDEN);
            if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (!renderer) return;
        } else {
            // The headless game window's picture.
            surface = SDL_CreateRGBSurfaceWithFormat(0, 1800, 900, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }

        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kAtlasSize; ++y)
            for (int x = 0; x < kAtlasSize; ++x) {
                auto* p = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
                const float cx = (x % kCell) - kCell / 2 + 0.5f, cy = (y % kCell) - kCell / 2 + 0.5f;
                const bool inside = cx * cx + cy * cy < (kCell / 2) * (kCell / 2);
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = 200;
                p[3] = inside ? 255 : 0;
            }
        atlas.texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
        // The software renderer's compositor paints from a CPU copy, as the desktop keeps it.
        if (!accelerated) atlas.pixels = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
        atlas.width = atlas.height = kAtlasSize;

        std::vector<const reef::Sprite*> sprites;
        for (int i = 0; i < (kAtlasSize / kCell) * (kAtlasSize / kCell); ++i) {
            reef::Sprite s;
            s.name = "piece_" + std::to_string(i);
            s.atlasX = (i % (kAtlasSize / kCell)) * kCell;
            s.atlasY = (i / (kAtlasSize / kCell)) * kCell;
            s.width = s.height = kCell;
            s.pixelsPerUnit = kCell / (pixelsAcross / 90.0f);  // 90 pixels per unit on screen
            sprites.push_back(&engine->render().sprites().Define(s));
            atlas.sprites.insert(sprites.back());
        }

        reef::GameObject& cam = engine->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.Add<reef::Camera>();
        reef::Random& random = engine->random();
        for (int i = 0; i < n; ++i) {
            reef::GameObject& obj = engine->CreateObject("Sprite");
            obj.transform().SetPosition({random.Range(-9.8f, 9.8f), random.Range(-4.8f, 4.8f), 0});
            obj.transform().SetLocalEulerDegrees({0, 0, random.Range(0.0f, 360.0f)});
            auto& r = obj.Add<reef::SpriteRenderer>();
            r.SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
            r.SetColor({1.0f, random.Range(0.6f, 1.0f), 1.0f, random.Range(0.7f, 1.0f)});
            r.SetSortOrder(i % 7);
        }
        engine->Tick(1.0f / 60.0f);
        frame = std::make_unique<reef::platform::FrameRenderer>(renderer, nullptr);
        frame->SetTargetPicture(surface);  // as the desktop does for its headless window
    }
    // `compose`: the compositor where the renderer is the software one; false: SDL_RenderGeometry.
    void Use(bool compose) {
        if (!compose) frame->SetCompose(false);
        frame->SetAtlas(&atlas);
    }
    ~Scene() {
        frame.reset();
        engine.reset();
        if (atlas.texture) SDL_DestroyTexture(atlas.texture);
        if (atlas.pixels) SDL_FreeSurface(atlas.pixels);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
    // Waits until the frame is really drawn (a GPU draws after the calls return).
    void Finish() const {
        SDL_RenderFlush(renderer);
        if (window) {
            uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        }
    }
};

// The per-sprite path: the same sprites in the same order, one SDL_RenderCopyEx each.
void DrawOneCallPerSprite(Scene& scene) {
    reef::RenderWorld& world = scene.engine->render();
    const reef::Camera& camera = *world.mainCamera();
    const Letterbox box = Letterbox::Fit(1800, 900);
    const auto map = reef::platform::WorldToOutput::From(camera, box);
    for (const reef::Renderer* r : world.DrawList()) {
        if (r->kind() != reef::RendererKind::Sprite) continue;
        const auto& s = static_cast<const reef::SpriteRenderer&>(*r);
        const reef::Sprite& sprite = *s.sprite();
        const reef::Transform& t = s.transform();
        const reef::Vec3 pos = t.position();
        const reef::Vec3 scale = t.worldScale();
        const reef::Vec2 size = s.drawSize();
        const float w = size.x * std::fabs(scale.x) * map.ax, h = size.y * std::fabs(scale.y) * -map.ay;
        const SDL_FPoint centre = map.Apply(pos.x, pos.y);
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        const SDL_Rect src{sprite.atlasX, sprite.atlasY, sprite.width, sprite.height};
        const reef::Color c = s.color();
        SDL_SetTextureColorMod(scene.atlas.texture, static_cast<Uint8>(c.r * 255),
                               static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255));
        SDL_SetTextureAlphaMod(scene.atlas.texture, static_cast<Uint8>(c.a * 255));
        SDL_RenderCopyExF(scene.renderer, scene.atlas.texture, &src, &dst, -t.rotation().ZAngle(), nullptr,
                          SDL_FLIP_NONE);
    }
}

void SetCounters(benchmark::State& state) {
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// With `submitOnly`, the clock stops before SDL draws what was queued: what is left is the cost of
// handing the frame to SDL (our transforms and vertices, or SDL's per-call work), without the pixels.
void RunBatched(benchmark::State& state, bool submitOnly, bool compose = true) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!scene.renderer) {
        state.SkipWithError("no display for an accelerated renderer (run under xvfb-run)");
        return;
    }
    scene.Use(compose);
    const Letterbox box = Letterbox::Fit(1800, 900);
    const bool composing = scene.frame->composing();
    if (compose != composing && !scene.window) {
        state.SkipWithError("the software renderer did not take the path asked for");
        return;
    }
    for (auto _ : state) {
        scene.frame->Draw(*scene.engine, box);
        if (submitOnly) state.PauseTiming();
        scene.Finish();
        if (submitOnly) state.ResumeTiming();
    }
    state.counters["draw_calls"] =
        static_cast<double>(scene.frame->batch().drawCalls()) / static_cast<double>(state.iterations());
    state.counters["pixels_painted"] = static_cast<double>(scene.frame->compositor().pixelsPainted()) /
                                       static_cast<double>(state.iterations());
    state.SetLabel(composing ? "compositor" : "SDL_RenderGeometry");
    SetCounters(state);
}

void RunOneCallPerSprite(benchmark::State& state, bool submitOnly) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!scene.renderer) {
        state.SkipWithError("no display for an accelerated renderer (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        // The same clear and background fill as the batched frame, then the sprites.
        SDL_SetRenderDrawColor(scene.renderer, 3, 10, 20, 255);
        SDL_RenderClear(scene.renderer);
        SDL_SetRenderDrawColor(scene.renderer, 11, 42, 74, 255);
        SDL_RenderFillRect(scene.renderer, nullptr);
        DrawOneCallPerSprite(scene);
        if (submitOnly) state.PauseTiming();
        scene.Finish();
        if (submitOnly) state.ResumeTiming();
    }
    SetCounters(state);
}

void BM_Batched(benchmark::State& state) {
    RunBatched(state, false);
}
void BM_OneCallPerSprite(benchmark::State& state) {
    RunOneCallPerSprite(state, false);
}
void BM_Geometry(benchmark::State& state) {
    RunBatched(state, false, false);
}
void BM_BatchedSubmit(benchmark::State& state) {
    RunBatched(state, true);
}
void BM_OneCallPerSpriteSubmit(benchmark::State& state) {
    RunOneCallPerSprite(state, true);
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> renderers) {
    for (int gpu : renderers)
        for (int pixels : {8, 27})
            for (int n : {1000, 4000, 16000}) b->Args({n, pixels, gpu});
    b->ArgNames({"sprites", "px", "accelerated"})->Unit(benchmark::kMillisecond);
}
void Sizes(benchmark::internal::Benchmark* b) {
    Sizes(b, {0, 1});
}
void SoftwareSizes(benchmark::internal::Benchmark* b) {
    Sizes(b, {0});
}
BENCHMARK(BM_Batched)->Apply(Sizes);
BENCHMARK(BM_Geometry)->Apply(SoftwareSizes);
BENCHMARK(BM_OneCallPerSprite)->Apply(Sizes);
BENCHMARK(BM_BatchedSubmit)->Apply(Sizes);
BENCHMARK(BM_OneCallPerSpriteSubmit)->Apply(Sizes);

// --- the game's own frames --------------------------------------------------------------------------
// A frame of each of the game's scenes as the headless program draws it (the world on the real atlas
// and the UI's images; no text), after 600 ticks of play, painted by the compositor and drawn with
// SDL_RenderGeometry on the same software renderer.

struct GameFrame {
    std::unique_ptr<reef::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Atlas atlas;
    std::unique_ptr<reef::platform::FrameRenderer> frame;

    GameFrame(const char* scene, bool compose) {
        reef::EngineConfig config;
        config.logToStderr = false;
        config.seed = 7;
        engine = std::make_unique<reef::Engine>(config);
        tidekeep::RegisterShowcaseScene(*engine);
        tidekeep::RegisterSpineScene(*engine);
        tidekeep::RegisterSkirmishScene(*engine);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1800, 900, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* picture = reef::platform::BuildArtAtlasSurface(
            engine->render().sprites(), reef::platform::ArtFonts::Locate(), engine->log());
        if (!picture) return;
        atlas.texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
        atlas.pixels = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        atlas.width = picture->w;
        atlas.height = picture->h;
        SDL_FreeSurface(picture);
        engine->render().sprites().ForEach([&](const reef::Sprite& s) { atlas.sprites.insert(&s); });
        if (!engine->LoadSceneImmediately(scene)) return;
        for (int i = 0; i < 600; ++i) engine->Tick(1.0f / 60.0f);
        frame = std::make_unique<reef::platform::FrameRenderer>(renderer, nullptr);
        frame->SetCompose(compose);
        frame->SetTargetPicture(surface);
        frame->SetAtlas(&atlas);
    }
    ~GameFrame() {
        frame.reset();
        engine.reset();
        if (atlas.texture) SDL_DestroyTexture(atlas.texture);
        if (atlas.pixels) SDL_FreeSurface(atlas.pixels);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

void BM_GameFrame(benchmark::State& state) {
    const char* const scenes[] = {"showcase", "spine", "skirmish"};
    const char* scene = scenes[state.range(0)];
    GameFrame game(scene, state.range(1) != 0);
    if (!game.frame) {
        state.SkipWithError("the scene or the atlas could not be made");
        return;
    }
    const Letterbox box = Letterbox::Fit(1800, 900);
    for (auto _ : state) {
        game.frame->Draw(*game.engine, box);
        SDL_RenderFlush(game.renderer);
    }
    state.counters["sprites"] = static_cast<double>(game.frame->world().spritesDrawn());
    state.SetLabel(std::string(scene) + (game.frame->composing() ? ", compositor" : ", SDL_RenderGeometry"));
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"scene", "composed"})
    ->Unit(benchmark::kMillisecond);

// --- text ---------------------------------------------------------------------------------------------
// A head-up display's worth of Chinese labels (24, some rich text), drawn the way the UI draws them:
// laid out (line breaking measures each piece) and drawn from the text cache. "Changing" gives every
// label a new number each frame (a score, a timer), so every label is rendered anew.

struct TextScene {
    std::unique_ptr<reef::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<reef::platform::TextRenderer> text;
    std::unique_ptr<reef::platform::FrameRenderer> frame;
    std::vector<reef::Text*> labels;

    TextScene() {
        reef::EngineConfig config;
        config.logToStderr = false;
        engine = std::make_unique<reef::Engine>(config);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1800, 900, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        text = reef::platform::TextRenderer::Create(renderer, *reef::platform::LocateTextFont().font, error);
        reef::Canvas& canvas = reef::CreateCanvas(engine->world(), "Canvas");
        for (int i = 0; i < 24; ++i) {
            reef::RectTransform& rt = reef::CreateUiObject(canvas.transform(), "Label");
            rt.SetAnchors({0, 0}, {0, 0});
            rt.pivot = {0, 0};
            rt.anchorOffset = {40.0f + 600.0f * static_cast<float>(i % 3),
                               40.0f + 100.0f * static_cast<float>(i / 3)};
            rt.extraSize = {560, 90};
            reef::Text& t = i % 2 ? static_cast<reef::Text&>(rt.owner().Add<reef::RichText>())
                                  : rt.owner().Add<reef::Text>();
            t.fontSize = static_cast<float>(22 + 4 * (i % 4));
            t.color = reef::Color::White();
            labels.push_back(&t);
        }
        Relabel(0);
        engine->Tick(1.0f / 60.0f);
        frame = std::make_unique<reef::platform::FrameRenderer>(renderer, text.get());
    }
    void Relabel(int n) {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->text = i % 2 ? "<color=#63cc7E>金币</color> ×" +
                                          std::to_string(n * 1000 + static_cast<int>(i)) +
                                          "   <color=#ffd75e>珍珠</color>"
                                    : "第 " + std::to_string(n * 1000 + static_cast<int>(i)) +
                                          " 波：守护海底小镇，击退来袭的鱼群";
    }
    ~TextScene() {
        frame.reset();
        text.reset();
        engine.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_TextLabels(benchmark::State& state) {
    TextScene scene;
    const bool changing = state.range(0) != 0;
    const Letterbox box = Letterbox::Fit(1800, 900);
    int n = 0;
    for (auto _ : state) {
        if (changing) scene.Relabel(++n);
        scene.frame->Draw(*scene.engine, box);
        SDL_RenderFlush(scene.renderer);
    }
    state.counters["renders_per_frame"] =
        static_cast<double>(scene.text->renderCount()) / static_cast<double>(state.iterations());
    state.SetLabel(changing ? "every label new each frame" : "the same labels every frame");
}
BENCHMARK(BM_TextLabels)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMillisecond);

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            auto it = r.counters.find("ns_per_sprite");
            if (it == r.counters.end()) continue;
            // With --benchmark_repetitions the quickest run stands for the row: on a shared machine the
            // slower ones measure the neighbours.
            double& ns = m_ns[r.run_name.function_name][r.run_name.args];
            const double run = it->second.value * 1e9;
            ns = ns > 0 ? std::min(ns, run) : run;
            // The counter is CPU time; beside it the wall time, which also holds what the driver's or
            // the GPU's threads and waits for the display cost.
            const size_t at = r.run_name.args.find("sprites:");
            const double sprites = at == std::string::npos ? 0.0 : std::stod(r.run_name.args.substr(at + 8));
            if (sprites > 0 && r.iterations > 0) {
                double& wall = m_wallNs[r.run_name.function_name][r.run_name.args];
                const double w = r.real_accumulated_time / static_cast<double>(r.iterations) / sprites * 1e9;
                wall = wall > 0 ? std::min(wall, w) : w;
            }
        }
    }
    void PrintSummary() const {
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_Batched", "BM_OneCallPerSprite"}, {"BM_BatchedSubmit", "BM_OneCallPerSpriteSubmit"}};
        for (const auto& [batchedName, singleName] : pairs) {
            for (const char* gpu : {"0", "1"}) {
                for (const char* px : {"8", "27"}) {
                    if (Get(batchedName, "1000", px, gpu) <= 0) continue;
                    std::printf("\n%s renderer, sprites %s pixels across, %s: ns per sprite\n",
                                gpu[0] == '0' ? "software" : "accelerated", px,
                                batchedName == std::string("BM_Batched") ? "whole frame drawn"
                                                                         : "handing the frame to SDL only");
                    std::printf("%-26s %10s %10s %10s %10s   %10s %10s %10s\n", "CPU time | wall time",
                                "1,000", "4,000", "16,000", "16k / 1k", "1,000", "4,000", "16,000");
                    // The whole-frame software rows have the geometry path beside the compositor.
                    std::vector<const char*> names{batchedName, singleName};
                    if (Get("BM_Geometry", "1000", px, gpu) > 0 && batchedName == std::string("BM_Batched"))
                        names.insert(names.begin() + 1, "BM_Geometry");
                    for (const char* name : names) {
                        const double a = Get(name, "1000", px, gpu), b = Get(name, "4000", px, gpu),
                                     c = Get(name, "16000", px, gpu);
                        std::printf("%-26s %10.0f %10.0f %10.0f %10.2f   %10.0f %10.0f %10.0f\n", name, a, b,
                                    c, a > 0 ? c / a : 0.0, Wall(name, "1000", px, gpu),
                                    Wall(name, "4000", px, gpu), Wall(name, "16000", px, gpu));
                    }
                    for (const char* name : names) {
                        if (name == singleName) continue;
                        std::printf("%-26s", (std::string(name == batchedName ? "batched" : "geometry") +
                                              " cheaper by")
                                                 .c_str());
                        for (const char* n : {"1000", "4000", "16000"}) {
                            const double batched = Get(name, n, px, gpu),
                                         single = Get(singleName, n, px, gpu);
                            std::printf(" %9.1fx", batched > 0 ? single / batched : 0.0);
                        }
                        std::printf("\n");
                    }
                    // Each sprite from the 1,001st to the 16,000th: the slope of the frame's cost.
                    const auto slope = [&](const char* name) {
                        return (Get(name, "16000", px, gpu) * 16000.0 - Get(name, "1000", px, gpu) * 1000.0) /
                               15000.0;
                    };
                    std::printf("%-26s", "each further sprite");
                    for (const char* name : names) std::printf(" %s %.0f", name, slope(name));
                    if (slope(batchedName) > 0)
                        std::printf(": batched cheaper by %.1fx", slope(singleName) / slope(batchedName));
                    std::printf("\n");
                }
            }
        }
    }

  private:
    double Get(const std::string& name, const std::string& n, const std::string& px,
               const std::string& gpu) const {
        auto a = m_ns.find(name);
        if (a == m_ns.end()) return 0.0;
        auto b = a->second.find("sprites:" + n + "/px:" + px + "/accelerated:" + gpu);
        return b == a->second.end() ? 0.0 : b->second;
    }
    double Wall(const std::string& name, const std::string& n, const std::string& px,
                const std::string& gpu) const {
        auto a = m_wallNs.find(name);
        if (a == m_wallNs.end()) return 0.0;
        auto b = a->second.find("sprites:" + n + "/px:" + px + "/accelerated:" + gpu);
        return b == a->second.end() ? 0.0 : b->second;
    }
    std::map<std::string, std::map<std::string, double>> m_ns;
    std::map<std::string, std::map<std::string, double>> m_wallNs;  // per sprite, by wall time
};

}  // namespace

int main(int argc, char** argv) {
    // Video only where there is a display: the accelerated rows need a window.
    SDL_Init((std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) ? SDL_INIT_VIDEO : 0);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
