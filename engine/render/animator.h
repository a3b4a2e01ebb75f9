// reef::Animator: the parameters that drive an object's animations, and their playback speed. Game code
// sets triggers ("shake") and flags ("display"); small reactor components (CameraShake, ShowByFlag,
// SwimCycle) read them in the render step and move the object. Parameters need no declaring: a name
// that was never set reads as false or 0. Triggers, flags and floats are separate sets of names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace reef {

class Animator final : public Component {
  public:
    /// Sets the trigger `name`. It stays set until one reactor consumes it or it is reset; setting it
    /// again before that changes nothing (a trigger is a flag, not a counter).
    void FireTrigger(std::string_view name);
    /// Clears the trigger `name` without anything reacting to it.
    void ClearTrigger(std::string_view name);
    /// Whether the trigger `name` is set (and not yet consumed).
    bool IsTriggerSet(std::string_view name) const;
    /// True once per FireTrigger: returns whether `name` was set, and clears it. Called by reactors.
    bool ConsumeTrigger(std::string_view name);

    /// Sets the flag parameter `name`.
    void SetFlag(std::string_view name, bool value);
    /// The flag parameter `name`; false if it was never set.
    bool GetFlag(std::string_view name) const;
    /// Sets the float parameter `name`.
    void SetFloat(std::string_view name, float value);
    /// The float parameter `name`; 0 if it was never set.
    float GetFloat(std::string_view name) const;

    /// Playback speed of every animation this animator drives (1 normal, 0 frozen).
    float speed() const { return m_speed; }
    /// Sets the playback speed; a negative or non-finite value is taken as 0.
    void SetSpeed(float speed);

  private:
    enum class Kind : uint8_t { Trigger, Flag, Float };
    struct Param {
        std::string name;
        float value;
        Kind kind;
    };
    Param* Find(Kind kind, std::string_view name);
    const Param* Find(Kind kind, std::string_view name) const;
    void Set(Kind kind, std::string_view name, float value);

    // The speed first, in the bytes after the component's flags. A handful of names in all: a flat list
    // beats a map, and steady use allocates nothing. The three sets share one list (each name with its
    // set), so an animator is one list, not three.
    float m_speed = 1.0f;
    std::vector<Param> m_params;
};

}  // namespace reef
