#include "engine/render/animator.h"

#include <cmath>

namespace reef {

// Every look of a fish, a cannon and a unit has an animator: one list of parameters and the speed in the
// component's spare bytes keep it at 72 bytes on a 64-bit build (three lists took 128).
static_assert(sizeof(void*) != 8 || sizeof(Animator) <= 72, "an animator has grown past 72 bytes");

Animator::Param* Animator::Find(Kind kind, std::string_view name) {
    for (Param& p : m_params)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::Find(Kind kind, std::string_view name) const {
    for (const Param& p : m_params)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

void Animator::Set(Kind kind, std::string_view name, float value) {
    if (Param* p = Find(kind, name)) {
        p->value = value;
        return;
    }
    m_params.push_back({std::string(name), value, kind});
}

void Animator::FireTrigger(std::string_view name) {
    Set(Kind::Trigger, name, 1.0f);
}

void Animator::ClearTrigger(std::string_view name) {
    if (Param* p = Find(Kind::Trigger, name)) p->value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(Kind::Trigger, name);
    return p && p->value != 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Param* p = Find(Kind::Trigger, name);
    if (!p || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

void Animator::SetFlag(std::string_view name, bool value) {
    Set(Kind::Flag, name, value ? 1.0f : 0.0f);
}

bool Animator::GetFlag(std::string_view name) const {
    const Param* p = Find(Kind::Flag, name);
    return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(Kind::Float, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(Kind::Float, name);
    return p ? p->value : 0.0f;
}

void Animator::SetSpeed(float speed) {
    m_speed = (std::isfinite(speed) && speed > 0.0f) ? speed : 0.0f;
}

}  // namespace reef
