#include "engine/render/line_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace reef {

bool LineRenderer::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    engine().log().Error("LineRenderer {} on {}: point {} is outside 0..{}", what, gameObject().name(), index,
                         positionCount() - 1);
    return false;
}

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (CheckIndex(index, "SetPosition")) m_positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (!CheckIndex(index, "GetPosition")) return {};
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    m_positions.assign(positions.begin(), positions.end());
}

Vec3 LineRenderer::WorldPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    const Vec3 p = m_positions[static_cast<size_t>(index)];
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace reef
