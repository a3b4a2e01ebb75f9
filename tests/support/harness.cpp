/*
 * Builds an engine from a fixed seed and drives it tick by tick with a set dt, while a shared
 * capture collects its log and taps go in as pointer events.
 */
#include "tests/support/harness.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace reef::testing {

Harness::Harness(uint64_t seed, float dt, std::string dataDirectory)
    : m_capture(std::make_shared<LogCapture>()), m_dt(dt) {
    EngineConfig config;
    config.seed = seed;
    config.dataDirectory = std::move(dataDirectory);
    config.logToStderr = false;
    config.logName = "test";
    config.logCapture = m_capture;
    m_engine = std::make_unique<Engine>(config);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Tick(m_dt);
}

void Harness::StepSeconds(double seconds) {
    // Taking off 1e-6 keeps rounding from costing an extra frame: a quotient of 5.0000001 gives 5
    // frames, not 6.
    const auto frames = static_cast<int>(std::ceil(seconds / static_cast<double>(m_dt) - 1e-6));
    Step(frames);
}

void Harness::Tap(Vec2 at) {
    Input& input = m_engine->input();
    input.Push(InputEvent::PointerMove(at));
    input.Push(InputEvent::PointerDown(at));
    Step();
    input.Push(InputEvent::PointerUp(at));
    Step();
}

}  // namespace reef::testing
