#pragma once
// Placement of a scene object relative to its parent.

#include "platform/engine/Math.h"

#include <cstdint>

namespace engine {

class GameObject;

/// Position, rotation and scale of one object, local to its parent. World values are composed
/// through the parent chain when first asked after a change and kept until the next change of
/// this transform or of one of its parents, so reading them is a look-up (a root object's are
/// its own, composed never).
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
    /// Changes whenever the world placement may have changed: this transform's, a parent's,
    /// or a new parent. Equal values mean the world position, rotation and scale are the same.
    /// Reading it composes nothing; the first change after a read tells the object's watcher.
    std::uint64_t worldVersion() const;
    GameObject& gameObject() const { return owner_; }

private:
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        /// Columns of rotation times scale through the chain: world = position + linear * local.
        Vec3 linear[3];
    };
    const Transform* parentTransform() const;
    const World& world() const;
    /// Counts a change of this transform and marks it and every one below it stale.
    void changed();
    void markStale();
    void unmarkAbove() const;
    bool isRoot() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    mutable World world_;
    /// Set when the world placement is out of date. Below a stale transform every one is stale,
    /// so marking stops at the first that already is.
    mutable bool stale_ = true;
    /// Set when worldVersion_ was read since it last changed: only then does a change count
    /// (and tell the watcher). Above a transform whose version was read, every one's was read
    /// too, so marking stops where a transform is stale and its version unread.
    mutable bool versionRead_ = false;
    /// Set when every transform below is stale with its version unread, so marking need not go
    /// down: cleared on the way up from any below that is worked out or whose version is read.
    mutable bool belowMarked_ = false;
    std::uint64_t worldVersion_ = 1;
};

} // namespace engine
