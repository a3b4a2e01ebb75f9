// BombLook: how a bomb shows its fuse. Waiting, it sits still with its plain picture; lit, it takes the
// lit picture, its sparks fly and it swells and shrinks faster and faster until it goes off.
#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace reef {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace reef

namespace tidekeep {

class Bomb;

class BombLook final : public reef::Component {
  public:
    /// The bomb shown (on this object or its parent; set in the scene).
    reef::Ref<Bomb> bomb;
    /// Its picture, and the picture while the fuse burns.
    reef::Ref<reef::SpriteRenderer> renderer;
    const reef::Sprite* litLook = nullptr;
    /// The fuse's sparks, playing while it burns (optional).
    reef::Ref<reef::ParticleEmitter> sparks;
    /// How much the lit bomb swells (a share of its size), and its beats per second at the lighting and
    /// at the end of the fuse.
    float swell = 0.12f;
    float firstBeats = 2.0f;
    float lastBeats = 9.0f;

    void OnCreate() override;
    void OnUpdate() override;

  private:
    double m_litAt = -1.0;
    float m_phase = 0.0f;
};

}  // namespace tidekeep
