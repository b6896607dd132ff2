#pragma once
// Placement of a scene object relative to its parent.

#include "platform/engine/Math.h"

#include <cstdint>

namespace engine {

class GameObject;

/// Position, rotation and scale of one object, local to its parent; world values are composed
/// through the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// World scale, ignoring rotation (enough for the boxes and planes the game scales).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Moves by `delta` in world space, or in the object's own axes when `local` is true.
    void translate(Vec3 delta, bool local = false);
    /// Turns by Euler angles in degrees about the object's own axes.
    void rotate(Vec3 degrees);
    /// Points forward at a world position.
    void lookAt(Vec3 target);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    /// Increases on every change of this transform, so a cache (physics, rendering) can tell
    /// whether the game moved the object. Changes of a parent do not count here.
    std::uint64_t version() const { return version_; }
    GameObject& gameObject() const { return owner_; }

private:
    const Transform* parentTransform() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

} // namespace engine
