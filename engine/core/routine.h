// reef::Routine: a timed sequence written as a C++20 coroutine. A sequence reads like numbered steps:
//
//     reef::Routine GM::ObjectiveTooltip() {
//         SetTooltip(true, "...");
//         co_await reef::Seconds(5.0f);
//         SetTooltip(false, "");
//     }
//
// Start one with Component::StartRoutine; its first step runs inside that call. The engine's scheduler
// (engine/time/scheduler.h) resumes waiting sequences once per frame (frame step 6). The type lives in
// engine/core because every component can start one; the waits below only record what they wait for,
// and the scheduler reads the record after each step. What a sequence may wait for:
//   co_await reef::Seconds(s)      s seconds of scaled game time; 0 means the next frame
//   co_await reef::NextFrame{}     the next frame
//   co_await reef::RealSeconds(s)  s seconds of unscaled time (works while the game is frozen)
//   co_await reef::WaitUntil(fn)   until fn() is true, checked once per frame from the next frame on
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/pool.h"

namespace reef {

enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, RealTime, Until };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;  // length of the timed waits (negative ones are recorded as 0)
        std::function<bool()> condition;
        std::exception_ptr error;

        // Sequence frames come from the engine's pool too (they are small and made often), in blocks of a
        // multiple of the pool's largest alignment: the compiler may lay a frame out for the alignment that
        // plain new gives, whatever the frame's size.
        static size_t FrameBytes(size_t size) {
            return (size + detail::kPoolMaxAlign - 1) / detail::kPoolMaxAlign * detail::kPoolMaxAlign;
        }
        static void* operator new(size_t size) { return detail::PoolAllocate(FrameBytes(size)); }
        static void operator delete(void* p, size_t size) noexcept { detail::PoolFree(p, FrameBytes(size)); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = o.m_handle;
            o.m_handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(m_handle); }

  private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle = nullptr;
};

/// Identifies one started sequence. A default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Where a started sequence stands.
enum class RoutineState : uint8_t { Running, Done, Stopped, Unknown };

namespace detail {
// The awaiters record their wait in the promise; the scheduler decides when to resume.
inline void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    p.seconds = seconds < 0.0 ? 0.0 : seconds;
}
}  // namespace detail

/// Waits `seconds` of scaled game time; 0 (or less) waits for the next frame.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled (real) time; 0 waits for the next frame.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

/// Waits until `condition()` is true; it is first checked in the next frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().condition = std::move(condition);
        detail::BeginWait(h.promise(), WaitKind::Until, 0.0);
    }
    void await_resume() const noexcept {}
};

}  // namespace reef
