// reef::Scheduler: runs the timed sequences and delayed calls of all components (frame step 6).
// Sequences resume in the order they were started; a sequence started while others resume runs its
// first step at once and waits like any other. Nothing is allocated per frame while sequences wait.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace reef {

class Component;
class Log;
class Time;

class Scheduler {
  public:
    Scheduler(const Time& time, Log& log);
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

    /// Resumes the sequences whose wait is over, then runs the delayed calls that are due.
    void Update();
    /// Stops everything (engine shutdown).
    void Clear();

    /// Sequences currently running (waiting or active).
    size_t RunningCount() const;
    size_t PendingInvokeCount() const { return m_invokes.size(); }
    /// Reserves storage for this many sequences and delayed calls.
    void Reserve(size_t routines, size_t invokes);

    /// Current scaled and real time and frame, read by the awaiters.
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
    /// Resumes entry `index`; returns false if it finished or must be dropped.
    bool Resume(size_t index);
    void Finish(size_t index, RoutineState state);
    void Compact();
    void NoteFinished(uint64_t id, RoutineState state);

    const Time& m_time;
    Log& m_log;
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
