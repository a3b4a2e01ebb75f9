// UnicornRun: the unicorn's run, as its template plays it. From where it is placed it runs to the castle,
// through it, and on to the princess (following her as she wanders), touching each on the way; at the end
// of the run the unicorn is gone (Unicorn::Delete). A goal the scene lacks is left out of the run.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class Unicorn;

class UnicornRun : public reef::Component {
  public:
    /// The unicorn that runs (on the same object; found at creation).
    reef::Ref<Unicorn> unicorn;
    /// Running speed in world units per second.
    float speed = 0.0f;
    /// The unicorn's picture, turned to face where it runs (it faces left as drawn); optional.
    reef::Ref<reef::SpriteRenderer> look;

    /// Closer than this (world units) to a goal, the run turns to the next one.
    static constexpr float kArriveDistance = 0.2f;

    /// The goals left to run to, the current one first.
    size_t GoalsLeft() const { return m_goals.size() - m_next; }

    void OnCreate() override;
    /// Finds the castle and the princess.
    void OnStart() override;
    void OnUpdate() override;

  private:
    std::vector<reef::Ref<reef::Transform>> m_goals;
    size_t m_next = 0;
};

}  // namespace tidekeep
