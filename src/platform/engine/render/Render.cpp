/*
 * Reduces a mesh to a bounding sphere and tests it against enabled cameras on active objects,
 * insets included. Both the sphere test and the screen projection first bring the point into the
 * camera's own axes, z ahead. Nothing is cached here, so every call walks the objects again.
 */
#include "platform/engine/render/Render.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MeshRenderer::boundingRadius() const {
    Vec3 s = transform().lossyScale();
    // Half the box's diagonal, whatever the shape: scale (2, 1, 2) gives 0.5 * 3 = 1.5. Mirrored
    // (negative) scales count by size.
    return 0.5f * Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)}.length();
}

bool MeshRenderer::isVisible() const {
    if (!isActiveAndEnabled())
        return false;
    float aspect = engine().device().portrait() ? 9.0f / 16.0f : 16.0f / 9.0f;
    Vec3 centre = transform().transformPoint(offset);
    float radius = boundingRadius();
    bool seen = false;
    engine().forEachObject(
        [&](GameObject& o) {
            // Returning leaves only this callback, so `seen` cuts short the work for the remaining
            // objects.
            if (seen || !o.activeInHierarchy())
                return;
            for (Camera* c : o.getComponents<Camera>())
                if (c->enabled() && c->sees(centre, radius, c->aspectOn(aspect)))
                    seen = true;
        },
        false);
    return seen;
}

Camera* Camera::main(Engine& engine) {
    for (GameObject* o : engine.findAllWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled())
            return c;
    return nullptr;
}

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    engine.forEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy())
                return;
            // The strict comparison lets the first camera visited win a tie in depth.
            for (Camera* c : o.getComponents<Camera>())
                if (c->enabled() && !c->inset() && (!best || c->depth > best->depth))
                    best = c;
        },
        false);
    return best;
}

bool Camera::sees(Vec3 centre, float radius, float aspect) const {
    Vec3 local = transform().rotation().inverse() * (centre - transform().position());
    if (local.z + radius < nearClip || local.z - radius > farClip)
        return false;
    float halfV = fieldOfView * 0.5f * kDegToRad;
    // The aspect scales the tangent, not the angle: 60 degrees at 16:9 gives about 45.7 degrees to
    // each side.
    float halfH = std::atan(std::tan(halfV) * aspect);
    // Distance of the centre outside each side plane of the view, against the radius.
    auto outside = [&](float lateral, float half) {
        // Positive outside the plane, so a sphere that straddles it still counts as seen.
        return lateral * std::cos(half) - local.z * std::sin(half) > radius;
    };
    return !outside(local.x, halfH) && !outside(-local.x, halfH) && !outside(local.y, halfV) &&
           !outside(-local.y, halfV);
}

Vec3 Camera::viewportPoint(Vec3 world, float aspect) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    // Behind the camera the point is mirrored, so keep the direction it lies in.
    const float ahead = std::max(std::abs(local.z), 1e-4f);
    // At 60 degrees, a point 1 up and 2 ahead lands at y = 0.93.
    return {0.5f + 0.5f * local.x / (ahead * tanV * aspect), 0.5f + 0.5f * local.y / (ahead * tanV), local.z};
}

} // namespace engine
