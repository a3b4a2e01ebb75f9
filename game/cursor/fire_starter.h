// FireStarter: marks a fire source, where the cursor catches fire. It has no behaviour: the cursor looks
// for it on what it touches (the object also carries a 2D collider).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class FireStarter : public reef::Component {};

}  // namespace tidekeep
