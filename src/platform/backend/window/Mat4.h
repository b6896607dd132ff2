#pragma once
// Column-major 4x4 matrices for the renderer (the layout GL expects).

#include "platform/engine/Math.h"

#include <array>

namespace engine::window {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Mat4 translation(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotation(Quat q);
    /// GL perspective projection; `fovY` in degrees.
    static Mat4 perspective(float fovY, float aspect, float nearClip, float farClip);
    /// The view of a camera at `position` with `rotation`, looking along its +z (the engine's
    /// forward) and mapped to GL's -z.
    static Mat4 view(Vec3 position, Quat rotation);
    Mat4 inverse() const;
    Vec3 transformPoint(Vec3 p) const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

} // namespace engine::window
