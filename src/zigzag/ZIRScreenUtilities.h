#pragma once
// Small behaviours of the zig-zag screens and scenery: the sound toggle, the music that outlives
// scene loads, a real-time screen animation, default focus, the scenery switcher and the start
// prompt worded for the device.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
}

/// Sound on or off, remembered under `playerPref`; the toggle's image dims while it is off.
class ZIRToggleSound : public engine::Component {
public:
    std::string soundObjectTag = "Sound";
    engine::Ref<engine::GameObject> soundObject;
    std::string playerPref = "SoundVolume";
    /// 1 = on, 0 = off; also the sound object's volume.
    float currentState = 1;

    ZIRToggleSound();
    void ToggleSound();
    void SetSound();
    void StartSound();
    void awake() override;

private:
    void findSoundObject();
};

/// Keeps the first music object playing across scene loads; later copies remove themselves.
class ZIRGlobalMusic : public engine::Component {
public:
    std::string musicTag = "Music";
    float instanceTime = 0;
    void awake() override;
    void start() override;
};

/// Plays its object's animation on real time, so it runs while the game is frozen.
class ZIRAnimateUI : public engine::Component {
public:
    /// Name of the clip to play; nothing happens without it.
    std::string introAnimation;
    engine::Animation* animationObject = nullptr;
    float animationTime = 0;
    bool isAnimating = false;
    bool playOnEnabled = true;
    float previousTime = 0, currentTime = 0, deltaTime = 0;

    ZIRAnimateUI();
    void PlayAnimation();
    void awake() override;
    void onEnable() override;
    /// Late, so that its pose wins over the component's own playback on scaled time.
    void lateUpdate() override;

private:
    float clock() const;
};

/// Gives `selectedButton` the keyboard and pad focus whenever its screen is enabled.
class ZIRSelectButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectedButton;
    void onEnable() override;
};

/// Shows one variant of the scenery per visit, the next one on the next visit.
class ZIRSwitchObjects : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> switchObjects;
    int switchIndex = 0;
    std::string prefsKey = "TimesOfDay";
    void start() override;
};

/// Sets its label to the start prompt for the kind of device.
class ZIRTextByPlatform : public engine::Component {
public:
    std::string computerText = "CLICK TO START";
    std::string mobileText = "TAP TO START";
    std::string consoleText = "PRESS 'A' TO START";
    void start() override;
};
