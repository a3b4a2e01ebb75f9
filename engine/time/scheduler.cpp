/*
 * Advances coroutine sequences, delayed calls and tasks on the main thread's frame clock. Start
 * runs a sequence's first step at once; Resume then copies the wait it asks for into its entry,
 * and Ready tests that entry on later frames. Finish empties an entry's handle but leaves the
 * entry in place, so indices stay put while steps run, and Compact removes it afterwards. Tasks
 * are not polled: ResumeTask wakes them on demand, while Update cancels those without an owner and
 * logs failures.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/app/main_thread_queue.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/time/task.h"
#include "engine/time/time.h"

namespace reef {
namespace {
// A wait ends when its target time is reached; this absorbs the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kFinishedHistory = 4096;
}  // namespace

Scheduler::Scheduler(const Time& time, Log& log, MainThreadQueue& mainThread)
    : m_time(time), m_log(log), m_mainThread(mainThread) {
    m_finished.reserve(kFinishedHistory);
}

Scheduler::~Scheduler() {
    Clear();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = m_nextId++;
    // The entry must exist before the first step runs, so that the step can stop its own sequence.
    // WaitKind::None marks it as running.
    m_entries.push_back(Entry{h, Ref<Component>(owner), &owner, id, 0.0, 0, WaitKind::None, false});
    ++owner.m_routineCount;
    Resume(m_entries.size() - 1);
    return RoutineHandle{id};
}

void Scheduler::Stop(RoutineHandle handle) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.id != handle.id || !e.handle) continue;
        // A coroutine may be destroyed only while suspended, so a running one just gets a flag
        // that Resume checks once the step returns.
        if (e.wait == WaitKind::None) {
            e.stopRequested = true;  // it is running right now; it ends at its next wait
        } else {
            Finish(i, RoutineState::Stopped);
        }
        return;
    }
}

void Scheduler::StopAll(Component& owner, bool includeDelayedCalls) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.handle || e.ownerRaw != &owner) continue;
        if (e.wait == WaitKind::None) {
            e.stopRequested = true;
        } else {
            Finish(i, RoutineState::Stopped);
        }
    }
    if (includeDelayedCalls) {
        for (auto& inv : m_invokes)
            if (inv.ownerRaw == &owner) inv.cancelled = true;
        for (auto& inv : m_newInvokes)
            if (inv.ownerRaw == &owner) inv.cancelled = true;
    }
}

RoutineState Scheduler::State(RoutineHandle handle) const {
    for (const Entry& e : m_entries)
        if (e.id == handle.id && e.handle) return RoutineState::Running;
    for (const auto& [id, state] : m_finished)
        if (id == handle.id) return state;
    return RoutineState::Unknown;
}

// Negative delays count as zero. A call added from within another delayed call goes to
// m_newInvokes, as growing m_invokes could move the entries Update is walking.
void Scheduler::CallAfter(Component& owner, std::function<void()> fn, float seconds) {
    Invocation inv{Ref<Component>(owner), &owner,
                   std::move(fn),         m_time.Now() + std::max(0.0, static_cast<double>(seconds)),
                   m_time.Frame(),        false};
    (m_runningInvokes ? m_newInvokes : m_invokes).push_back(std::move(inv));
}

bool Scheduler::Ready(const Entry& e) const {
    if (e.wait == WaitKind::None) return true;
    // A wait never ends in the frame it began, even with a zero time or a condition already true.
    // This also keeps Update from giving a second step to a sequence started during its own loop.
    if (m_time.Frame() <= e.sinceFrame) return false;
    switch (e.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            // With `until` at 1.0, a summed clock of 0.9999999 already passes.
            return m_time.Now() + kTimeEpsilon >= e.until;
        case WaitKind::RealTime:
            return m_time.RealNow() + kTimeEpsilon >= e.until;
        case WaitKind::Until: {
            const auto& cond = e.handle.promise().condition;
            return !cond || cond();
        }
        case WaitKind::None:
            break;
    }
    return true;
}

bool Scheduler::Resume(size_t index) {
    // The handle and the promise belong to the coroutine frame, which does not move when the step
    // makes m_entries grow.
    Routine::Handle h = m_entries[index].handle;
    Routine::promise_type& p = h.promise();
    m_entries[index].wait = WaitKind::None;  // "running": a stop now is deferred to the next wait
    p.wait = WaitKind::None;
    p.condition = nullptr;
    ++m_resumeDepth;
    h.resume();
    --m_resumeDepth;
    // The vector may have grown while the step ran; look the entry up again by index. The step ran
    // within this frame, so its wait began now: at this frame and this scaled or real time.
    Entry& e = m_entries[index];
    e.wait = p.wait;
    // Two seconds asked for at scaled time 10 give 12. Waits other than the two timed kinds never
    // read this value.
    e.until = (p.wait == WaitKind::RealTime ? m_time.RealNow() : m_time.Now()) + p.seconds;
    e.sinceFrame = m_time.Frame();
    if (p.error) {
        // Copied first, as Finish destroys the promise. Finishing before the rethrow closes the
        // entry even when a SetupError leaves this function.
        const std::exception_ptr error = p.error;
        Finish(index, RoutineState::Stopped);
        try {
            std::rethrow_exception(error);
        } catch (const SetupError&) {
            throw;  // a set-up fault met in a step (an Instantiate) is reported by the assembly, not here
        } catch (const std::exception& ex) {
            m_log.Error("a timed sequence stopped on an error: {}", ex.what());
        } catch (...) {
            m_log.Error("a timed sequence stopped on an unknown error");
        }
        return false;
    }
    // Tested before the stop request, so a sequence that stops itself during its last step reads
    // as Done.
    if (h.done()) {
        Finish(index, RoutineState::Done);
        return false;
    }
    if (e.stopRequested) {
        Finish(index, RoutineState::Stopped);
        return false;
    }
    return true;
}

// With the handle cleared before destroy(), destructors in the frame that call Stop or StopAll no
// longer find this entry. The destroy comes last because such destructors may also start
// sequences, which can move `e`.
void Scheduler::Finish(size_t index, RoutineState state) {
    Entry& e = m_entries[index];
    if (!e.handle) return;
    Routine::Handle h = e.handle;
    e.handle = nullptr;
    if (Component* owner = e.owner.Get()) --owner->m_routineCount;
    NoteFinished(e.id, state);
    m_needsCompact = true;
    h.destroy();
}

void Scheduler::NoteFinished(uint64_t id, RoutineState state) {
    if (m_finished.size() < kFinishedHistory) {
        m_finished.emplace_back(id, state);
    } else {
        // Once 4096 results are held, the id picks the slot: id 5000 lands in slot 904. The id it
        // replaces then reads as Unknown.
        m_finished[id % kFinishedHistory] = {id, state};
    }
}

void Scheduler::Update() {
    CancelOrphanedTasks();

    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.handle || !Ready(e)) continue;
        // The world stops an owner's sequences when it is hidden or destroyed; this is the safety net.
        Component* owner = e.owner.Get();
        if (!owner || !owner->m_ownerActive) {
            Finish(i, RoutineState::Stopped);
            continue;
        }
        Resume(i);
    }
    if (m_needsCompact && m_resumeDepth == 0) Compact();

    m_runningInvokes = true;
    for (size_t i = 0; i < m_invokes.size(); ++i) {
        Invocation& inv = m_invokes[i];
        if (inv.cancelled) continue;
        if (!inv.owner) {
            inv.cancelled = true;
            continue;
        }
        if (m_time.Frame() <= inv.sinceFrame || m_time.Now() + kTimeEpsilon < inv.until) continue;
        // Marked as spent before it runs, and erased only after the loop so that the indices hold.
        inv.cancelled = true;
        std::function<void()> fn = std::move(inv.fn);
        fn();
    }
    m_runningInvokes = false;
    std::erase_if(m_invokes, [](const Invocation& inv) { return inv.cancelled; });
    for (auto& inv : m_newInvokes)
        if (!inv.cancelled) m_invokes.push_back(std::move(inv));
    m_newInvokes.clear();

    ReportUnawaitedFailures();
}

// --- asynchronous tasks ----------------------------------------------------------------------------

void Scheduler::AdoptTask(std::shared_ptr<detail::TaskCore> task) {
    m_tasks.push_back(std::move(task));
}

void Scheduler::ForgetTask(detail::TaskCore& task) {
    auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                           [&](const std::shared_ptr<detail::TaskCore>& t) { return t.get() == &task; });
    if (it != m_tasks.end()) m_tasks.erase(it);
}

void Scheduler::ResumeTask(const std::shared_ptr<detail::TaskCore>& task) {
    // Late or repeated wake-ups end here: a task that has finished, lost its frame or is in the
    // middle of a step is left alone.
    if (!task || task->status != TaskStatus::Running || !task->frame || task->running) return;
    if (!task->owner) {
        CancelTask(task);
        return;
    }
    const std::shared_ptr<detail::TaskCore> keep = task;  // the step may drop every other holder
    keep->running = true;
    keep->frame.resume();
    keep->running = false;
}

void Scheduler::ResumeTaskLater(std::weak_ptr<detail::TaskCore> task) {
    // The queue may run this after shutdown, so the token is tested before anything touches the
    // scheduler.
    m_mainThread.Post([this, alive = aliveToken(), task = std::move(task)] {
        if (alive.expired()) return;
        if (std::shared_ptr<detail::TaskCore> t = task.lock()) ResumeTask(t);
    });
}

void Scheduler::CheckFailureLater(std::shared_ptr<detail::TaskCore> task) {
    m_failedTasks.push_back(std::move(task));
}

// A task in mid-step is skipped, since destroying an executing frame is undefined. The frame
// pointer is cleared first so that nothing can resume it, and the waiters are told last, through
// the main-thread queue.
void Scheduler::CancelTask(const std::shared_ptr<detail::TaskCore>& task) {
    if (task->status != TaskStatus::Running || task->running) return;
    const std::shared_ptr<detail::TaskCore> keep = task;
    std::coroutine_handle<> frame = keep->frame;
    keep->frame = nullptr;
    ForgetTask(*keep);
    if (frame) frame.destroy();
    detail::FinishTask(*keep, TaskStatus::Cancelled,
                       std::make_exception_ptr(TaskCancelled("the task's component was destroyed")));
}

void Scheduler::CancelOrphanedTasks() {
    bool any = false;
    // This pass spares a frame without orphans the copy of the list, which is needed below because
    // CancelTask erases from m_tasks.
    for (const auto& t : m_tasks) any = any || (!t->owner && !t->running);
    if (!any) return;
    const std::vector<std::shared_ptr<detail::TaskCore>> tasks = m_tasks;
    for (const auto& t : tasks)
        if (!t->owner) CancelTask(t);
}

void Scheduler::ReportUnawaitedFailures() {
    if (m_failedTasks.empty()) return;
    std::vector<std::shared_ptr<detail::TaskCore>> failed;
    failed.swap(m_failedTasks);
    for (const auto& t : failed) {
        if (t->observed) continue;
        t->observed = true;
        m_log.Error("an asynchronous task failed and nobody awaited it: {}", detail::ErrorText(t->error));
    }
}

void Scheduler::Compact() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.handle; });
    m_needsCompact = false;
}

void Scheduler::Clear() {
    // Nothing runs any more: later answers are dropped, and waiting tasks go without resuming.
    m_alive.reset();
    std::vector<std::shared_ptr<detail::TaskCore>> tasks;
    tasks.swap(m_tasks);
    for (const auto& t : tasks) {
        std::coroutine_handle<> frame = t->frame;
        t->frame = nullptr;
        // Set before the frame is destroyed, so that a FinishTask reached from its destructors
        // returns at once and wakes nobody.
        t->status = TaskStatus::Cancelled;
        t->error = std::make_exception_ptr(TaskCancelled("the engine shut down"));
        t->observed = true;
        t->waiters.clear();
        if (frame) frame.destroy();
    }
    tasks.clear();
    m_failedTasks.clear();
    // Going through Finish also lowers the owners' routine counts and records the results, which
    // State can still report afterwards.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].handle) Finish(i, RoutineState::Stopped);
    m_entries.clear();
    m_invokes.clear();
    m_newInvokes.clear();
    m_needsCompact = false;
}

// Finished entries stay in the list without a handle until Compact, so its size could count too
// many.
size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

void Scheduler::Reserve(size_t routines, size_t invokes) {
    m_entries.reserve(routines);
    m_invokes.reserve(invokes);
    m_newInvokes.reserve(invokes);
}

}  // namespace reef
