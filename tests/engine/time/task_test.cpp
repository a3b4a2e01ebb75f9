// Asynchronous tasks: a task's first step runs inside the call and its
// continuation in frame step 6 on the main thread, whatever thread answered; results, errors and the log
// of failures nobody awaited; cancellation when the component goes; shutdown with tasks waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/engine.h"
#include "engine/time/task.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// A component whose tasks write down each step with the frame it ran in.
struct Caller : Component {
    std::vector<std::string> steps;
    // Where and when Doubled went on after its wait, noted before anything else so that tests can
    // compare it with their own thread.
    std::thread::id resumedOn;
    bool resumedInTick = false;

    std::string Mark(const std::string& what) { return what + "@" + std::to_string(engine().time().Frame()); }

    Task<int> Doubled(Task<int> call) {
        steps.push_back(Mark("ask"));
        // If `call` failed, the await throws here; nothing catches it, so the failure becomes that
        // of the task Doubled returned.
        const int v = co_await call;
        resumedOn = std::this_thread::get_id();
        resumedInTick = engine().InTick();
        steps.push_back(Mark("got " + std::to_string(v)));
        co_return v * 2;
    }
    // Lets the failure of `call` pass through, so this task fails in its turn and the step after
    // the wait is not reached.
    Task<> Uncaught(Task<int> call) {
        co_await call;
        steps.push_back(Mark("never"));
    }
    Task<> Caught(Task<int> call) {
        try {
            co_await call;
        } catch (const std::exception& e) {
            steps.push_back(Mark(std::string("caught ") + e.what()));
        }
    }
    Task<> FailsAtOnce() {
        throw std::runtime_error("没有登录信息");
        // Not reached, but it makes the function a coroutine: the throw is then kept in the
        // returned task instead of leaving the call.
        co_return;
    }
    // Meant for tasks that are already over, or empty: the catch then runs inside the call, which
    // the frame number in the mark shows.
    Task<> AwaitsNow(Task<> inner) {
        try {
            co_await inner;
        } catch (const std::exception& e) {
            steps.push_back(Mark(std::string("caught ") + e.what()));
        }
    }
    Routine Polls(Task<int> call) {
        steps.push_back(Mark("routine"));
        const int v = co_await call;
        steps.push_back(Mark("routine got " + std::to_string(v)));
    }
};

struct Fixture : ::testing::Test {
    Harness h{1, 0.1f};
    GameObject& obj = h.engine().CreateObject("caller");
    Caller& caller = obj.Add<Caller>();
    // An answer the tests give by hand, standing in for a service. It needs the scheduler, so it
    // comes after the harness.
    TaskCompletion<int> answer{h.engine().scheduler()};
    // Counts every error line, so a test can also show that a failure was not logged twice or by a
    // second task.
    size_t Errors() {
        size_t n = 0;
        for (const LogLine& l : h.log().Lines()) n += l.level == LogLevel::Error ? 1 : 0;
        return n;
    }
};

using Tasks = Fixture;

TEST_F(Tasks, FirstStepRunsInsideTheCallAndTheAnswerResumesItInStepSix) {
    h.Step(2);
    Task<int> t = caller.Doubled(answer.task());
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"ask@2"}));
    EXPECT_FALSE(t.IsDone());
    EXPECT_EQ(t.TryResult(), nullptr);

    answer.Succeed(21);
    EXPECT_FALSE(t.IsDone()) << "an answer waits for the frame loop";
    h.Step();
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"ask@2", "got 21@3"}));
    EXPECT_TRUE(caller.resumedInTick);
    ASSERT_TRUE(t.Succeeded());
    EXPECT_EQ(*t.TryResult(), 42);
    // A finished task is no longer counted, though `t` still holds its result.
    EXPECT_EQ(h.engine().scheduler().TaskCount(), 0u);
}

TEST_F(Tasks, AnAnswerFromAnotherThreadResumesOnTheMainThread) {
    Task<int> t = caller.Doubled(answer.task());
    // The thread works on a copy of the completion, which settles the same task. Joining before
    // the step makes sure the answer is there when the frame runs.
    std::thread service([a = answer] { a.Succeed(5); });
    service.join();
    h.Step();
    EXPECT_EQ(caller.resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(caller.resumedInTick);
    EXPECT_EQ(*t.TryResult(), 10);
}

TEST_F(Tasks, OnlyTheFirstAnswerCounts) {
    Task<int> t = answer.task();
    EXPECT_TRUE(answer.Succeed(1));
    EXPECT_FALSE(answer.Succeed(2));
    EXPECT_FALSE(answer.Fail("late"));
    h.Step();
    EXPECT_EQ(*t.TryResult(), 1);
}

TEST_F(Tasks, AFailureNobodyAwaitsReachesTheErrorLogOnce) {
    caller.Uncaught(answer.task());  // dropped: nobody awaits it
    answer.Fail("服务器错误");
    // Several frames, to show that the failure is not logged again in later ones.
    h.Step(3);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "服务器错误"));
    EXPECT_EQ(Errors(), 1u) << "the service's task was awaited; only the dropped task's failure is logged";
    EXPECT_TRUE(caller.steps.empty());
}

TEST_F(Tasks, ACaughtFailureIsNotLogged) {
    Task<> t = caller.Caught(answer.task());
    answer.Fail("超时");
    h.Step(2);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"caught 超时@1"}));
    EXPECT_TRUE(t.Succeeded());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(Tasks, AFailureAtTheFirstStepAwaitedInTheSameFrameIsNotLogged) {
    h.Step();
    Task<> failed = caller.FailsAtOnce();
    EXPECT_TRUE(failed.Failed());
    // The await comes before the next step 6, where a failure nobody took up would be logged.
    caller.AwaitsNow(failed);
    h.Step();
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"caught 没有登录信息@1"}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(Tasks, AFailureAtTheFirstStepThatNobodyAwaitsIsLogged) {
    caller.FailsAtOnce();
    EXPECT_EQ(Errors(), 0u) << "logged in frame step 6, not inside the call";
    h.Step();
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "没有登录信息"));
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(Tasks, ReadingTheErrorTakesItUp) {
    Task<> failed = caller.FailsAtOnce();
    // Nothing awaits this task; reading the text is enough to keep its failure out of the log.
    EXPECT_EQ(failed.ErrorText(), "没有登录信息");
    h.Step();
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(Tasks, ATimedSequenceAwaitsATask) {
    caller.StartRoutine(caller.Polls(answer.task()));
    // Two frames pass without an answer and leave the sequence waiting; it goes on in frame 3, the
    // first after the answer.
    h.Step(2);
    answer.Succeed(7);
    h.Step();
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"routine@0", "routine got 7@3"}));
}

TEST_F(Tasks, ATaskWhoseComponentIsDestroyedNeverRunsAgainAndItsAwaitersAreCancelled) {
    // The awaiting task lives on a second object, which outlasts the first. Destroying `obj`
    // cancels `inner`, and the cancellation reaches `waiting` as an exception that it catches, so
    // that `waiting` itself succeeds.
    GameObject& other = h.engine().CreateObject("other");
    Caller& outer = other.Add<Caller>();
    Task<int> inner = caller.Doubled(answer.task());
    Task<> waiting = outer.Caught(inner);
    h.engine().Destroy(obj);
    h.Step();  // the object goes at the end of this frame; the next step 6 cancels its task
    h.Step();
    EXPECT_TRUE(inner.Cancelled());
    // Answers the call the cancelled task was waiting for; the awaiter must not hear of it a
    // second time.
    answer.Succeed(3);
    h.Step(2);
    EXPECT_EQ(outer.steps.size(), 1u);
    EXPECT_NE(outer.steps[0].find("caught the task's component was destroyed"), std::string::npos);
    EXPECT_TRUE(waiting.Succeeded());
    EXPECT_EQ(h.engine().scheduler().TaskCount(), 0u);
    EXPECT_EQ(Errors(), 0u) << "a cancellation is not an error";
}

// Unlike a timed sequence, which hiding its object stops, a task carries on and delivers its
// result.
TEST_F(Tasks, AHiddenComponentsTaskGoesOn) {
    Task<int> t = caller.Doubled(answer.task());
    obj.SetActiveFlag(false);
    answer.Succeed(4);
    h.Step();
    EXPECT_EQ(*t.TryResult(), 8);
}

TEST_F(Tasks, ACallDroppedWithoutAnAnswerFails) {
    Task<int> t;
    {
        // Goes out of scope unanswered, which fails its task. Doubled does not catch that, so `t`
        // ends with the same text.
        TaskCompletion<int> lost(h.engine().scheduler());
        t = caller.Doubled(lost.task());
    }
    h.Step();
    EXPECT_TRUE(t.Failed());
    EXPECT_EQ(t.ErrorText(), "the call ended without an answer");
}

TEST_F(Tasks, AwaitingAnEmptyTaskFailsAtOnce) {
    // The empty task throws at the await without any frame passing, hence the mark at frame 0.
    Task<> t = caller.AwaitsNow(Task<>());
    EXPECT_TRUE(t.Succeeded());
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"caught awaited a task that was never started@0"}));
}

TEST_F(Tasks, AReservedAnswerArrivesInTheFrameItsTimeComes) {
    h.Step();                          // unscaled time 0.1
    h.engine().time().SetScale(0.0f);  // answers count unscaled time
    // Due at 0.1 + 0.25 = 0.35 s: frames 2 and 3 (0.2 s and 0.3 s) are too early, frame 4 (0.4 s)
    // delivers it.
    TaskCompletion<int> slow(h.engine().scheduler(), h.engine().time().RealNow() + 0.25);
    Task<int> t = caller.Doubled(slow.task());
    slow.Succeed(1);  // answered at once, but due later
    h.Step(2);
    EXPECT_FALSE(t.IsDone());
    h.Step();
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"ask@1", "got 1@4"}));
}

TEST_F(Tasks, AReservedAnswerFromASlowThreadArrivesInTheSameFrame) {
    // Due at 0.15 s, so frame 1 passes it by and frame 2, at 0.2 s, is the one it belongs to.
    TaskCompletion<int> slow(h.engine().scheduler(), 0.15);
    Task<int> t = caller.Doubled(slow.task());
    h.Step();
    std::thread service([slow] {
        // Long enough for frame 2 to begin without the answer, so the frame has to wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        slow.Succeed(2);
    });
    h.Step();  // the hand-over of frame 2 waits for the due answer
    service.join();
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"ask@0", "got 2@2"}));
}

TEST(TaskShutdown, AnEngineGoesWithTasksWaitingAndLaterAnswersAreDropped) {
    // Declared outside the block so that the completion outlives the engine; optional, because it
    // cannot be built before there is a scheduler.
    std::optional<TaskCompletion<int>> late;
    {
        Harness h;
        Caller& c = h.engine().CreateObject("c").Add<Caller>();
        late.emplace(h.engine().scheduler());
        // The returned task is dropped at once, but the scheduler still keeps and counts it while
        // it waits.
        c.Doubled(late->task());
        EXPECT_EQ(h.engine().scheduler().TaskCount(), 1u);
    }
    // The engine is gone, so the answer is refused, as the return value tells the caller.
    EXPECT_FALSE(late->Succeed(1));
}

}  // namespace
}  // namespace reef
