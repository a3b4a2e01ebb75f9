// CastlePatrolSpot: a marker that puts itself on the castle when the scene starts (the spot a thunder
// net circles).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class CastlePatrolSpot : public reef::Component {
  public:
    /// The castle object's transform (the object tagged "Castle"; found before the first frame).
    reef::Ref<reef::Transform> castle;

    void OnStart() override;
};

}  // namespace tidekeep
