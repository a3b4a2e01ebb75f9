// DestroyOnFinish: lets an animation's last step remove the object it plays on.
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class DestroyOnFinish : public reef::Component {
  public:
    /// Destroys this object (at the end of the frame).
    void DestroyOwnObject();
};

}  // namespace tidekeep
