// MainThreadQueue: work from other threads runs on the main thread in frame step 6; a reserved answer
// arrives in the frame its time comes, however fast or slow the thread that gives it.
#include "engine/app/main_thread_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef::testing {
namespace {

using namespace std::chrono_literals;

TEST(MainThreadQueue, PostedWorkRunsOnTheMainThreadInPostingOrderAtTheNextFrame) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            q.Post([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame hands it over";
    h.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::thread::id id : ranOn) EXPECT_EQ(id, mainId);
    EXPECT_EQ(q.PostedCount(), 0u);
}

// A worker that answers at once, one that answers after a pause and one that answered long before:
// each answer arrives in the frame whose time reaches its due time, never before.
TEST(MainThreadQueue, AnAnswerArrivesInTheFrameOfItsDueTimeWhateverTheThreadsSpeed) {
    for (auto pause : {0ms, 30ms}) {
        Harness h(1, 0.1f);
        MainThreadQueue& q = h.engine().mainThread();
        h.Step();  // time 0.1
        const MainThreadQueue::Ticket ticket = q.Reserve(h.engine().time().RealNow() + 0.5);
        uint64_t ranInFrame = 0;
        std::thread worker([&] {
            std::this_thread::sleep_for(pause);
            q.Answer(ticket, [&] { ranInFrame = h.engine().time().Frame(); });
        });
        if (pause == 0ms) worker.join();  // answered before any frame runs
        h.Step(10);
        if (worker.joinable()) worker.join();
        EXPECT_EQ(ranInFrame, 6u) << "pause " << pause.count() << " ms: due at 0.6 s, frame 6";
    }
}

TEST(MainThreadQueue, DueAnswersRunInReservationOrderBeforePostedWork) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    std::vector<std::string> order;
    q.Post([&] { order.push_back("posted"); });
    const auto first = q.Reserve(0.0);
    const auto second = q.Reserve(0.0);
    const auto notYet = q.Reserve(100.0);
    std::thread worker([&] {
        q.Answer(notYet, [&] { order.push_back("not yet"); });
        q.Answer(second, [&] { order.push_back("second"); });
        q.Answer(first, [&] { order.push_back("first"); });
    });
    worker.join();
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "posted"}));
    EXPECT_EQ(q.ReservedCount(), 1u);
}

TEST(MainThreadQueue, ACancelledReservationDropsItsAnswer) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    bool ran = false;
    const auto ticket = q.Reserve(0.0);
    EXPECT_TRUE(q.Cancel(ticket));
    EXPECT_FALSE(q.Cancel(ticket));
    q.Answer(ticket, [&] { ran = true; });
    h.Step(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(q.ReservedCount(), 0u);
}

TEST(MainThreadQueue, AnswerOnlyOnce) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    int ran = 0;
    const auto ticket = q.Reserve(0.0);
    q.Answer(ticket, [&] { ran += 1; });
    q.Answer(ticket, [&] { ran += 10; });
    h.Step(2);
    EXPECT_EQ(ran, 1);
}

// A thread that never answers in time does not hold the game: the hand-over gives up after its limit,
// says so once, and the answer runs at the first frame after it comes.
TEST(MainThreadQueue, ALateThreadIsLoggedAndItsAnswerRunsWhenItComes) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    q.SetAnswerWaitLimit(5ms);
    bool ran = false;
    const auto ticket = q.Reserve(0.0);
    h.Step(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(h.log().Count("no answer for reservation"), 1u);
    std::thread worker([&] { q.Answer(ticket, [&] { ran = true; }); });
    worker.join();
    h.Step();
    EXPECT_TRUE(ran);
}

// Work reserved or posted while the queue hands over waits for the next frame, so that work that keeps
// asking for more cannot hold one frame forever.
TEST(MainThreadQueue, WorkAddedDuringAHandOverRunsAtTheNext) {
    Harness h;
    MainThreadQueue& q = h.engine().mainThread();
    std::vector<uint64_t> frames;
    std::function<void()> again = [&] {
        frames.push_back(h.engine().time().Frame());
        if (frames.size() < 3) q.Post(again);
    };
    q.Post(again);
    h.Step(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

}  // namespace
}  // namespace reef::testing
