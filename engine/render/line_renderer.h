// reef::LineRenderer: a polyline through a list of points, with a width and a colour that blend from the
// first point to the last, optionally textured with a sprite along its length. The points are in world
// space, or in the object's local space when `useWorldSpace` is false (then the line moves with it).
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace reef {

class LineRenderer final : public Renderer {
  public:
    /// A line with no points, 0.1 units wide, white.
    LineRenderer() : Renderer(RendererKind::Line) {}

    // --- look (tuning values, read by the platform each frame) ---------------------------------
    /// Points are world positions (true) or local to this object's transform (false).
    bool useWorldSpace = true;
    /// Width in world units at the first and at the last point; it blends linearly in between.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Colour at the first and the last point; it blends linearly in between (alpha too).
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Texture stretched along the line, or null for a plain coloured line.
    const Sprite* sprite = nullptr;

    // --- points -------------------------------------------------------------------------------
    /// Number of points.
    int pointCount() const { return static_cast<int>(m_points.size()); }
    /// Sets the number of points; new points are at the origin. Negative counts are taken as 0.
    void SetPointCount(int count);
    /// Sets point `index`. An index outside 0..pointCount-1 is logged and ignored.
    void SetPoint(int index, Vec3 position);
    /// Point `index` as given (world or local, see useWorldSpace); outside the range: logged, origin.
    Vec3 Point(int index) const;
    /// Replaces every point (the count follows).
    void SetPoints(std::span<const Vec3> positions);
    /// The points as given.
    std::span<const Vec3> points() const { return m_points; }
    /// Point `index` in world space (the transform applied when the points are local); origin if outside.
    Vec3 WorldPosition(int index) const;

    /// Width at `t` (0 first point .. 1 last point) in world units.
    float WidthAt(float t) const { return math::Lerp(startWidth, endWidth, t); }
    /// Colour at `t` (0 first point .. 1 last point).
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  private:
    bool CheckIndex(int index, const char* what) const;

    std::vector<Vec3> m_points;
};

}  // namespace reef
