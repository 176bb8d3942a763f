#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// π for the whole tree: in float for geometry and drawing, in double where a sum runs in double.
inline constexpr double kPiDouble = std::numbers::pi;
inline constexpr float kPi = static_cast<float>(kPiDouble);

constexpr float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}
constexpr float Degrees(float radians) {
    return radians * 180.0f / kPi;
}

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        const float length = Length();
        return length > 1e-6f ? *this * (1.0f / length) : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Unit quaternion; the engine's world is right-handed with +y up and +z forward.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat AxisAngle(Vec3 axis, float radians) {
        const Vec3 n = axis.Normalized();
        const float s = std::sin(radians * 0.5f);
        return {n.x * s, n.y * s, n.z * s, std::cos(radians * 0.5f)};
    }
    // Rotation about the z axis (the stage's plane), in degrees.
    static Quat RollDegrees(float degrees) { return AxisAngle({0, 0, 1}, Radians(degrees)); }
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

    // Most of a stage does not turn: an identity factor gives the other one back as it is, the value
    // the full products give, for a fraction of the work.
    friend Quat operator*(Quat a, Quat b) {
        if (a.IsIdentity()) return b;
        if (b.IsIdentity()) return a;
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        if (q.IsIdentity()) return v;
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(u, t);
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    bool IsIdentity() const { return x == 0 && y == 0 && z == 0 && w == 1; }
    // Angle about z, in degrees, of a rotation that turns only in the stage's plane.
    float RollDegrees() const { return Degrees(2.0f * std::atan2(z, w)); }
};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Engine
