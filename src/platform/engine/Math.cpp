/*
 * Builds quaternions from axes, angles and directions, turns them back into angles, and blends and
 * compares them. Angles are passed in and out in degrees and become radians only around the
 * trigonometric calls. The order of turns set in euler() is the one eulerAngles() undoes and
 * lookRotation() builds on, so the three must change together.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Hamilton product, which is not commutative: a * b turns by b first, then by a.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    // A quaternion stores half the turn: 90 degrees about y gives y and w of about 0.707 each.
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    return axisAngle(Vec3::up(), d.y) * axisAngle(Vec3::right(), d.x) * axisAngle(Vec3::forward(), d.z);
}

// Gives q * v * inverse(q) with two cross products; this holds only for a unit quaternion.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): yaw about y, then pitch about x, then roll about z.
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Looking straight up or down, yaw and roll turn about the same axis and cannot be told apart,
    // so yaw takes the whole turn and roll is zero.
    if (std::abs(sinPitch) > 0.9999f) {
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    } else {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized() returns a zero vector for a near-zero input, so the length here is about 1 or
    // exactly 0.
    if (f.length() < 0.5f)
        return identity();
    float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    // Negated because positive pitch turns forward (+z) towards -y: looking along (0, 1, 0) gives
    // a pitch of -90.
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
    (void)up;
    return euler(pitch, yaw, 0);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below would break down,
    // so blend linearly and restore unit length.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / l, r.y / l, r.z / l, r.w / l};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value makes q and -q zero degrees apart; the min keeps rounding from leaving
    // the domain of acos.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // A tiny negative remainder such as -1e-9 plus 360 rounds to 360 itself, which lies outside
    // the range.
    return r >= 360.0f ? 0.0f : r;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
float deltaAngle(float current, float target) {
    float d = wrapDegrees(target - current);
    return d > 180.0f ? d - 360.0f : d;
}

std::string groundText(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "x %.2f z %.2f", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

} // namespace engine
