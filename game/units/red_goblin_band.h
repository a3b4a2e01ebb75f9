// RedGoblinBand: an enemy group that marches straight at the castle with its units riding along, and
// vanishes with an effect when it reaches the castle's centre. Its units hit the castle by their own
// contact on the way in; the ones still in the band when it vanishes are not counted as kills.
#pragma once

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

class Castle;

class RedGoblinBand : public reef::Component {
  public:
    /// The scene's castle (found before the first frame).
    reef::Ref<Castle> castle;
    /// Marching speed in world units per second.
    float speed = 0.0f;
    /// Made where the band vanishes.
    reef::Template deathEffect;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
