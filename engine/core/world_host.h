// reef::WorldHost: what the world of objects needs from the engine that runs it, declared here so that
// engine/core includes nothing above itself. The engine (engine/engine.h) fills it in with its clock,
// its scheduler of timed sequences and its log; core calls it and knows nothing else of them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace reef {

class Component;

class WorldHost {
  public:
    WorldHost() = default;
    virtual ~WorldHost() = default;
    WorldHost(const WorldHost&) = delete;
    WorldHost& operator=(const WorldHost&) = delete;

    /// Scaled game time in seconds since the engine started (the clock of delayed destruction).
    virtual double Now() const = 0;

    /// Starts `routine` for `owner`; its first step runs inside this call (Component::StartRoutine).
    virtual RoutineHandle StartRoutine(Component& owner, Routine routine) = 0;
    /// Stops one sequence where it stands.
    virtual void StopRoutine(RoutineHandle handle) = 0;
    /// Stops every sequence of `owner`, and with `includeDelayedCalls` its delayed calls too.
    virtual void StopRoutines(Component& owner, bool includeDelayedCalls) = 0;
    /// Calls `fn` after `seconds` of scaled time (0: the next frame) unless `owner` is destroyed first.
    virtual void CallAfter(Component& owner, std::function<void()> fn, float seconds) = 0;

    /// Reports a call the world refused, as an error line of the log.
    virtual void ReportError(const std::string& message) = 0;
};

}  // namespace reef
