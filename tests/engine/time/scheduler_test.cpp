// Timed sequences and delayed calls: first step inside the start call, frame-exact waits, time scale,
// stopping on destroy, deactivation and StopAllRoutines, nesting.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// A component whose sequences write the frame number at each step.
struct Sequencer : Component {
    std::vector<std::string> steps;
    // The frame is read when the step runs, so "b@5" says that step b ran in frame 5.
    std::string Mark(const std::string& what) { return what + "@" + std::to_string(engine().time().Frame()); }
    Routine Waits(float first, float second) {
        steps.push_back(Mark("a"));
        co_await Seconds(first);
        steps.push_back(Mark("b"));
        co_await Seconds(second);
        steps.push_back(Mark("c"));
    }
    // Puts the two shortest waits one after the other, so that a difference between them would
    // show in the frame numbers.
    Routine Frames() {
        steps.push_back(Mark("f0"));
        co_await NextFrame{};
        steps.push_back(Mark("f1"));
        co_await Seconds(0);
        steps.push_back(Mark("f2"));
    }
    Routine Real(float s) {
        steps.push_back(Mark("r0"));
        co_await RealSeconds(s);
        steps.push_back(Mark("r1"));
    }
    // Starts Inner between two marks of its own: "inner0" landing between "outer0" and "outer1"
    // shows that the nested start runs at once.
    Routine Outer() {
        steps.push_back(Mark("outer0"));
        StartRoutine(Inner());
        steps.push_back(Mark("outer1"));
        co_await Seconds(0);
        steps.push_back(Mark("outer2"));
    }
    Routine Inner() {
        steps.push_back(Mark("inner0"));
        co_await Seconds(0);
        steps.push_back(Mark("inner1"));
    }
    // Has no end of its own and must be stopped from outside. The wait in each pass hands control
    // back to the frame loop; without it the start call would never return.
    Routine Forever() {
        for (;;) {
            steps.push_back(Mark("tick"));
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        steps.push_back(Mark("s0"));
        // Called from within the running sequence, this returns to the body, which goes on to its
        // next wait; the stop shows in that wait never ending.
        StopAllRoutines();
        co_await NextFrame{};
        steps.push_back(Mark("never"));
    }
};

struct Fixture : ::testing::Test {
    // Frames of 0.1 s. The harness stays above the two references, since members are initialised
    // in order and both are taken from its engine.
    Harness h{1, 0.1f};
    GameObject& obj = h.engine().CreateObject("seq");
    Sequencer& seq = obj.Add<Sequencer>();
};

using Routines = Fixture;

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    seq.StartRoutine(seq.Waits(1, 1));
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"a@0"}));
}

TEST_F(Routines, ZeroSecondsAndNextFrameAreExactlyOneFrame) {
    // Moves off frame 0 first, so the expected numbers are counted from the start call and not
    // from the engine's beginning.
    h.Step(3);
    seq.StartRoutine(seq.Frames());
    h.Step(3);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"f0@3", "f1@4", "f2@5"}));
}

TEST_F(Routines, WaitsEndOnTheFrameTheirTimeIsReached) {
    seq.StartRoutine(seq.Waits(0.5f, 0.25f));
    h.Step(10);
    // 0.1 s frames: 0.5 s is reached in frame 5, then 0.25 s more in frame 8 (0.8 >= 0.75).
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"a@0", "b@5", "c@8"}));
}

TEST_F(Routines, WaitsFollowTheTimeScaleButRealSecondsDoNot) {
    // At half scale a 0.1 s frame adds 0.05 s of scaled time: 1 s is reached in frame 20, while 1
    // real second is reached in frame 10.
    h.engine().time().SetScale(0.5f);
    seq.StartRoutine(seq.Waits(1.0f, 0.0f));
    seq.StartRoutine(seq.Real(1.0f));
    h.Step(20);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"a@0", "r0@0", "r1@10", "b@20"}));
    // The first Waits sequence is still in its zero-second wait here. That wait needs a new frame
    // but no time, so "c@21" below comes from it even with time frozen, while the new Waits(0.1)
    // stays at "a@20". The 0.2 real seconds end two frames on, in 22.
    seq.steps.clear();
    h.engine().time().SetScale(0.0f);  // frozen: scaled waits stand still
    seq.StartRoutine(seq.Waits(0.1f, 0.0f));
    seq.StartRoutine(seq.Real(0.2f));
    h.Step(5);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"a@20", "r0@20", "c@21", "r1@22"}));
}

TEST_F(Routines, ASequenceStartedInsideAnotherRunsItsFirstStepAtOnce) {
    seq.StartRoutine(seq.Outer());
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"outer0@0", "inner0@0", "outer1@0"}));
    // Inner reached its wait before Outer did, yet Outer resumes first: sequences resume in the
    // order they were started.
    h.Step();
    EXPECT_EQ(seq.steps,
              (std::vector<std::string>{"outer0@0", "inner0@0", "outer1@0", "outer2@1", "inner1@1"}));
}

TEST_F(Routines, StopAllRoutinesStopsThemWhereTheyStand) {
    RoutineHandle a = seq.StartRoutine(seq.Forever());
    h.Step(2);
    seq.StopAllRoutines();
    h.Step(3);
    // The ticks of frames 0, 1 and 2; the three frames after the stop add none. The handle still
    // answers for the stopped sequence.
    EXPECT_EQ(seq.steps.size(), 3u);
    EXPECT_EQ(h.engine().scheduler().State(a), RoutineState::Stopped);
    EXPECT_EQ(h.engine().scheduler().RunningCount(), 0u);
}

TEST_F(Routines, ASequenceMayStopItself) {
    seq.StartRoutine(seq.StopsItself());
    h.Step(3);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"s0@0"}));
}

TEST_F(Routines, StopOneLeavesTheOthers) {
    RoutineHandle a = seq.StartRoutine(seq.Forever());
    // 0.15 s falls between frames 1 and 2, so the wait ends in frame 2. The 10 s wait after it
    // keeps the sequence running for the state check below.
    RoutineHandle b = seq.StartRoutine(seq.Waits(0.15f, 10));
    seq.StopRoutine(a);
    h.Step(2);
    EXPECT_EQ(seq.steps, (std::vector<std::string>{"tick@0", "a@0", "b@2"}));
    EXPECT_EQ(h.engine().scheduler().State(b), RoutineState::Running);
}

TEST_F(Routines, DoneIsToldApartFromStopped) {
    RoutineHandle r = seq.StartRoutine(seq.Frames());
    // Frames() needs two frames for its two waits, then runs off its end, which is what makes it
    // Done.
    h.Step(2);
    EXPECT_EQ(h.engine().scheduler().State(r), RoutineState::Done);
}

TEST_F(Routines, SequencesStopWhenTheirObjectIsDestroyed) {
    seq.StartRoutine(seq.Forever());
    h.Step();
    h.engine().Destroy(obj);
    h.Step();  // still runs this frame: destruction is at its end
    // The ticks of frames 0, 1 and 2, the last one from the frame in which the object was
    // destroyed.
    EXPECT_EQ(seq.steps.size(), 3u);
    EXPECT_EQ(h.engine().scheduler().RunningCount(), 0u);
}

TEST_F(Routines, SequencesStopWhenTheirObjectIsHiddenAndDoNotComeBack) {
    seq.StartRoutine(seq.Forever());
    h.Step();
    // Hidden and shown again with no frame between: the stop has to happen as the flag changes,
    // since a look at the flag in the next frame would find the object active. The ticks of frames
    // 0 and 1 are all that remain.
    obj.SetActiveFlag(false);
    obj.SetActiveFlag(true);
    h.Step(3);
    EXPECT_EQ(seq.steps.size(), 2u);
}

TEST_F(Routines, AThrowingStepStopsTheSequenceWithALogLine) {
    struct Thrower : Component {
        Routine Boom() {
            // The wait moves the throw out of the start call and into a frame, where the scheduler
            // has to catch it and the frame loop has to go on.
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
    };
    Thrower& t = obj.Add<Thrower>();
    RoutineHandle r = t.StartRoutine(t.Boom());
    h.Step(2);
    EXPECT_EQ(h.engine().scheduler().State(r), RoutineState::Stopped);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "boom"));
}

using DelayedCalls = Fixture;

TEST_F(DelayedCalls, RunAfterScaledTimeAndNotAfterTheirOwnerIsGone) {
    std::vector<uint64_t> frames;
    seq.CallAfter([&] { frames.push_back(h.engine().time().Frame()); }, 0.3f);
    seq.CallAfter([&] { frames.push_back(h.engine().time().Frame()); }, 0.0f);
    h.Step(5);
    // The call made second is due first: a zero delay runs in frame 1, 0.3 s in frame 3.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 3}));

    GameObject& other = h.engine().CreateObject("other");
    Sequencer& s2 = other.Add<Sequencer>();
    bool ran = false;
    s2.CallAfter([&] { ran = true; }, 0.2f);
    // The call is due in frame 7, two frames from now; its owner goes at the end of frame 6.
    h.engine().Destroy(other);
    h.Step(5);
    EXPECT_FALSE(ran);
}

// A sequence started during a frame, before or while the frame's sequences resume, resumes no earlier
// than the next frame, whatever its first wait: a wait that is over at once still needs a new frame.
enum class FirstWait { NextFrame, ZeroSeconds, ZeroRealSeconds, UntilTrue };
// The moments inside a frame at which the probe can be started; LateStarter's hooks each look for
// their own value and ignore the others.
enum class StartedIn { OnStart, OnUpdate, AnotherSequence, ADelayedCall };

// Starts Probe from the place given by `where`, with `wait` as its first wait. Both must be set
// before OnCreate, which already reads `where`.
struct LateStarter : Component {
    StartedIn where = StartedIn::OnUpdate;
    FirstWait wait = FirstWait::NextFrame;
    // Zero means "not yet": the probe is started in frame 1 at the earliest, so a real frame
    // number cannot be mistaken for it.
    uint64_t begun = 0, resumed = 0;

    uint64_t Frame() const { return engine().time().Frame(); }
    Routine Probe() {
        begun = Frame();
        switch (wait) {
            case FirstWait::NextFrame:
                co_await NextFrame{};
                break;
            case FirstWait::ZeroSeconds:
                co_await Seconds(0.0f);
                break;
            case FirstWait::ZeroRealSeconds:
                co_await RealSeconds(0.0f);
                break;
            case FirstWait::UntilTrue:
                // The condition holds from the first look, so nothing but the rule under test
                // keeps the probe from resuming in the frame it began in.
                co_await WaitUntil([] { return true; });
                break;
        }
        resumed = Frame();
    }
    // Spends one frame waiting, so that the probe is started while the scheduler is resuming
    // sequences.
    Routine StartsTheProbeAfterAFrame() {
        co_await NextFrame{};
        StartRoutine(Probe());
    }
    // Runs before frame 1, so these two cases go through a one-frame wait or a zero-second call to
    // make their start fall inside frame 1.
    void OnCreate() override {
        if (where == StartedIn::AnotherSequence) StartRoutine(StartsTheProbeAfterAFrame());
        if (where == StartedIn::ADelayedCall) CallAfter([this] { StartRoutine(Probe()); }, 0.0f);
    }
    void OnStart() override {
        if (where == StartedIn::OnStart) StartRoutine(Probe());
    }
    void OnUpdate() override {
        // OnUpdate comes every frame; Probe sets `begun` within the start call, so later updates
        // do not start a second one.
        if (where == StartedIn::OnUpdate && begun == 0) StartRoutine(Probe());
    }
};

TEST(RoutineStartedInAFrame, ResumesNoEarlierThanTheNextFrame) {
    const std::pair<StartedIn, const char*> places[] = {{StartedIn::OnStart, "OnStart"},
                                                        {StartedIn::OnUpdate, "OnUpdate"},
                                                        {StartedIn::AnotherSequence, "another sequence"},
                                                        {StartedIn::ADelayedCall, "a delayed call"}};
    const std::pair<FirstWait, const char*> waits[] = {{FirstWait::NextFrame, "NextFrame"},
                                                       {FirstWait::ZeroSeconds, "Seconds(0)"},
                                                       {FirstWait::ZeroRealSeconds, "RealSeconds(0)"},
                                                       {FirstWait::UntilTrue, "WaitUntil(true)"}};
    // Each pair of place and wait gets its own harness, so the frame numbers expected below are
    // the same for all of them.
    for (const auto& [where, whereName] : places)
        for (const auto& [wait, waitName] : waits) {
            SCOPED_TRACE(std::string("started in ") + whereName + ", first waiting for " + waitName);
            Harness h{1, 0.1f};
            GameObject& obj = h.engine().CreateObject("late");
            {
                World::BuildScope scope(h.world());  // the fields are set before OnCreate runs
                LateStarter& s = obj.Add<LateStarter>();
                s.where = where;
                s.wait = wait;
            }
            const LateStarter& s = *obj.Get<LateStarter>();
            h.Step(3);
            EXPECT_EQ(s.begun, 1u) << "the sequence is started inside frame 1";
            EXPECT_EQ(s.resumed, 2u);
        }
}

TEST(DelayedCallMadeInAFrame, RunsNoEarlierThanTheNextFrame) {
    struct Caller : Component {
        std::vector<uint64_t> ranIn;
        void OnUpdate() override {
            // Limited to frame 1, so one call is made and a single entry is expected. With no
            // delay it is already due in that frame, and must still wait for frame 2.
            if (engine().time().Frame() == 1)
                CallAfter([this] { ranIn.push_back(engine().time().Frame()); }, 0.0f);
        }
    };
    Harness h{1, 0.1f};
    Caller& c = h.engine().CreateObject("caller").Add<Caller>();
    h.Step(3);
    EXPECT_EQ(c.ranIn, (std::vector<uint64_t>{2}));
}

}  // namespace
}  // namespace reef
