// reef::platform::TickClock: the fixed-step clock of the desktop loop. Real time goes into an
// accumulator; each displayed frame takes whole ticks of 1/60 s out of it, at most a few (so a slow
// frame does not snowball), and the rest waits for the next frame. After a pause the clock restarts
// from nothing, so the game carries on where it stood instead of racing to catch up.
#pragma once

namespace reef::platform {

class TickClock {
  public:
    /// Seconds per tick and the most ticks one frame may run.
    explicit TickClock(double tickSeconds = 1.0 / 60.0, int maxTicksPerFrame = 4)
        : m_tick(tickSeconds), m_maxTicks(maxTicksPerFrame), m_accumulated(tickSeconds) {}

    /// Adds `elapsedSeconds` of real time and returns how many ticks to run this frame. Time beyond
    /// the most ticks a frame may run is dropped, all but what is owed towards the next tick.
    int Advance(double elapsedSeconds) {
        if (elapsedSeconds > 0.0) m_accumulated += elapsedSeconds;
        int ticks = 0;
        while (m_accumulated >= m_tick && ticks < m_maxTicks) {
            m_accumulated -= m_tick;
            ++ticks;
        }
        if (ticks == m_maxTicks && m_accumulated >= m_tick) m_accumulated = 0.0;
        return ticks;
    }
    /// Forgets the time gathered so far (back from a pause: no catching up).
    void Reset() { m_accumulated = 0.0; }
    /// Seconds until the next tick is due.
    double UntilNextTick() const { return m_tick - m_accumulated; }
    double tickSeconds() const { return m_tick; }

  private:
    double m_tick;
    int m_maxTicks;
    double m_accumulated;  // starts at one tick: the first frame shows a ticked scene
};

}  // namespace reef::platform
