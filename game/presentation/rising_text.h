// RisingText: a short text that appears by the pointer, rises and fades, then removes its object (the
// warnings when the player cannot pay). Its object carries a canvas of its own; the label sits on it.
// It runs on real time, so it reads the same at five-fold speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {
class Text;
}

namespace tidekeep {

class RisingText : public reef::Component {
  public:
    /// The text shown (a child of this object's canvas; set in the template).
    reef::Ref<reef::Text> label;
    /// Where it appears, from the pointer, in logical screen pixels.
    reef::Vec2 offset{0.0f, 70.0f};
    /// How far it rises over its life, in logical screen pixels.
    float rise = 80.0f;
    /// Its life in seconds of real time; it fades over the later part of it.
    float seconds = 0.9f;
    /// The part of its life (0..1) before it starts to fade.
    float holdFraction = 0.4f;

    /// Where the label starts: by the pointer, kept on the screen.
    reef::Vec2 start() const { return m_start; }
    /// Seconds of real time since it appeared.
    float age() const { return m_age; }

    /// Puts the label by the pointer.
    void OnCreate() override;
    /// Rises and fades; removes the object at the end of its life.
    void OnUpdate() override;

  private:
    void Show();

    reef::Vec2 m_start{};
    float m_age = 0.0f;
    float m_alpha = 1.0f;
};

}  // namespace tidekeep
