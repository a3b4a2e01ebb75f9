// reef::Task<T>: an asynchronous task written as a C++20 coroutine, for calls to outside services that
// answer later. A task reads like the numbered steps of what it does:
//
//     reef::Task<> GameLogin::GetLoginInfo() {
//         std::optional<PlatformUser> user = co_await accounts.CurrentUser();
//         engine().log().Info(user ? "已登录" : "当前未登录");
//     }
//
// The rules:
//   - A task belongs to a component: it is a member function of one, or takes one as a parameter. Its
//     first step runs at once, inside the call; the caller gets the Task and may keep it, await it, or
//     drop it (the task runs on by itself).
//   - `co_await task` inside a task waits for it and gives its result, or throws its error. Inside a
//     timed sequence (reef::Routine) it waits the same way, checked once per frame.
//   - Whatever a task waits for, it goes on on the main thread, at frame step 6: a service answers
//     through a TaskCompletion, which hands the answer to the main thread (MainThreadQueue) first.
//     A completion made for a due time answers in the frame that time comes, however fast the service
//     is, so that a run replays the same.
//   - A failure that nobody has awaited by the end of frame step 6 goes to the engine's error log.
//   - A task whose component is destroyed is cancelled where it waits: it never runs again, and those
//     that await it get a TaskCancelled error. Hiding the component's object does not stop it.
//   - At engine shutdown every waiting task is dropped without running.
//
// A service's side is a reef::TaskCompletion<T>: it makes the pending Task, and Succeed or Fail, from
// any thread, settles it.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/time/scheduler.h"

namespace reef {

class Component;
template <class T>
class Task;

/// The error of a task that did not finish: its component was destroyed, or it was never started.
class TaskCancelled : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Where a task stands.
enum class TaskStatus : uint8_t { Running, Succeeded, Failed, Cancelled };

namespace detail {

/// What every task's state has, whatever its result type. Main thread only, except `settled`.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
  public:
    virtual ~TaskCore() = default;

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    /// Someone awaited the task or read its error: its failure is not reported to the log.
    bool observed = false;
    /// A coroutine task is resuming now.
    bool running = false;
    Scheduler* scheduler = nullptr;
    /// The coroutine tasks suspended on this one, woken in order when it finishes.
    std::vector<std::weak_ptr<TaskCore>> waiters;
    /// The task's coroutine while it has not finished (none for a completion's task).
    std::coroutine_handle<> frame;
    /// The component a coroutine task belongs to.
    Ref<Component> owner;
    /// A completion's task: the first Succeed or Fail wins (any thread).
    std::atomic<bool> settled{false};
};

template <class T>
class TaskState : public TaskCore {
  public:
    std::optional<T> value;
};
template <>
class TaskState<void> : public TaskCore {};

/// Main thread: the task ends with `status` (its value, if any, is already stored). Wakes those that
/// await it and, for a failure nobody awaits, asks the scheduler to check it at the end of step 6.
void FinishTask(TaskCore& core, TaskStatus status, std::exception_ptr error);
/// The scheduler of the engine that runs `owner`.
Scheduler& SchedulerOf(Component& owner);
/// Registers a new coroutine task with its scheduler (it stays listed until it finishes).
void AdoptTask(const std::shared_ptr<TaskCore>& core);
/// Unlists a coroutine task that has reached its end.
void ForgetTask(TaskCore& core);
/// The text of an error: what() of a standard exception, or a fixed text.
std::string ErrorText(const std::exception_ptr& error);
/// The state of an empty Task, awaited: it fails at once with TaskCancelled.
std::exception_ptr EmptyTaskError();

/// The task's owner: the first coroutine argument that is a component (`*this` of a member function).
template <class First, class... Rest>
Component& FindOwner(First& first, Rest&... rest) {
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<First>>) {
        return const_cast<Component&>(static_cast<const Component&>(first));
    } else if constexpr (sizeof...(Rest) > 0) {
        return FindOwner(rest...);
    } else {
        static_assert(sizeof...(Rest) > 0,
                      "a reef::Task belongs to a component: make it a member function of a component, "
                      "or give it a component parameter");
        return FindOwner(rest...);
    }
}

template <class T>
class TaskPromiseBase {
  public:
    template <class... Args>
    explicit TaskPromiseBase(Args&... args) : state(std::make_shared<TaskState<T>>()) {
        static_assert(sizeof...(Args) > 0,
                      "a reef::Task belongs to a component: make it a member function of a component, "
                      "or give it a component parameter");
        Component& owner = FindOwner(args...);
        state->owner = Ref<Component>(owner);
        state->scheduler = &SchedulerOf(owner);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            // The awaiter lives in the frame: take what is needed before the frame goes.
            std::shared_ptr<TaskState<T>> s = h.promise().state;
            std::exception_ptr e = h.promise().error;
            s->frame = nullptr;
            ForgetTask(*s);
            h.destroy();
            FinishTask(*s, e ? TaskStatus::Failed : TaskStatus::Succeeded, e);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    std::shared_ptr<TaskState<T>> state;
    std::exception_ptr error;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
  public:
    using TaskPromiseBase<T>::TaskPromiseBase;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
  public:
    using TaskPromiseBase<void>::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() noexcept {}
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->status != TaskStatus::Running; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_same_v<P, Routine::promise_type>) {
            // A timed sequence checks the task once per frame.
            std::shared_ptr<TaskState<T>> s = state;
            h.promise().condition = [s] { return s->status != TaskStatus::Running; };
            BeginWait(h.promise(), WaitKind::Until, 0.0);
        } else {
            state->waiters.push_back(h.promise().state);
        }
    }
    T await_resume() const {
        state->observed = true;
        if (state->status != TaskStatus::Succeeded) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

}  // namespace detail

/// A handle to an asynchronous task with a result of type T (void: none). Copies name the same task;
/// a default Task names none.
template <class T = void>
class Task {
  public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    /// The handle names a task.
    bool valid() const { return static_cast<bool>(m_state); }
    /// Running until it finishes; an empty handle reads as Cancelled.
    TaskStatus Status() const { return m_state ? m_state->status : TaskStatus::Cancelled; }
    bool IsDone() const { return Status() != TaskStatus::Running; }
    bool Succeeded() const { return Status() == TaskStatus::Succeeded; }
    bool Failed() const { return Status() == TaskStatus::Failed; }
    bool Cancelled() const { return Status() == TaskStatus::Cancelled; }

    /// The result once the task has succeeded, else null. Never waits.
    template <class U = T>
    requires(!std::is_void_v<U>) const U* TryResult() const {
        return m_state && m_state->status == TaskStatus::Succeeded ? &*m_state->value : nullptr;
    }
    /// The error's text once the task has failed or was cancelled (the failure then counts as taken
    /// up and is not logged), else empty.
    std::string ErrorText() const {
        if (!m_state || !m_state->error) return {};
        m_state->observed = true;
        return detail::ErrorText(m_state->error);
    }

    /// Waits for the task: its result, or its error thrown.
    detail::TaskAwaiter<T> operator co_await() const {
        if (m_state) return {m_state};
        auto empty = std::make_shared<detail::TaskState<T>>();
        empty->status = TaskStatus::Cancelled;
        empty->error = detail::EmptyTaskError();
        return {empty};
    }

  private:
    std::shared_ptr<detail::TaskState<T>> m_state;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    this->state->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    AdoptTask(this->state);
    return Task<T>(this->state);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    this->state->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    AdoptTask(this->state);
    return Task<void>(this->state);
}

/// The service's side of a task: it makes a pending Task and settles it later, from any thread (which
/// must be joined before the engine goes, as for every post to the main-thread queue). Copies share the
/// one task; when the last copy goes without an answer, the task fails ("the call ended without an
/// answer"). Answers after the engine has shut down are dropped.
template <class T = void>
class TaskCompletion {
  public:
    /// Main thread: a pending task of the engine of `scheduler`; the answer reaches it at the first
    /// frame step 6 after it comes.
    explicit TaskCompletion(Scheduler& scheduler);
    /// Main thread: a pending task whose answer reaches it at the first frame step 6 at which the
    /// unscaled time (Time::RealNow) has reached `dueRealTime`, and not before: that step waits for the
    /// answer if it has not come (MainThreadQueue::Reserve).
    TaskCompletion(Scheduler& scheduler, double dueRealTime);

    Task<T> task() const { return Task<T>(m_link->state); }

    /// Any thread: the task succeeds with `value`. Only the first answer counts; later ones, and any answer
    /// after the engine has shut down, return false.
    template <class U = T>
    requires(!std::is_void_v<U>) bool Succeed(U value) const {
        return m_link->Settle([value = std::move(value)](detail::TaskState<T>& s) mutable {
            s.value.emplace(std::move(value));
            detail::FinishTask(s, TaskStatus::Succeeded, nullptr);
        });
    }
    template <class U = T>
    requires(std::is_void_v<U>) bool Succeed() const {
        return m_link->Settle(
            [](detail::TaskState<T>& s) { detail::FinishTask(s, TaskStatus::Succeeded, nullptr); });
    }
    /// Any thread: the task fails with `error`.
    bool Fail(std::exception_ptr error) const {
        if (!error) error = std::make_exception_ptr(std::runtime_error("the call failed"));
        return m_link->Settle(
            [error](detail::TaskState<T>& s) { detail::FinishTask(s, TaskStatus::Failed, error); });
    }
    /// Any thread: the task fails with a std::runtime_error of `message`.
    bool Fail(const std::string& message) const {
        return Fail(std::make_exception_ptr(std::runtime_error(message)));
    }

  private:
    struct Link {
        std::shared_ptr<detail::TaskState<T>> state;
        MainThreadQueue* queue = nullptr;
        std::weak_ptr<void> alive;
        MainThreadQueue::Ticket ticket = 0;

        template <class F>
        bool Settle(F&& settle) {
            if (state->settled.exchange(true) || alive.expired()) return false;
            auto work = [s = state, f = std::forward<F>(settle)]() mutable { f(*s); };
            if (ticket != 0) {
                queue->Answer(ticket, std::move(work));
            } else {
                queue->Post(std::move(work));
            }
            return true;
        }
        ~Link() {
            Settle([](detail::TaskState<T>& s) {
                detail::FinishTask(
                    s, TaskStatus::Failed,
                    std::make_exception_ptr(std::runtime_error("the call ended without an answer")));
            });
        }
    };
    std::shared_ptr<Link> m_link;
};

template <class T>
TaskCompletion<T>::TaskCompletion(Scheduler& scheduler) : m_link(std::make_shared<Link>()) {
    m_link->state = std::make_shared<detail::TaskState<T>>();
    m_link->state->scheduler = &scheduler;
    m_link->queue = &scheduler.mainThread();
    m_link->alive = scheduler.aliveToken();
}

template <class T>
TaskCompletion<T>::TaskCompletion(Scheduler& scheduler, double dueRealTime) : TaskCompletion(scheduler) {
    m_link->ticket = m_link->queue->Reserve(dueRealTime);
}

}  // namespace reef
