// The headless test harness: an engine with null backends, a fixed dt and a seed. A test builds a small
// scene, steps frames and looks at the result.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"

namespace reef::testing {

class Harness {
  public:
    explicit Harness(uint64_t seed = 1, float dt = 1.0f / 60.0f, std::string dataDirectory = "");

    Engine& engine() { return *m_engine; }
    World& world() { return m_engine->world(); }
    float dt() const { return m_dt; }
    void SetDt(float dt) { m_dt = dt; }
    /// Runs `frames` ticks of the fixed dt.
    void Step(int frames = 1);
    /// Runs ticks until at least `seconds` of real (unscaled) time have passed.
    void StepSeconds(double seconds);
    /// A tap at `at` in canvas units, as a finger makes it: the pointer moves there and goes down in one
    /// frame and comes up in the next.
    void Tap(Vec2 at);
    /// The captured log lines of this engine.
    LogCapture& log() { return *m_capture; }

  private:
    std::shared_ptr<LogCapture> m_capture;
    std::unique_ptr<Engine> m_engine;
    float m_dt;
};

}  // namespace reef::testing
