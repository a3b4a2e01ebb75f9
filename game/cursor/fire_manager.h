// FireManager: the scene's keeper of fire. It lays fire walls where the cursor asks for them (as its own
// children, so that removing the manager removes every wall), sets the burning effect on units that
// catch fire, and keeps the burn loop's volume moving towards its goal: louder while the cursor burns,
// softer while the player holds mana, silent otherwise.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class FireManager : public reef::Component {
  public:
    /// The fire manager of the scene (the last one created).
    static inline reef::Ref<FireManager> Instance;
    /// The burning effect set on a unit that catches fire.
    reef::Template _unitOnFirePrefab;
    /// The fire wall (a template carrying a FireWall and a trigger collider).
    reef::Template _fireWallPrefab;
    /// The looping burn sound.
    reef::Ref<reef::AudioSource> _burnLoopSource;
    /// Burn-loop volume while the player holds mana.
    float _normalVol = 0.2f;
    /// Burn-loop volume while the cursor burns.
    float _igniteVol = 0.4f;
    /// How fast the burn loop's volume follows its goal, in volume per second.
    float _volSpeed = 0.5f;
    /// The burn loop's goal volume, recomputed every frame.
    float _goalVol = 0.0f;

    /// Puts the burning effect on `unit`, as its child at its origin; it goes when the unit goes.
    reef::Ref<reef::GameObject> SetUnitAblaze(reef::Transform& unit);
    /// Lays a fire wall at the world position `pos`, unrotated, as a child of this manager.
    reef::Ref<reef::GameObject> SpawnFirewall(reef::Vec3 pos);

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
