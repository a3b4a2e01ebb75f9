#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/engine.h"

namespace reef {

Transform& Component::transform() const {
    return m_owner->transform();
}

Engine& Component::engine() const {
    return m_owner->engine();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_owner) m_owner->world().OnComponentEnabledChanged(*this);
}

bool Component::IsRunning() const {
    return m_enabled && m_owner && m_owner->activeInTree();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    engine().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    if (m_routineCount > 0) engine().scheduler().StopAll(*this, false);
}

void Component::CallAfter(std::function<void()> fn, float seconds) {
    engine().scheduler().CallAfter(*this, std::move(fn), seconds);
}

namespace detail {
void ThrowEmptyRef(const std::type_info& type) {
    throw EmptyRefError(std::string("empty reference to ") + type.name() + " was dereferenced");
}
}  // namespace detail

}  // namespace reef
