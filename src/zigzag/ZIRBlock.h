#pragma once
// Touchable blocks and the small behaviours of road pieces, pick-ups and decorations: removal
// after a time or once left behind the camera, random placement, and a sound player.

#include "platform/engine/CallArg.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "zigzag/TouchFunction.h"

#include <string>
#include <vector>

/// Calls its touch functions whenever a collider with the touch tag enters its trigger volume.
class ZIRBlock : public engine::Component {
public:
    std::string touchTargetTag = "Player";
    std::vector<TouchFunction> touchFunctions;
    /// When above 0 at start, the number of touches after which the block is removed.
    int removeAfterTouches = 0;
    bool isRemovable = false;
    /// Clip name played on the block's own animation component on every touch.
    std::string hitAnimation;
    std::string soundHit;
    std::string soundSourceTag = "GameController";
    /// Prefab placed, upright, where the block is removed.
    std::string deathEffect;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

/// Removes its object after `removeAfter` seconds of scaled time.
class ZIRRemoveAfterTime : public engine::Component {
public:
    float removeAfter = 1;
    void update() override;
};

/// Removes its object once it lies `distance` behind the main camera along x.
class ZIRRemoveAfterDistance : public engine::Component {
public:
    engine::Ref<engine::GameObject> thisTransform;
    engine::Ref<engine::GameObject> cameraObject;
    float distance = 10;
    void start() override;
    void update() override;
};

/// Gives its object a random local rotation, scale and colour at start.
class ZIRRandomizeTransform : public engine::Component {
public:
    engine::Vec2 rotationRangeX{0, 360}, rotationRangeY{0, 360}, rotationRangeZ{0, 360};
    engine::Vec2 scaleRangeX{1, 1.3f}, scaleRangeY{1, 1.3f}, scaleRangeZ{1, 1.3f};
    bool uniformScale = true;
    std::vector<engine::Color> colorList;
    void start() override;
};

/// Plays a clip from its list on the audio source of a tagged object.
class ZIRPlaySound : public engine::Component {
public:
    std::vector<std::string> audioList;
    std::string audioSourceTag = "Sound";
    bool playOnStart = true;

    /// By name: without an argument a random clip of the list, with one the clip at that index.
    ZIRPlaySound();
    void PlaySound();
    void PlaySound(int soundIndex);
    void PlaySound(const std::string& sound);
    void start() override;
};
