/*
 * Maps points between the logical screen and the world, and keeps the camera listed with the
 * render world while enabled. Both conversions pass through view coordinates that run from -1 to 1
 * across the screen, scaled by the half sizes around the transform's world position, so each
 * undoes the other up to rounding. m_world doubles as the registered flag for OnEnable, OnDisable
 * and the destructor.
 */
#include "engine/render/camera.h"

#include <atomic>
#include <cmath>

#include "engine/app/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_world.h"

namespace reef {
namespace {
std::atomic<uint64_t> g_nextCamera{1};
}  // namespace

Camera::Camera() : m_sequence(g_nextCamera.fetch_add(1)) {}

void Camera::SetHalfHeight(float halfHeight) {
    // NaN fails every comparison, so it needs the finite test; a zero would make WorldToScreen
    // divide by zero.
    if (!std::isfinite(halfHeight) || halfHeight <= 0.0f) {
        System<Log>().Error("Camera on {}: orthographic size {} must be positive; it stays {}",
                            owner().name(), halfHeight, m_halfHeight);
        return;
    }
    m_halfHeight = halfHeight;
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const Vec3 eye = transform().position();
    // On an 1800-pixel width, x = 1350 gives nx = 0.5, which at half height 5 is 5 units right of
    // the eye.
    const float nx = screen.x / kScreenWidth * 2.0f - 1.0f;
    const float ny = screen.y / kScreenHeight * 2.0f - 1.0f;
    return {eye.x + nx * halfWidth(), eye.y + ny * m_halfHeight, eye.z + screen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float nx = (world.x - eye.x) / halfWidth();
    const float ny = (world.y - eye.y) / m_halfHeight;
    return {(nx + 1.0f) * 0.5f * kScreenWidth, (ny + 1.0f) * 0.5f * kScreenHeight, world.z - eye.z};
}

Vec2 Camera::viewMin() const {
    const Vec3 eye = transform().position();
    return {eye.x - halfWidth(), eye.y - m_halfHeight};
}

Vec2 Camera::viewMax() const {
    const Vec3 eye = transform().position();
    return {eye.x + halfWidth(), eye.y + m_halfHeight};
}

void Camera::OnEnable() {
    if (!m_world) {
        m_world = &System<RenderWorld>();
        m_world->Register(*this);
    }
}

void Camera::OnDisable() {
    if (m_world) {
        m_world->Unregister(*this);
        m_world = nullptr;
    }
}

Camera::~Camera() {
    if (m_world) m_world->Unregister(*this);
}

}  // namespace reef
