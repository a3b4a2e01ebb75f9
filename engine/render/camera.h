// reef::Camera: an orthographic camera looking along +z at the logical screen of kScreenWidth x
// kScreenHeight pixels (origin bottom-left, y up). It sees `halfHeight` world units above and below
// its position; the width follows from the screen's fixed aspect (2:1). Its position comes from its
// transform (world position); its rotation is not used. Registered with the RenderWorld while enabled.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

#include "engine/input/screen.h"

namespace reef {

class RenderWorld;

class Camera final : public Component {
  public:
    /// Width over height of the logical screen (2 for 1800 x 900).
    static constexpr float kAspect = kScreenWidth / kScreenHeight;

    /// Half the view height in world units (default 5: the view is 10 units high, 20 wide).
    float halfHeight() const { return m_halfHeight; }
    /// Sets half the view height in world units. A value that is not finite and positive is logged and
    /// ignored (the camera keeps its size).
    void SetHalfHeight(float halfHeight);
    /// Half the view width in world units.
    float halfWidth() const { return m_halfHeight * kAspect; }
    /// The colour the platform clears the screen with before drawing.
    Color backgroundColor() const { return m_background; }
    /// Sets the clear colour.
    void SetBackgroundColor(Color color) { m_background = color; }

    /// A logical screen point (pixels, origin bottom-left) to a world point. z of the result is the
    /// camera's z plus `screen.z`, so callers that want the ground plane pass 0 and then set z to 0.
    Vec3 ScreenToWorld(Vec3 screen) const;
    /// A world point to the logical screen (pixels, origin bottom-left); z is the depth in front of the
    /// camera (the world z minus the camera's z).
    Vec3 WorldToScreen(Vec3 world) const;
    /// The lower-left corner of the view in world units.
    Vec2 viewMin() const;
    /// The upper-right corner of the view in world units.
    Vec2 viewMax() const;

    /// Grows with every camera made: the render world keeps cameras in this order.
    uint64_t creationSequence() const { return m_sequence; }

    /// Registers with the render world.
    void OnEnable() override;
    /// Leaves the render world.
    void OnDisable() override;
    /// A camera of orthographic size 5 with the deep-sea background colour.
    Camera();
    /// Leaves the render world if it is still listed.
    ~Camera() override;

  private:
    float m_halfHeight = 5.0f;
    Color m_background = Color::Hex(0x0b2a4a);
    uint64_t m_sequence;
    RenderWorld* m_world = nullptr;  // set while registered
};

}  // namespace reef
