// reef::Scheduler: runs frame step 6 for all components: the calls handed to the main thread (and the
// asynchronous tasks they wake, see engine/time/task.h), then the timed sequences, then the delayed
// calls. Sequences resume in the order they were started; a sequence started while others resume runs
// its first step at once and waits like any other. Nothing is allocated per frame while sequences wait.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace reef {

class Component;
class Log;
class MainThreadQueue;
class Time;
namespace detail {
class TaskCore;
}

class Scheduler {
  public:
    /// The engine's scheduler: `mainThread` is the queue that answers to tasks go through.
    Scheduler(const Time& time, Log& log, MainThreadQueue& mainThread);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `routine` for `owner`, running its first step now. Returns a handle to stop or query it.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops one sequence where it stands (a sequence may stop itself; it ends at its next wait).
    void Stop(RoutineHandle handle);
    /// Stops every sequence and delayed call owned by `owner`.
    void StopAll(Component& owner, bool includeDelayedCalls);
    /// Running, Done (finished on its own), Stopped, or Unknown for a handle never seen.
    RoutineState State(RoutineHandle handle) const;
    /// Calls `fn` after `seconds` of scaled time (0: next frame) unless `owner` is destroyed first.
    void CallAfter(Component& owner, std::function<void()> fn, float seconds);

    /// Cancels the tasks whose component is gone, resumes the sequences whose wait is over, runs the
    /// delayed calls that are due, then logs the task failures that nobody awaited. (The engine hands
    /// over the main-thread queue's work, which wakes tasks, just before.)
    void Update();
    /// Stops everything (engine shutdown); waiting tasks are dropped without running.
    void Clear();

    /// The engine's queue from other threads to the main thread, which answers to tasks go through.
    MainThreadQueue& mainThread() const { return m_mainThread; }
    /// Reads as expired once the scheduler has shut down: an answer that comes later is dropped.
    std::weak_ptr<void> aliveToken() const { return m_alive; }
    /// Asynchronous tasks that have not finished.
    size_t TaskCount() const { return m_tasks.size(); }

    // --- used by the tasks (engine/time/task.h) ------------------------------------------------------
    void AdoptTask(std::shared_ptr<detail::TaskCore> task);
    void ForgetTask(detail::TaskCore& task);
    /// Resumes a waiting task now, or cancels it if its component is gone.
    void ResumeTask(const std::shared_ptr<detail::TaskCore>& task);
    /// Resumes a waiting task at the next frame step 6 (after a cancellation).
    void ResumeTaskLater(std::weak_ptr<detail::TaskCore> task);
    /// A task failed and nobody awaits it yet: logged at the end of step 6 unless awaited by then.
    void CheckFailureLater(std::shared_ptr<detail::TaskCore> task);

    /// Sequences currently running (waiting or active).
    size_t RunningCount() const;
    size_t PendingInvokeCount() const { return m_invokes.size(); }
    /// Reserves storage for this many sequences and delayed calls.
    void Reserve(size_t routines, size_t invokes);

    /// The clock the waits are measured on.
    const Time& time() const { return m_time; }

  private:
    // The wait is copied out of the coroutine after each step, so that checking a waiting sequence
    // touches only this array: waiting is cheap and its cost stays linear in the number of sequences.
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        Component* ownerRaw;  // for StopAll; compared only, never dereferenced without the Ref check
        uint64_t id;
        double until;
        uint64_t sinceFrame;
        WaitKind wait;
        bool stopRequested;
    };
    struct Invocation {
        Ref<Component> owner;
        Component* ownerRaw;
        std::function<void()> fn;
        double until;
        uint64_t sinceFrame;
        bool cancelled;
    };

    bool Ready(const Entry& e) const;
    void CancelTask(const std::shared_ptr<detail::TaskCore>& task);
    void CancelOrphanedTasks();
    void ReportUnawaitedFailures();
    /// Resumes entry `index`; returns false if it finished or must be dropped.
    bool Resume(size_t index);
    void Finish(size_t index, RoutineState state);
    void Compact();
    void NoteFinished(uint64_t id, RoutineState state);

    const Time& m_time;
    Log& m_log;
    MainThreadQueue& m_mainThread;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Coroutine tasks that have not finished; the list keeps a task alive while nobody holds it.
    std::vector<std::shared_ptr<detail::TaskCore>> m_tasks;
    std::vector<std::shared_ptr<detail::TaskCore>> m_failedTasks;
    std::vector<Entry> m_entries;
    std::vector<Invocation> m_invokes;
    std::vector<Invocation> m_newInvokes;
    // The last few finished sequences, so that State() can tell Done from Stopped.
    std::vector<std::pair<uint64_t, RoutineState>> m_finished;
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
    bool m_needsCompact = false;
    bool m_runningInvokes = false;
};

}  // namespace reef
