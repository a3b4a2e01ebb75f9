// The recorder passes its source's events through untouched and writes them as log lines with the
// frame in which they applied.
#include "engine/input/input_recorder.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

// A source that hands out a fixed list in every frame it is asked for.
class EveryFrame final : public InputSource {
  public:
    std::vector<InputEvent> events;
    void Poll(uint64_t, std::vector<InputEvent>& out) override {
        out.insert(out.end(), events.begin(), events.end());
    }
};

TEST(InputRecorder, WritesWhatItPassesOnWithTheFrameItAppliedIn) {
    testing::Harness h;
    ScriptedInput script;
    script.Add(1, InputEvent::PointerMove({10, 20}));
    script.Add(3, InputEvent::PointerDown({10.25f, 20}));
    script.Add(3, InputEvent::KeyDown(Key::L));
    script.Add(4, InputEvent::Wheel(-2));
    InputRecorder recorder(&script);
    recorder.AddComment("seed 1, dt 1/60");
    h.engine().input().SetSource(&recorder);

    h.Step(3);
    EXPECT_TRUE(h.engine().input().PointerPressed()) << "events pass through";
    EXPECT_TRUE(h.engine().input().KeyPressed(Key::L));
    h.Step(2);
    EXPECT_EQ(recorder.text(),
              "# seed 1, dt 1/60\n"
              "1 pointer 10 20\n"
              "3 pointer 10.25 20 down\n"
              "3 key L down\n"
              "4 wheel -2\n");
    EXPECT_EQ(recorder.eventCount(), 4u);
}

TEST(InputRecorder, ABrokenEventBecomesACommentSoTheLogStillReads) {
    EveryFrame source;
    source.events = {InputEvent::KeyDown(Key::None), InputEvent::KeyDown(Key::A)};
    InputRecorder recorder(&source);
    std::vector<InputEvent> out;
    recorder.Poll(7, out);
    EXPECT_EQ(out.size(), 2u) << "the recorder does not filter: Input does";
    EXPECT_EQ(recorder.eventCount(), 1u);
    const InputLogParse parsed = ParseInputLog(recorder.text());
    ASSERT_TRUE(parsed.ok()) << recorder.text();
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_EQ(parsed.events[0], (TimedInputEvent{7, InputEvent::KeyDown(Key::A)}));
}

}  // namespace
}  // namespace reef
