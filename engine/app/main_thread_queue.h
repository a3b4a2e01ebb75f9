// reef::MainThreadQueue: how work done on another thread (a service's network thread) reaches the
// engine's main thread, where every component and every handler of the game runs. The engine hands
// the queue's work over once a frame, in frame step 6, before timed sequences resume (engine.h).
//
// Two ways in:
// - Post(work), from any thread: the work runs at the next hand-over, after what was posted before it.
//   Which frame that is depends on how fast the thread was.
// - Reserve(due) on the main thread, then Answer(ticket, work) from the other thread: the answer runs
//   at the first hand-over whose unscaled time has reached `due`, and that hand-over waits for the
//   answer if it has not come yet. However fast or slow the thread is, the answer arrives in the same
//   frame, so a run with the same input replays the same (the game never reads a real clock).
//
// A hand-over waits for a due answer at most answerWaitLimit of wall-clock time; a thread that is
// later than that is logged and its answer runs at the first hand-over after it comes, so a stuck
// thread slows nothing down but its own work.
//
// The queue lives as long as its engine: a thread that posts to it must be joined before the engine
// is destroyed (a component that owns a thread joins it in its destructor).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace reef {

class Log;

class MainThreadQueue {
  public:
    /// Names one reservation; 0 is never handed out.
    using Ticket = uint64_t;

    /// The engine's queue; late answers are logged to `log`.
    explicit MainThreadQueue(Log& log) : m_log(log) {}
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Any thread. Runs `work` on the main thread at the next hand-over, in posting order.
    void Post(std::function<void()> work);

    /// Main thread. Reserves the hand-over at unscaled time `due` (seconds, Time::RealNow's clock) for
    /// an answer that another thread will give with Answer. A `due` in the past means the next one.
    Ticket Reserve(double due);
    /// Any thread. The answer for `ticket`: runs on the main thread at the ticket's hand-over. An
    /// answer for a ticket that was cancelled, or answered already, is dropped.
    void Answer(Ticket ticket, std::function<void()> work);
    /// Main thread. Drops a reservation; its answer, if it comes, is dropped too. False when there is
    /// no such reservation (handed over, cancelled, or never made).
    bool Cancel(Ticket ticket);

    /// Main thread (the engine, frame step 6; tests). Runs, in reservation order, the answers whose
    /// time has come (waiting for them if needed) among those reserved before this call, then the work
    /// posted before this call, in posting order. Returns how many pieces of work ran.
    size_t HandOver(double realNow);

    /// The longest a hand-over waits for one due answer (wall-clock time).
    void SetAnswerWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }
    std::chrono::milliseconds answerWaitLimit() const { return m_waitLimit; }
    /// Reservations not handed over yet (answered or not).
    size_t ReservedCount() const;
    /// Posted work not handed over yet.
    size_t PostedCount() const;

  private:
    struct Reservation {
        Ticket ticket;
        double due;
        bool answered;
        bool late;  // a hand-over gave up waiting for it (logged once)
        std::function<void()> work;
    };

    Log& m_log;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::deque<std::function<void()>> m_posted;
    std::vector<Reservation> m_reserved;  // in ticket order
    Ticket m_nextTicket = 1;
    std::chrono::milliseconds m_waitLimit{5000};
};

}  // namespace reef
