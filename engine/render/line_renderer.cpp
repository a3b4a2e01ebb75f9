/*
 * Stores the line's points and guards access by index. SetPoint and Point share CheckIndex, which
 * logs a bad index, while WorldPosition makes the same range test silently.
 */
#include "engine/render/line_renderer.h"
#include "engine/app/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace reef {

bool LineRenderer::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < pointCount()) return true;
    System<Log>().Error("LineRenderer {} on {}: point {} is outside 0..{}", what, owner().name(), index,
                        pointCount() - 1);
    return false;
}

void LineRenderer::SetPointCount(int count) {
    // Resizing keeps the points that still fit; shrinking drops them from the end.
    m_points.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPoint(int index, Vec3 position) {
    if (CheckIndex(index, "SetPoint")) m_points[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::Point(int index) const {
    if (!CheckIndex(index, "Point")) return {};
    return m_points[static_cast<size_t>(index)];
}

void LineRenderer::SetPoints(std::span<const Vec3> positions) {
    m_points.assign(positions.begin(), positions.end());
}

Vec3 LineRenderer::WorldPosition(int index) const {
    if (index < 0 || index >= pointCount()) return {};
    const Vec3 p = m_points[static_cast<size_t>(index)];
    // Local points are transformed on each call and not cached, so the result follows the object's
    // current transform.
    return useWorldSpace ? p : transform().LocalToWorld(p);
}

}  // namespace reef
