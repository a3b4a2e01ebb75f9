// RandomPitch: detunes its object's audio source once, at creation, by a value between -0.9 and 1.1.
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class RandomPitch : public reef::Component {
  public:
    void OnCreate() override;
};

}  // namespace tidekeep
