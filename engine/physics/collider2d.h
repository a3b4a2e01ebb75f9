// reef::Collider2D: the base of the 2D colliders. Each enabled collider on an active object takes part in
// the physics step at its object's transform; contacts with other colliders come back as
// OnTriggerEnter/Stay/Exit on the components of both objects (see physics2d.h for when).
//
// Geometry: the shape sits at `offset` in the object's local space; the object's world position, z
// rotation and lossy scale place it (a circle's radius grows with the larger of |scale.x| and |scale.y|).
// A shape whose radius or size works out at 0 or less has no extent: it overlaps nothing, in contacts and
// in queries. Values that are not finite are refused with one log line per collider and kind of value.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {

class Physics2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// Whether this collider reports trigger contacts. A pair is reported when at least one of its two
    /// colliders is a trigger. May be changed at any time; the next physics step applies it.
    bool isTrigger() const { return m_isTrigger; }
    void FireTrigger(bool trigger);
    /// Where the shape's centre sits in the object's local space (world units before scale).
    Vec2 offset() const { return m_offset; }
    /// Moves the shape's centre; a value that is not finite is refused (logged once) and the old one kept.
    void SetOffset(Vec2 offset);

    /// Whether the collider takes part in the physics step now (enabled, on an active object).
    bool attached() const { return m_physics != nullptr; }
    /// Process-wide creation order of colliders; callbacks and queries are ordered by it.
    uint64_t creationSerial() const { return m_serial; }

    void OnEnable() final;
    void OnDisable() final;
    // A collider reports contacts to the other components of its object; it has no use for them itself.
    void OnTriggerEnter(Collider2D&) final {}
    void OnTriggerStay(Collider2D&) final {}
    void OnTriggerExit(Collider2D&) final {}

  protected:
    enum class ShapeKind : uint8_t { Circle, Box };

    explicit Collider2D(ShapeKind kind, Vec2 localExtent);
    /// The shape's own extent before scale: (radius, radius) for a circle, half the size for a box.
    void SetLocalExtent(Vec2 extent);
    enum class Refused : uint8_t { Placement = 1, Offset = 2, Shape = 4 };
    /// Logs, once per collider and kind of value, that a value that is not finite was refused.
    void RefuseValue(Refused kind, const char* what);

  private:
    friend class Physics2D;

    /// Where the shape is in the world this instant.
    struct Placement {
        float x = 0, y = 0;    // world centre of the shape
        float angle = 0;       // radians about z (boxes only; circles keep 0)
        float ex = 0, ey = 0;  // radius (ex) or half size, after scale; 0 or less: no extent
    };

    // In an order that leaves no hole: the one-byte fields first (in the bytes after the component's
    // flags), the 4-byte ones filling up to the 8-byte ones, and the bytes at the end free for a shape's
    // own float (a circle's radius fits there: see circle_collider2d.cpp).
    ShapeKind m_kind;
    bool m_isTrigger = false;
    Vec2 m_offset{};
    Vec2 m_localExtent{};
    uint8_t m_refused = 0;  // Refused kinds already logged
    // While the collider takes part its place lives in the physics registry, packed for the step; these
    // keep the last good one while it is out, for the queries and for when it comes back.
    bool m_placedOnce = false;
    Placement m_placed{};
    Quat m_placedRotation{};  // the world rotation the box's angle was last taken from
    int32_t m_registryIndex = -1;
    uint64_t m_serial;
    Physics2D* m_physics = nullptr;      // set while the collider takes part
    uint32_t m_firstPair = 0xFFFFFFFFu;  // the head of its list of pairs in the physics layer
};

}  // namespace reef
