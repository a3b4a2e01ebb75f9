// A recorded session replays to the same game: a small scene whose state depends on keys, the pointer,
// a UI button, a world collider and the random generator is played from a script through the recorder,
// then its log text is replayed into a fresh engine with the same seed and dt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

struct SceneState {
    Vec3 diver{};
    int jumps = 0;
    int buttonClicks = 0;
    int rockPresses = 0;
    float listPosition = 0;
    std::vector<Vec2> markers;  // where presses on the open sea dropped a marker, with random jitter
    float nextRandom = 0;

    bool operator==(const SceneState&) const = default;
};

// Moves with the arrow keys (faster while Space is held), jumps a random height on Space, and drops a
// marker at every press that no UI element or collider took.
class Diver : public Component {
  public:
    explicit Diver(SceneState* state) : m_state(state) {}
    void OnUpdate() override {
        const Input& in = engine().input();
        const float speed = in.KeyHeld(Key::LeftShift) ? 6.0f : 2.0f;
        float dx = 0;
        if (in.KeyHeld(Key::Right)) dx += speed;
        if (in.KeyHeld(Key::Left)) dx -= speed;
        transform().Translate({dx * engine().time().DeltaTime(), 0, 0});
        if (in.KeyPressed(Key::Space)) {
            ++m_state->jumps;
            transform().Translate({0, engine().random().Range(0.5f, 1.5f), 0});
        }
        if (in.PointerPressed() && !engine().ui().IsPointerOverUi() && !m_pressTaken) {
            const Vec2 jitter{engine().random().Range(-0.1f, 0.1f), engine().random().Range(-0.1f, 0.1f)};
            m_state->markers.push_back(in.pointerPosition() + jitter);
        }
        m_pressTaken = false;
        m_state->diver = transform().position();
    }
    bool m_pressTaken = false;

  private:
    SceneState* m_state;
};

class Rock : public Component {
  public:
    Rock(SceneState* state, Diver* diver) : m_state(state), m_diver(diver) {}
    void OnPointerDown() override {
        ++m_state->rockPresses;
        if (Diver* d = m_diver.Get()) d->m_pressTaken = true;
    }

  private:
    SceneState* m_state;
    Ref<Diver> m_diver;
};

void BuildScene(Engine& engine, SceneState& state) {
    GameObject& cam = engine.CreateObject("camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.Add<Camera>();
    Diver& diver = engine.CreateObject("diver").Add<Diver>(&state);
    GameObject& rock = engine.CreateObject("rock");
    rock.transform().SetPosition({5, 0, 0});  // screen (1350, 450)
    rock.Add<CircleCollider2D>().SetRadius(1.0f);
    rock.Add<Rock>(&state, &diver);

    Canvas& canvas = CreateCanvas(engine.world(), "hud");
    RectTransform& buttonRt = CreateUiObject(canvas.transform(), "button");
    buttonRt.SetAnchors({0, 0}, {0, 0});
    buttonRt.pivot = {0, 0};
    buttonRt.extraSize = {200, 100};  // 0..200 x 0..100
    buttonRt.owner().Add<Image>();
    buttonRt.owner().Add<Button>().onClick.Add([&state] { ++state.buttonClicks; });

    RectTransform& viewRt = CreateUiObject(canvas.transform(), "list");
    viewRt.SetAnchors({1, 1}, {1, 1});
    viewRt.pivot = {1, 1};
    viewRt.extraSize = {300, 300};  // 1500..1800 x 600..900
    viewRt.owner().Add<Image>();
    RectTransform& contentRt = CreateUiObject(viewRt.transform(), "content");
    contentRt.SetAnchors({0, 1}, {1, 1});
    contentRt.pivot = {0.5f, 1};
    contentRt.extraSize = {0, 2000};
    ScrollRect& scroll = viewRt.owner().Add<ScrollRect>();
    scroll.content = &contentRt;
    scroll.horizontal = false;
    scroll.onChange.Add([&state](Vec2 p) { state.listPosition = p.y; });
}

// About four seconds of play: walking, jumping, presses on the sea, the rock and the button, a fling
// of the list and some wheel turns.
void Script(ScriptedInput& script) {
    script.Add(2, InputEvent::KeyDown(Key::Right));
    script.Add(20, InputEvent::KeyDown(Key::LeftShift));
    script.Add(35, InputEvent::KeyDown(Key::Space));
    script.Add(36, InputEvent::KeyUp(Key::Space));
    script.Add(50, InputEvent::KeyUp(Key::LeftShift));
    script.Add(50, InputEvent::KeyDown(Key::Space));
    script.Add(50, InputEvent::KeyUp(Key::Space));
    script.Add(60, InputEvent::KeyUp(Key::Right));
    script.Add(61, InputEvent::KeyDown(Key::Left));
    script.Add(90, InputEvent::KeyUp(Key::Left));
    for (int i = 0; i < 30; ++i)
        script.Add(10 + i, InputEvent::PointerMove({300.0f + 17.3f * i, 200.0f + 9.1f * i}));
    script.Add(40, InputEvent::PointerDown({600.5f, 480.25f}));  // the open sea
    script.Add(42, InputEvent::PointerUp({600.5f, 480.25f}));
    script.Add(55, InputEvent::PointerDown({1350, 450}));  // the rock
    script.Add(56, InputEvent::PointerUp({1350, 450}));
    script.Add(70, InputEvent::PointerDown({100, 50}));  // the button
    script.Add(70, InputEvent::PointerUp({100, 50}));
    script.Add(80, InputEvent::PointerDown({1650, 700}));  // fling the list up
    for (int i = 1; i <= 8; ++i) script.Add(80 + i, InputEvent::PointerMove({1650, 700.0f + 23.7f * i}));
    script.Add(89, InputEvent::PointerUp({1650, 889.6f}));
    script.Add(130, InputEvent::PointerMove({1700, 650}));
    script.Add(131, InputEvent::Wheel(-2));
    script.Add(140, InputEvent::Wheel(0.5f));
    script.Add(150, InputEvent::PointerDown({200.75f, 700.125f}));  // the sea again
    script.Add(151, InputEvent::PointerUp({200.75f, 700.125f}));
}

constexpr int kFrames = 240;
constexpr uint64_t kSeed = 20240611;

SceneState Play(InputSource& source) {
    SceneState state;
    testing::Harness h(kSeed, 1.0f / 60.0f);
    BuildScene(h.engine(), state);
    h.engine().input().SetSource(&source);
    h.Step(kFrames);
    state.nextRandom = h.engine().random().Value();
    return state;
}

TEST(Replay, ARecordedLogReplaysToTheSameEndState) {
    ScriptedInput script;
    Script(script);
    InputRecorder recorder(&script);
    recorder.AddComment("replay test: seed 20240611, dt 1/60");
    const SceneState recorded = Play(recorder);

    // The run did what the script meant, so that the comparison below compares something.
    EXPECT_EQ(recorded.jumps, 2);
    EXPECT_EQ(recorded.buttonClicks, 1);
    EXPECT_EQ(recorded.rockPresses, 1);
    EXPECT_EQ(recorded.markers.size(), 2u);
    EXPECT_LT(recorded.listPosition, 0.9f);
    EXPECT_NE(recorded.diver.x, 0.0f);

    ScriptedInput replay;
    const std::vector<InputLogError> errors = replay.LoadLog(recorder.text());
    ASSERT_TRUE(errors.empty()) << errors[0].What();
    EXPECT_EQ(replay.pending(), recorder.eventCount());
    const SceneState replayed = Play(replay);
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(replayed.diver, recorded.diver);
    EXPECT_EQ(replayed.markers, recorded.markers);
    EXPECT_EQ(replayed.listPosition, recorded.listPosition);

    // A log missing one line gives another game: the comparison would notice a lost event.
    std::string text = recorder.text();
    const size_t line = text.find("key Space down");
    ASSERT_NE(line, std::string::npos);
    text.insert(text.rfind('\n', line) + 1, "# ");
    ScriptedInput altered;
    ASSERT_TRUE(altered.LoadLog(text).empty());
    EXPECT_NE(Play(altered), recorded);
}

}  // namespace
}  // namespace reef
