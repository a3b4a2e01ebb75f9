// TrailLine: a line that trails behind its moving object, through the places it passed in the last
// `lifetime` seconds, thin and clear at its old end and full at the object. Hidden, it forgets its way
// and starts afresh when shown again.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {
class LineRenderer;
}

namespace tidekeep {

class TrailLine final : public reef::Component {
  public:
    /// The line drawn (in world space; set in the scene). Its widths and colours are the trail's look:
    /// start is the old end, end is at the object.
    reef::Ref<reef::LineRenderer> line;
    /// Seconds of game time a place stays on the trail.
    float lifetime = 0.35f;
    /// World units the object moves before a new place is kept.
    float minDistance = 0.06f;
    /// The most places kept (the oldest go first).
    int maxPoints = 48;

    void OnCreate() override;
    /// Starts the trail afresh at the object.
    void OnEnable() override;
    /// Keeps the new place, lets the old ones go, and hands the way to the line.
    void OnUpdate() override;

  private:
    struct Place {
        reef::Vec3 at;
        double time;
    };
    std::vector<Place> m_places;  // oldest first
    std::vector<reef::Vec3> m_points;
};

}  // namespace tidekeep
