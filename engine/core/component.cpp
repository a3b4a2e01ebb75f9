#include "engine/core/component.h"

#include "engine/core/require.h"
#include "engine/core/world.h"

namespace reef {

void Component::OnUpdate() {
    // Reached only by a class whose update hands over to this one: it has none of its own (any more).
    m_wantsUpdate = false;
    if (m_updateIndex >= 0 && m_owner) m_owner->world().OnUpdateHandedOver(*this);
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_owner) m_owner->world().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return m_owner->world().host().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    m_owner->world().host().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (m_routineCount > 0) m_owner->world().host().StopRoutines(*this, false);
}

void Component::CallAfter(std::function<void()> fn, float seconds) {
    m_owner->world().host().CallAfter(*this, std::move(fn), seconds);
}

namespace detail {
void ThrowEmptyRef(const std::type_info& type) {
    throw EmptyRefError("empty reference to " + ReadableTypeName(type) + " was dereferenced");
}
}  // namespace detail

}  // namespace reef
