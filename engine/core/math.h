// Small value types of the engine: vectors, a quaternion for rotations, colours, and a few helpers.
// World units are metres of the battlefield; angles in the public API are degrees unless a name says radians.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace reef {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    /// The unit vector in this direction, or zero for a (near) zero vector.
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Moves `from` towards `to` by at most `maxStep`, never past it.
    static Vec2 StepToward(Vec2 from, Vec2 to, float maxStep) {
        const Vec2 d = to - from;
        const float len = d.Length();
        if (len <= maxStep || len == 0.0f) return to;
        return from + d / len * maxStep;
    }
    /// The unsigned angle between two vectors in degrees, 0 to 180.
    static float Angle(Vec2 a, Vec2 b) {
        const float denom = std::sqrt(a.SqrLength() * b.SqrLength());
        if (denom < 1e-15f) return 0.0f;
        const float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
        return std::acos(c) * kRadToDeg;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}  // NOLINT: implicit on purpose

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    /// Exact component-wise equality. Use `Near` for the engine's vector equality.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    /// The engine's vector equality: the two points are less than 1e-5 apart.
    static bool Near(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 LerpClamped(Vec3 a, Vec3 b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
};

/// A rotation. 2D code only turns about z. `FromEuler` and `Euler` use degrees and turn about z first,
/// then about x, then about y (q = qy * qx * qz), so a 2D turn about z is the innermost one.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {}; }

    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector by this (unit) quaternion: the rotation matrix applied to v.
    Vec3 operator*(Vec3 v) const {
        // Each matrix entry is a sum of two of the components' products, each product taken twice.
        const float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        const float xx2 = x * x2, yy2 = y * y2, zz2 = z * z2;
        const float xy2 = x * y2, xz2 = x * z2, yz2 = y * z2;
        const float wx2 = w * x2, wy2 = w * y2, wz2 = w * z2;
        return {(1 - (yy2 + zz2)) * v.x + (xy2 - wz2) * v.y + (xz2 + wy2) * v.z,
                (xy2 + wz2) * v.x + (1 - (xx2 + zz2)) * v.y + (yz2 - wx2) * v.z,
                (xz2 - wy2) * v.x + (yz2 + wx2) * v.y + (1 - (xx2 + yy2)) * v.z};
    }
    /// What `r * v` gives for a rotation `r` that holds exactly the identity's bits {0, 0, 0, 1} (or its
    /// inverse's, {-0, -0, -0, 1}), in fewer steps: that rotation's matrix is exactly 1 on the diagonal and
    /// +0 elsewhere, and each row's sum is taken in the same order, so a finite `v` comes out with the same
    /// bits, signed zeros included. A `v` holding an infinity or a NaN gives NaN where the full product
    /// does, though not always the same NaN (which of two a sum keeps is the compiler's choice).
    static constexpr Vec3 TurnByIdentity(Vec3 v) {
        return {(v.x + 0.0f * v.y) + 0.0f * v.z, (0.0f * v.x + v.y) + 0.0f * v.z,
                (0.0f * v.x + 0.0f * v.y) + v.z};
    }
    /// TurnByIdentity(v) into `turned` when every component of `v` is finite (then true; otherwise false,
    /// `turned` untouched). The test takes the turn's own products by zero: 0 x v is a signed zero for a
    /// finite v and a NaN for an infinity or a NaN, so the three sum to zero exactly when all are finite.
    static bool TurnByIdentityIfFinite(Vec3 v, Vec3& turned) {
        const float zx = 0.0f * v.x, zy = 0.0f * v.y, zz = 0.0f * v.z;
        if (!((zx + zy) + zz == 0.0f)) return false;
        turned = {(v.x + zy) + zz, (zx + v.y) + zz, (zx + zy) + v.z};
        return true;
    }
    Quat Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    static Quat FromAxisAngle(float degrees, Vec3 axis);
    /// Rotation about z by `degrees` (counter-clockwise on screen).
    /// The same to the bit as FromAxisAngle(degrees, {0, 0, 1}), whose axis has a length of exactly 1.
    static Quat FromZ(float degrees) {
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half);
        return {0.0f * s, 0.0f * s, s, std::cos(half)};
    }
    static Quat FromEuler(Vec3 degrees);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 Euler() const;
    /// The angle about z in degrees, in [0, 360), for rotations about z only.
    float ZAngle() const;
};

/// A colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    /// From 8-bit channels.
    static constexpr Color Rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

namespace math {
inline float ClampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * ClampUnit(t);
}
inline float FractionBetween(float a, float b, float v) {
    return a == b ? 0.0f : ClampUnit((v - a) / (b - a));
}
inline float StepToward(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
/// The angle in [0, 360).
inline float WrapDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}
/// `v` cut towards zero, held to the range of int (NaN gives 0). World values become integers this way:
/// casting a float outside that range is undefined, and a position from outside can be anything finite.
inline int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
/// `v` rounded to the nearest int (halves away from zero), held to the range of int (NaN gives 0).
inline int RoundToInt(float v) {
    return TruncToInt(std::round(v));
}
}  // namespace math

}  // namespace reef
