/*
 * Builds a rotation from a forward and an up direction by making three perpendicular axes and
 * converting their matrix to a quaternion.
 */
#include "engine/Math.h"

namespace Engine {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f.Length() == 0) return {};
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // `up` is parallel to `forward` or zero. For forward (0,1,0), -z as up gives r = (1,0,0).
    if (r.Length() == 0) r = Vec3::Cross(Vec3{0, 0, -1}, f).Normalized();
    if (r.Length() == 0) r = {1, 0, 0};
    const Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    const float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by a component that is not near zero. With no rotation the trace is 3, s
    // is 4 and w is 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

}  // namespace Engine
