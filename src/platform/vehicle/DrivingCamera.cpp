#include "platform/vehicle/DrivingCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Footprint.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Render.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

namespace engine {

namespace {

/// Where the rig sits for each mode, in the vehicle's frame: metres behind (negative: ahead),
/// metres up, and the point looked at, metres ahead of and above the vehicle.
struct ModeOffsets {
    float behind, up, lookAhead, lookUp;
};
// Indexed by the value of CameraMode, so the rows must keep the order of that enum.
constexpr ModeOffsets kModes[] = {
    {6.5f, 2.6f, 2.0f, 1.0f},    // Chase
    {11.0f, 4.5f, 3.0f, 1.0f},   // FarChase
    {0.0f, 24.0f, 0.0f, 0.0f},   // Top
    {-0.4f, 1.35f, 10.0f, 1.0f}, // Hood
};
constexpr int kModeCount = sizeof(kModes) / sizeof(kModes[0]);

/// Metres a chase camera keeps in front of a wall it is pulled in by: its near plane stays clear.
constexpr float kWallMargin = 0.5f;
/// Metres a chase camera climbs for each metre it comes in, so the car's roof does not fill the
/// picture.
constexpr float kClimb = 0.35f;

/// How far along the ground from `from` (the point of the vehicle the camera must see) towards
/// `to` the first static thing stands that rises above the sight line between them, when it is
/// less than the margin beyond `to`. What moves (traffic, bins) passes by, and a kerb, a cone or
/// a parked car that the line clears is looked over.
std::optional<float> blockedAt(const PhysicsWorld& physics, Vec3 from, Vec3 to, const Rigidbody* own) {
    const float run = std::hypot(to.x - from.x, to.z - from.z);
    if (run <= 0)
        return std::nullopt;
    const Vec3 beyond = to + Vec3{to.x - from.x, 0, to.z - from.z} * (kWallMargin / run);
    auto hit = physics.raycast(from, beyond, own, [&](const PhysicsWorld::RayHit& h) {
        const float sight = from.y + (to.y - from.y) * h.distance / run;
        return !h.collider->attachedRigidbody() && topOf(*h.collider) > sight;
    });
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

} // namespace

void DrivingCamera::nextMode() {
    // Wraps after the last row: with four modes, 3 + 1 gives 0 again.
    mode = static_cast<CameraMode>((static_cast<int>(mode) + 1) % kModeCount);
    snap_ = true;
}

Camera* DrivingCamera::camera() const {
    return gameObject().getComponent<Camera>();
}

Animation* DrivingCamera::animation() const {
    return gameObject().getComponent<Animation>();
}

void DrivingCamera::setView(bool on) {
    if (Camera* c = camera())
        c->setEnabled(on);
}

bool DrivingCamera::view() const {
    const Camera* c = camera();
    return c && c->enabled();
}

AnimationClip DrivingCamera::startJerkClip() {
    AnimationClip clip;
    clip.name = "CamStartJerk";
    clip.length = 0.6;
    // The first and last keys are zero, so the jerk starts and ends without an offset.
    clip.keys = {{0.0, Vec3{0, 0, 0}, Vec3{0, 0, 0}, {}},
                 {0.15, Vec3{0, -0.15f, 0.35f}, Vec3{4, 0, 0}, {}},
                 {0.35, Vec3{0, 0.05f, -0.1f}, Vec3{-1, 0, 0}, {}},
                 {0.6, Vec3{0, 0, 0}, Vec3{0, 0, 0}, {}}};
    return clip;
}

AnimationClip DrivingCamera::movementClip() {
    AnimationClip clip;
    clip.name = "CamMovement";
    clip.length = 1.5;
    // Starts raised and behind, and ends at zero offset.
    clip.keys = {{0.0, Vec3{0, 1.5f, -3}, Vec3{10, 0, 0}, {}},
                 {0.75, Vec3{1.5f, 0.8f, -1.5f}, Vec3{5, -10, 0}, {}},
                 {1.5, Vec3{0, 0, 0}, Vec3{0, 0, 0}, {}}};
    return clip;
}

void DrivingCamera::awake() {
    if (!camera())
        gameObject().addComponent<Camera>();
    Animation* anim = animation();
    if (!anim)
        anim = &gameObject().addComponent<Animation>();
    // A clip already present under the same name is kept, so an object can bring its own version.
    for (const AnimationClip& clip : {startJerkClip(), movementClip()})
        if (!anim->clip(clip.name))
            anim->clips.push_back(clip);
}

GameObject* DrivingCamera::followed() const {
    // An explicit target wins over the player's vehicle, which is looked up each time and so may
    // change during play.
    if (GameObject* t = target.get())
        return t;
    VehicleController* player = DriverControls::of(engine()).playerVehicle();
    return player ? &player->gameObject() : nullptr;
}

void DrivingCamera::lateUpdate() {
    GameObject* vehicle = followed();
    float dt = static_cast<float>(engine().time().deltaTime());
    if (!vehicle || (dt <= 0 && !snap_))
        return;
    Transform& rig = gameObject().parent() ? gameObject().parent()->transform() : transform();
    const Transform& car = vehicle->transform();
    Vec3 forward = car.forward();
    forward = Vec3{forward.x, 0, forward.z}.normalized();
    if (forward.length() == 0)
        forward = Vec3::forward();
    const ModeOffsets& m = kModes[static_cast<int>(mode)];
    Vec3 at = car.position();
    const bool chase = mode == CameraMode::Chase || mode == CameraMode::FarChase;
    // Behind a long vehicle the chase stands back and climbs faster, to see over its roof.
    const float r = chase ? reach : 1.0f;
    const Vec3 up = Vec3::up() * (m.up * r * r), eye = at + Vec3::up() * m.lookUp;
    const Rigidbody* own = vehicle->getComponent<Rigidbody>();
    const float full = m.behind * r;
    float behind = full;
    // A chase camera comes in front of a wall behind the vehicle rather than show the wall.
    if (chase)
        if (auto wall = blockedAt(engine().physics(), eye, at - forward * full + up, own))
            behind = std::max(0.0f, *wall - kWallMargin);
    // Come in, it climbs and looks further ahead: the car below it and the way ahead both in view.
    const float in = full - behind;
    Vec3 place = at - forward * behind + up + Vec3::up() * (in * kClimb);
    Vec3 look = at + forward * (m.lookAhead * r + in * 0.5f) + Vec3::up() * m.lookUp;
    // From above the vehicle's forward is the top of the picture.
    Quat turn = mode == CameraMode::Top ? Quat::lookRotation(look - place, forward)
                                        : Quat::lookRotation(look - place);
    float share = snap_ ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
    rig.setPosition(Vec3::lerp(rig.position(), place, share));
    rig.setRotation(Quat::slerp(rig.rotation(), turn, share));
    snap_ = false;
    // Catching up, or swept by its clips, the camera itself may still end up behind a wall: it
    // comes in along its line to the vehicle.
    if (!chase)
        return;
    const Vec3 camera = transform().position();
    if (auto wall = blockedAt(engine().physics(), eye, camera, own)) {
        const Vec3 out{camera.x - at.x, 0, camera.z - at.z};
        const float now = out.length(), allowed = std::max(0.0f, *wall - kWallMargin);
        rig.setPosition(rig.position() + out.normalized() * (allowed - now));
    }
}

} // namespace engine
