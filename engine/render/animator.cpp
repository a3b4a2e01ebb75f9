#include "engine/render/animator.h"

#include <cmath>

namespace reef {

Animator::Param* Animator::Find(std::vector<Param>& params, std::string_view name) {
    for (Param& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::Find(const std::vector<Param>& params, std::string_view name) {
    for (const Param& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::Set(std::vector<Param>& params, std::string_view name, float value) {
    if (Param* p = Find(params, name)) {
        p->value = value;
        return;
    }
    params.push_back({std::string(name), value});
}

void Animator::FireTrigger(std::string_view name) {
    Set(m_triggers, name, 1.0f);
}

void Animator::ClearTrigger(std::string_view name) {
    if (Param* p = Find(m_triggers, name)) p->value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(m_triggers, name);
    return p && p->value != 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Param* p = Find(m_triggers, name);
    if (!p || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

void Animator::SetFlag(std::string_view name, bool value) {
    Set(m_bools, name, value ? 1.0f : 0.0f);
}

bool Animator::GetFlag(std::string_view name) const {
    const Param* p = Find(m_bools, name);
    return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(m_floats, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(m_floats, name);
    return p ? p->value : 0.0f;
}

void Animator::SetSpeed(float speed) {
    m_speed = (std::isfinite(speed) && speed > 0.0f) ? speed : 0.0f;
}

}  // namespace reef
