#include "game/scenes/racer_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/demo/follow_racer.h"
#include "game/demo/racer_controller.h"
#include "game/demo/racer_dashboard.h"
#include "game/scenes/demo_kit.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using reef::Vec3;

constexpr const char* kHumClip = "sfx_engine_hum";

// The track: a closed curve through these points (world units), driven counter-clockwise from the start
// line on the right-hand straight. Its bends are wide enough to take at full speed, but for the one
// in the middle of the left side.
constexpr Vec2 kTrackPoints[] = {{0, -60},     {0, 170},     {-45, 300}, {-185, 360},
                                 {-330, 300},  {-385, 160},  {-300, 45}, {-385, -80},
                                 {-340, -245}, {-190, -310}, {-55, -255}};
constexpr float kTrackWidth = 48.0f;
// Samples of the centre line this far apart; a buoy on each side every kBuoyEvery samples.
constexpr float kStep = 6.0f;
constexpr int kBuoyEvery = 4;
// The sand reaches this far beyond the track on every side (more than the widest view).
constexpr float kSandMargin = 260.0f;
constexpr float kTile = 64.0f;

// The centre line, closed, resampled to points kStep apart (the first point is the start line).
std::vector<Vec2> TrackCentre() {
    const int n = static_cast<int>(std::size(kTrackPoints));
    const auto point = [&](int i) { return kTrackPoints[((i % n) + n) % n]; };
    std::vector<Vec2> fine;
    constexpr int kPerSpan = 64;
    for (int i = 0; i < n; ++i) {
        const Vec2 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        for (int k = 0; k < kPerSpan; ++k) {
            const float t = static_cast<float>(k) / kPerSpan, t2 = t * t, t3 = t2 * t;
            fine.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                           0.5f);
        }
    }
    std::vector<Vec2> even{fine.front()};
    float carried = 0.0f;
    for (size_t i = 1; i <= fine.size(); ++i) {
        const Vec2 a = fine[i - 1], b = fine[i % fine.size()];
        const float len = Vec2::Distance(a, b);
        float at = kStep - carried;
        while (at <= len) {
            even.push_back(a + (b - a) * (at / len));
            at += kStep;
        }
        carried = len - (at - kStep);
    }
    if (Vec2::Distance(even.back(), even.front()) < kStep * 0.5f) even.pop_back();
    return even;
}

Vec2 Tangent(const std::vector<Vec2>& centre, size_t i) {
    const size_t n = centre.size();
    return (centre[(i + 1) % n] - centre[(i + n - 1) % n]).Normalized();
}

// The z angle that turns an object's up axis onto `direction`.
float HeadingDegrees(Vec2 direction) {
    return std::atan2(-direction.x, direction.y) * reef::kRadToDeg;
}

float DistanceToTrack(const std::vector<Vec2>& centre, Vec2 p) {
    float best = 1e30f;
    for (Vec2 c : centre) best = std::min(best, (c - p).SqrLength());
    return std::sqrt(best);
}

reef::GameObject& Sprite(reef::Engine& engine, const std::string& name, const char* sprite, Vec3 at,
                         Vec2 size, int order, reef::Transform* parent = nullptr) {
    reef::GameObject& obj = engine.CreateObject(name, parent);
    if (parent) {
        obj.transform().SetLocalPosition(at);
    } else {
        obj.transform().SetPosition(at);
    }
    auto& r = obj.Add<reef::SpriteRenderer>();
    r.SetSprite(&engine.render().sprites().Get(sprite));
    r.SetSize(size);
    r.SetSortOrder(order);
    return obj;
}

// An emoji `height` world units tall (the glyphs are a little wider than tall).
reef::GameObject& Emoji(reef::Engine& engine, const char* sprite, Vec2 at, float height, int order) {
    return Sprite(engine, sprite, sprite, {at.x, at.y, 0}, {height * 1.0625f, height}, order);
}

// A small fixed sequence of numbers for laying out the decor: the same sea floor on every run.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : m_state(seed) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state & 0xffffff) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t m_state;
};

void BuildSeaFloor(reef::Engine& engine, const std::vector<Vec2>& centre) {
    Vec2 lo = centre.front(), hi = centre.front();
    for (Vec2 p : centre) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = lo - Vec2{kSandMargin, kSandMargin};
    hi = hi + Vec2{kSandMargin, kSandMargin};
    reef::GameObject& floor = engine.CreateObject("Sea floor");
    int i = 0;
    // The tiles overlap by a hair so that no seam of background shows between them.
    for (float y = lo.y; y < hi.y; y += kTile)
        for (float x = lo.x; x < hi.x; x += kTile)
            Sprite(engine, "Sand " + std::to_string(++i), "seabed", {x + kTile / 2, y + kTile / 2, 0},
                   {kTile + 0.05f, kTile + 0.05f}, -100, &floor.transform());
    // Broad patches of darker silt and paler sand over the tiles, so that the eye finds no repeat.
    Scatter scatter(7u);
    for (int k = 0; k < 90; ++k) {
        const Vec2 p{scatter.Range(lo.x, hi.x), scatter.Range(lo.y, hi.y)};
        const float size = scatter.Range(70.0f, 190.0f);
        const bool silt = scatter.Next() < 0.6f;
        reef::GameObject& patch = Sprite(engine, silt ? "Silt" : "Pale sand", "light", {p.x, p.y, 0},
                                         {size, size * scatter.Range(0.5f, 0.9f)}, -95, &floor.transform());
        patch.transform().SetEulerDegrees({0, 0, scatter.Range(0.0f, 180.0f)});
        patch.Get<reef::SpriteRenderer>()->SetColor(silt ? Color::Hex(0x5f6f5c, 0.22f)
                                                         : Color::Hex(0xfff8dc, 0.16f));
    }
}

void BuildTrack(reef::Engine& engine, const std::vector<Vec2>& centre) {
    reef::GameObject& track = engine.CreateObject("Track");
    auto& line = track.Add<reef::LineRenderer>();
    line.sprite = &engine.render().sprites().Get("track");
    line.startWidth = line.endWidth = kTrackWidth;
    std::vector<Vec3> points;
    for (Vec2 p : centre) points.push_back({p.x, p.y, 0});
    // Past the start once more, so that the ribbon closes under the start line.
    points.push_back({centre[0].x, centre[0].y, 0});
    points.push_back({centre[1].x, centre[1].y, 0});
    line.SetPoints(points);
    line.SetSortOrder(-90);

    // Buoys: red on the left of the way round, green on the right.
    reef::GameObject& buoys = engine.CreateObject("Buoys");
    const float out = kTrackWidth * 0.5f + 3.5f;
    for (size_t i = 0; i < centre.size(); i += kBuoyEvery) {
        const Vec2 t = Tangent(centre, i), left{-t.y, t.x};
        const Vec2 l = centre[i] + left * out, r = centre[i] - left * out;
        Sprite(engine, "Red buoy", "buoy_red", {l.x, l.y, 0}, {4.2f, 4.2f}, 20, &buoys.transform());
        Sprite(engine, "Green buoy", "buoy_green", {r.x, r.y, 0}, {4.2f, 4.2f}, 20, &buoys.transform());
    }

    // The start line across the track, a red flag at each end.
    const Vec2 t = Tangent(centre, 0), left{-t.y, t.x};
    reef::GameObject& start = Sprite(engine, "Start line", "start_line", {centre[0].x, centre[0].y, 0},
                                     {kTrackWidth * 0.9f, 3.2f}, -85);
    start.transform().SetEulerDegrees({0, 0, HeadingDegrees(t)});
    for (float side : {1.0f, -1.0f}) {
        const Vec2 p = centre[0] + left * (side * (kTrackWidth * 0.5f + 7.0f));
        Emoji(engine, "flag", p, 7.0f, 25).Get<reef::SpriteRenderer>()->SetFlipX(side > 0);
    }
}

void BuildDecor(reef::Engine& engine, const std::vector<Vec2>& centre) {
    struct Kind {
        const char* sprite;
        float aspect;  // width over height
        float minHeight, maxHeight;
        int order;
        int count;
        Color tint;
    };
    const Kind kinds[] = {
        {"boulder", 1.333f, 5.0f, 11.0f, -60, 46, Color::White()},
        {"coral", 1.0625f, 6.0f, 11.0f, -55, 40, Color::White()},
        {"seaweed", 1.0625f, 5.0f, 9.0f, -50, 60, Color::White()},
        {"shell", 1.0625f, 2.5f, 4.0f, -58, 50, Color::White()},
        {"star", 1.0625f, 2.5f, 3.6f, -58, 34,
         Color::Hex(0xff9a5c)},  // starfish: the star glyph in coral orange
        {"crab", 1.0625f, 3.0f, 4.0f, -45, 16, Color::White()},
        {"lobster", 1.0625f, 3.5f, 4.5f, -45, 8, Color::White()},
        {"turtle", 1.0625f, 6.5f, 8.0f, -30, 6, Color::White()},
    };
    Vec2 lo = centre.front(), hi = centre.front();
    for (Vec2 p : centre) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = lo - Vec2{140, 110};
    hi = hi + Vec2{140, 110};
    Scatter scatter(2463534242u);
    reef::GameObject& decor = engine.CreateObject("Decor");
    for (const Kind& k : kinds) {
        for (int placed = 0, tries = 0; placed < k.count && tries < 40 * k.count; ++tries) {
            const Vec2 p{scatter.Range(lo.x, hi.x), scatter.Range(lo.y, hi.y)};
            const float height = scatter.Range(k.minHeight, k.maxHeight);
            const bool flip = scatter.Next() < 0.5f;
            const float turn = scatter.Range(-25.0f, 25.0f);
            // Off the track and its buoys.
            if (DistanceToTrack(centre, p) < kTrackWidth * 0.5f + 6.0f + height * 0.6f) continue;
            reef::GameObject& obj = Sprite(engine, k.sprite, k.sprite, {p.x, p.y, 0},
                                           {height * k.aspect, height}, k.order, &decor.transform());
            auto* r = obj.Get<reef::SpriteRenderer>();
            r->SetFlipX(flip);
            r->SetColor(k.tint);
            obj.transform().SetEulerDegrees({0, 0, turn});
            ++placed;
        }
    }
}

reef::GameObject& BuildRacer(reef::Engine& engine, const std::vector<Vec2>& centre) {
    // On the track a little behind the start line, facing along it.
    const size_t at = centre.size() - 3;
    reef::GameObject& racer = engine.CreateObject("Racer");
    racer.transform().SetPosition({centre[at].x, centre[at].y, 0});
    racer.transform().SetEulerDegrees({0, 0, HeadingDegrees(Tangent(centre, at))});

    // Its headlights on the sand ahead, then its wake of bubbles, then the submarine itself.
    for (float side : {-1.0f, 1.0f}) {
        reef::GameObject& beam = Sprite(engine, "Headlight", "light", {side * 1.5f, 11.0f, 0}, {8.0f, 15.0f},
                                        45, &racer.transform());
        beam.Get<reef::SpriteRenderer>()->SetColor(Color::Hex(0xfff6c8, 0.45f));
    }
    reef::GameObject& wake = engine.CreateObject("Wake", &racer.transform());
    wake.transform().SetLocalPosition({0, -5.6f, 0});
    auto& bubbles = wake.Add<reef::ParticleEmitter>();
    bubbles.shape = reef::ParticleShape::Cone;
    bubbles.radius = 0.6f;
    bubbles.direction = -90.0f;
    bubbles.arc = 30.0f;
    bubbles.rateOverTime = 30.0f;
    bubbles.startLifetime = {1.2f, 2.2f};
    bubbles.startSpeed = {1.5f, 4.0f};
    bubbles.startSize = {0.8f, 1.8f};
    bubbles.endSizeMultiplier = 2.0f;
    bubbles.startColor = Color{0.9f, 1.0f, 1.0f, 0.75f};
    bubbles.endColor = Color{0.9f, 1.0f, 1.0f, 0.0f};
    bubbles.maxParticles = 200;
    bubbles.sprite = &engine.render().sprites().Get("bubble");
    bubbles.SetSortOrder(48);
    Sprite(engine, "Submarine", "submarine", {0, 0, 0}, {5.0f, 10.0f}, 50, &racer.transform());

    auto& hum = racer.Add<reef::AudioSource>();
    hum.SetClip(engine.clips().Get(kHumClip));
    hum.SetLoop(true);
    hum.SetVolume(0.45f);
    hum.SetPitch(0.5f);
    auto& controller = racer.Add<RacerController>();
    controller.audioSource = hum;
    return racer;
}

void BuildCamera(reef::Engine& engine, Vec3 at) {
    reef::GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({at.x, at.y, -10});
    auto& camera = cam.Add<reef::Camera>();
    camera.SetBackgroundColor(Color::Hex(0xa7a887));
    camera.SetHalfHeight(30.0f);
    cam.Add<FollowRacer>();
}

void BuildHud(reef::Engine& engine) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "Hud");
    reef::Transform& root = canvas.transform();
    const Color panel = Color::Hex(0x0e3558, 0.8f);
    ui::Picture(engine, root, "Speed panel", "panel", panel, {{0, 1}, {0, 1}, {24, -20}, {290, 84}});
    reef::Text& speed = ui::Label(root, "Speed", "航速 0", 40, Color::Hex(0xffd75e),
                                  {{0, 1}, {0, 0.5f}, {54, -62}, {240, 60}}, reef::TextAlignH::Left);
    speed.bold = true;
    // The hint at the top: the camera looks ahead, so the racer runs low in the view.
    demo_kit::KeyHint(engine, root, std::string(kRacerHint));
    canvas.owner().Add<RacerDashboard>().speedLabel = speed;
}

void BuildRacerScene(reef::Engine& engine) {
    const std::vector<Vec2> centre = TrackCentre();
    BuildSeaFloor(engine, centre);
    BuildTrack(engine, centre);
    BuildDecor(engine, centre);
    reef::GameObject& racer = BuildRacer(engine, centre);
    BuildCamera(engine, racer.transform().position());
    BuildHud(engine);
}

}  // namespace

void RegisterRacerScene(reef::Engine& engine) {
    engine.RegisterScene(std::string(kRacerScene), BuildRacerScene);
}

}  // namespace tidekeep
