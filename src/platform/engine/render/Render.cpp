#include "platform/engine/render/Render.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The cameras that are enabled on active objects, in the order they came on: asking which
// camera draws is asked every frame, and a walk of every object for it cost a quarter of one.
struct LiveCameras {
    std::vector<Camera*> cameras;
};
} // namespace

void Camera::onEnable() {
    engine().extension<LiveCameras>().cameras.push_back(this);
}

void Camera::onDisable() {
    auto& cameras = engine().extension<LiveCameras>().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float MeshRenderer::boundingRadius() const {
    Vec3 s = transform().lossyScale();
    return 0.5f * Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)}.length();
}

bool MeshRenderer::isVisible() const {
    if (!isActiveAndEnabled())
        return false;
    float aspect = engine().device().portrait() ? 9.0f / 16.0f : 16.0f / 9.0f;
    Vec3 centre = transform().transformPoint(offset);
    float radius = boundingRadius();
    const auto& cameras = engine().extension<LiveCameras>().cameras;
    return std::any_of(cameras.begin(), cameras.end(),
                       [&](const Camera* c) { return c->sees(centre, radius, c->aspectOn(aspect)); });
}

Camera* Camera::main(Engine& engine) {
    for (GameObject* o : engine.findAllWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled())
            return c;
    return nullptr;
}

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.extension<LiveCameras>().cameras)
        if (!c->inset() && (!best || c->depth > best->depth))
            best = c;
    return best;
}

bool Camera::sees(Vec3 centre, float radius, float aspect) const {
    Vec3 local = transform().rotation().inverse() * (centre - transform().position());
    if (local.z + radius < nearClip || local.z - radius > farClip)
        return false;
    float halfV = fieldOfView * 0.5f * kDegToRad;
    float halfH = std::atan(std::tan(halfV) * aspect);
    // Distance of the centre outside each side plane of the view, against the radius.
    auto outside = [&](float lateral, float half) {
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
    return {0.5f + 0.5f * local.x / (ahead * tanV * aspect), 0.5f + 0.5f * local.y / (ahead * tanV), local.z};
}

} // namespace engine
