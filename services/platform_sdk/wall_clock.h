// The wall clock the age-compliance service reads (the national rules are about the real time of day,
// not the game's time). Injected, so that tests and the desktop build can set the time they check.
#pragma once

#include <chrono>

namespace tidekeep::platform_sdk {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
  public:
    virtual ~WallClock() = default;
    /// The time now (UTC; a time point has no zone).
    virtual WallTime Now() const = 0;
};

/// The machine's clock.
class SystemWallClock final : public WallClock {
  public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that shows what it was set to and moves only when told.
class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(WallTime start = {}) : m_now(start) {}
    WallTime Now() const override { return m_now; }
    void Set(WallTime t) { m_now = t; }
    void Advance(std::chrono::seconds s) { m_now += s; }

  private:
    WallTime m_now;
};

}  // namespace tidekeep::platform_sdk
