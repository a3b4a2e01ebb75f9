// Flags: draws the three lines of a triangle between three flag markers (the path of a patrolling net).
// Without a second flag, the first waypoint of the Patrol on the same object stands in for it.
#pragma once

#include "engine/core/component.h"

namespace reef {
class LineRenderer;
}

namespace tidekeep {

class Patrol;

class Flags : public reef::Component {
  public:
    reef::Ref<reef::Transform> flagOne;
    reef::Ref<reef::Transform> flagTwo;
    reef::Ref<reef::Transform> flagThree;
    /// Lines of two points: one to two, two to three, three to one.
    reef::Ref<reef::LineRenderer> lineOne;
    reef::Ref<reef::LineRenderer> lineTwo;
    reef::Ref<reef::LineRenderer> lineThree;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    reef::Ref<Patrol> patrol;
};

}  // namespace tidekeep
