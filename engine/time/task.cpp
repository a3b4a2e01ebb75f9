#include "engine/time/task.h"

#include "engine/core/world.h"
#include "engine/time/scheduler.h"

namespace reef::detail {

// Declared with the tasks, which know only the component a task belongs to.
Scheduler& SchedulerOf(Component& owner) {
    return owner.System<Scheduler>();
}

void FinishTask(TaskCore& core, TaskStatus status, std::exception_ptr error) {
    if (core.status != TaskStatus::Running) return;
    const std::shared_ptr<TaskCore> keep = core.shared_from_this();  // a woken task may drop the last holder
    core.status = status;
    core.error = std::move(error);
    std::vector<std::weak_ptr<TaskCore>> waiters;
    waiters.swap(core.waiters);
    Scheduler* scheduler = core.scheduler;
    if (!scheduler) return;
    if (status == TaskStatus::Failed && waiters.empty()) scheduler->CheckFailureLater(keep);
    for (std::weak_ptr<TaskCore>& w : waiters) {
        // An answer is passed on at once (it reached the main thread in step 6 already); a cancellation
        // comes from the end of a frame or a component's destruction, so it waits for the next step 6.
        if (status == TaskStatus::Cancelled) {
            scheduler->ResumeTaskLater(std::move(w));
        } else if (std::shared_ptr<TaskCore> t = w.lock()) {
            scheduler->ResumeTask(t);
        }
    }
}

void AdoptTask(const std::shared_ptr<TaskCore>& core) {
    if (core->scheduler) core->scheduler->AdoptTask(core);
}

void ForgetTask(TaskCore& core) {
    if (core.scheduler) core.scheduler->ForgetTask(core);
}

std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

std::exception_ptr EmptyTaskError() {
    return std::make_exception_ptr(TaskCancelled("awaited a task that was never started"));
}

}  // namespace reef::detail
