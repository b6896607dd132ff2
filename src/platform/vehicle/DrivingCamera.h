#pragma once
// The driving camera: follows the player's vehicle in one of several modes.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/Animation.h"

namespace engine {

class Camera;
class GameObject;

/// Chase close behind, chase far behind, from above, from the bonnet.
enum class CameraMode { Chase, FarChase, Top, Hood };

/// Goes on the camera object of a camera rig: it moves the rig (its parent) after the vehicle
/// late in each frame, and leaves its own object's local placement to its Animation, which
/// holds the clips "CamStartJerk" and "CamMovement". Its view switch is the enabled flag of the
/// Camera on its object. Deactivating the rig stops it all.
class DrivingCamera : public Component {
public:
    /// What it follows; the player's vehicle when empty.
    Ref<GameObject> target;
    CameraMode mode = CameraMode::Chase;
    /// How quickly it catches up with the vehicle, per second.
    float followSharpness = 6;
    /// How many times further back the chase modes stand, and look ahead, for a long vehicle;
    /// they stand this squared higher.
    float reach = 1;

    /// Chase, far chase, top, hood, chase again.
    void nextMode();
    /// Switches the camera's view on or off.
    void setView(bool on);
    bool view() const;
    Camera* camera() const;
    Animation* animation() const;

    /// The clips the game plays: a short jolt of the camera when the car is handed over, and a
    /// sweep round it when the engine starts.
    static AnimationClip startJerkClip();
    static AnimationClip movementClip();

    /// Adds the Camera and the Animation (with both clips) when the object lacks them.
    void awake() override;
    void onEnable() override { snap_ = true; }
    void lateUpdate() override;

private:
    GameObject* followed() const;

    bool snap_ = true;
};

} // namespace engine
