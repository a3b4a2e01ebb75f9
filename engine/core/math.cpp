// Quaternion helpers. Euler angles turn about z first, then x, then y (q = qy * qx * qz).
#include "engine/core/math.h"

namespace reef {

Quat Quat::FromAxisAngle(float degrees, Vec3 axis) {
    const float len = axis.Length();
    // An axis this short has no usable direction, and dividing by its length would blow up.
    if (len < 1e-12f) return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    // Dividing by the length lets callers pass an axis that is not a unit vector.
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees) {
    const Quat qx = FromAxisAngle(degrees.x, {1, 0, 0});
    const Quat qy = FromAxisAngle(degrees.y, {0, 1, 0});
    const Quat qz = FromAxisAngle(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::Euler() const {
    const float m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
    const float m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push this sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    const float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        az = std::atan2(m10, m11);
        ay = std::atan2(m02, m22);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line, so y takes the whole
        // turn: (90, 30, 10) comes back as (90, 20, 0).
        az = 0.0f;
        ay = std::atan2(-m20, m00);
    }
    return {math::WrapDegrees(ax * kRadToDeg), math::WrapDegrees(ay * kRadToDeg),
            math::WrapDegrees(az * kRadToDeg)};
}

float Quat::ZAngle() const {
    // atan2 gives half the angle; -90 degrees comes out as 270.
    return math::WrapDegrees(2.0f * std::atan2(z, w) * kRadToDeg);
}

}  // namespace reef
