/*
 * Runs the small behaviours of the zig-zag screens, each a separate component that calls none of
 * the others. Preferences carry the sound level and the next scenery index from one visit to the
 * next, while the music object itself is kept alive across loads. Sound changes go through one
 * method that updates the store, the button image and the audio source together. The screen
 * animation advances on its own real-time clock, so a time scale of zero does not stop it.
 */
#include "zigzag/ZIRScreenUtilities.h"

#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"
#include "zigzag/ZigZagUtil.h"

// --- Sound toggle -------------------------------------------------------------------------------

ZIRToggleSound::ZIRToggleSound() {
    operation("ToggleSound", [this] { ToggleSound(); });
    operation("SetSound", [this] { SetSound(); });
    operation("StartSound", [this] { StartSound(); });
}

// Keeps a reference that is already set and searches by tag only when it is empty, so awake and
// SetSound can both call this freely.
void ZIRToggleSound::findSoundObject() {
    if (!soundObject && !soundObjectTag.empty())
        if (engine::GameObject* found = engine().findWithTag(soundObjectTag))
            soundObject = found->ref();
}

// The starting level is the stored preference, else the source's volume, else the scene value.
// SetSound then writes it back, so the key exists from the first visit on.
void ZIRToggleSound::awake() {
    findSoundObject();
    float fallback = currentState;
    if (soundObject)
        if (auto* audio = soundObject->getComponent<engine::AudioSource>())
            fallback = audio->volume;
    currentState = engine().prefs().getFloat(playerPref, fallback);
    SetSound();
}

void ZIRToggleSound::SetSound() {
    findSoundObject();
    engine().prefs().setFloat(playerPref, currentState);
    // Only a level of exactly 1 draws the image opaque; anything else gives alpha 0.5.
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->color.a = currentState == 1 ? 1.0f : 0.5f;
    if (soundObject)
        if (auto* audio = soundObject->getComponent<engine::AudioSource>())
            audio->volume = currentState;
}

void ZIRToggleSound::ToggleSound() {
    currentState = 1 - currentState;
    SetSound();
}

void ZIRToggleSound::StartSound() {
    if (soundObject)
        if (auto* audio = soundObject->getComponent<engine::AudioSource>())
            audio->play();
}

// --- Global music -------------------------------------------------------------------------------

void ZIRGlobalMusic::awake() {
    auto music = engine().findAllWithTag(musicTag);
    // Fewer than two tagged objects means there is no rival, so this one stays.
    if (music.size() < 2)
        return;
    for (engine::GameObject* object : music) {
        auto* other = object->getComponent<ZIRGlobalMusic>();
        if (other && other->instanceTime <= 0) {
            engine().destroy(gameObject());
            return;
        }
    }
}

void ZIRGlobalMusic::start() {
    // A copy that awake marked for destruction may still get here and must not be made persistent.
    if (!gameObject().destroyRequested())
        engine().dontDestroyOnLoad(gameObject());
}

// --- Real-time screen animation -----------------------------------------------------------------

ZIRAnimateUI::ZIRAnimateUI() {
    operation("PlayAnimation", [this] { PlayAnimation(); });
}

float ZIRAnimateUI::clock() const {
    return static_cast<float>(engine().time().realtimeSinceStartup());
}

void ZIRAnimateUI::awake() {
    previousTime = currentTime = clock();
    animationObject = gameObject().getComponent<engine::Animation>();
}

void ZIRAnimateUI::onEnable() {
    if (playOnEnabled)
        PlayAnimation();
}

void ZIRAnimateUI::PlayAnimation() {
    if (introAnimation.empty())
        return;
    animationTime = 0;
    isAnimating = true;
    // Without this reset the first frame would add all the time since the clock was last read.
    previousTime = currentTime = clock();
    if (animationObject)
        animationObject->play(zigzag::defaultClip(*animationObject));
}

void ZIRAnimateUI::lateUpdate() {
    if (introAnimation.empty() || !isAnimating || !animationObject)
        return;
    float now = clock();
    deltaTime = now - previousTime;
    previousTime = currentTime = now;
    // Samples before advancing, so playback begins at time 0. With a 1 s length and 0.4 s frames
    // it samples 0, 0.4 and 0.8; the time then reaches 1.2 and the pose is set once more at
    // exactly 1.
    animationObject->sample(introAnimation, animationTime);
    animationTime += deltaTime;
    const engine::AnimationClip* defaultClip = animationObject->clip(zigzag::defaultClip(*animationObject));
    // A missing default clip counts as length 0, which ends playback on the first frame.
    auto length = static_cast<float>(defaultClip ? defaultClip->length : 0);
    if (animationTime >= length) {
        animationObject->sample(introAnimation, length);
        animationObject->stop(); // it holds the last frame instead of its own frozen time
        isAnimating = false;
    }
}

// --- Default focus ------------------------------------------------------------------------------

void ZIRSelectButton::onEnable() {
    if (selectedButton)
        engine().ui().setSelected(selectedButton.get());
}

// --- Scenery switcher ---------------------------------------------------------------------------

void ZIRSwitchObjects::start() {
    switchIndex = engine().prefs().getInt(prefsKey, switchIndex);
    for (std::size_t i = 0; i < switchObjects.size(); ++i)
        zigzag::setActive(switchObjects[i], static_cast<int>(i) == switchIndex);
    int count = static_cast<int>(switchObjects.size());
    // With three objects, a stored 2 shows the last one and saves 0 for the next visit. The signed
    // count matters for an empty list: count - 1 is -1, so the index becomes 0.
    switchIndex = switchIndex < count - 1 ? switchIndex + 1 : 0;
    engine().prefs().setInt(prefsKey, switchIndex);
}

// --- Start prompt -------------------------------------------------------------------------------

void ZIRTextByPlatform::start() {
    auto* label = gameObject().getComponent<engine::Text>();
    if (!label)
        return;
    switch (engine().device().platform()) {
    case engine::PlatformKind::Desktop:
        // A desktop machine with a touch screen gets the tap wording.
        label->text = engine().device().touchScreen() ? mobileText : computerText;
        break;
    case engine::PlatformKind::Android:
    case engine::PlatformKind::IPhonePlayer:
        label->text = mobileText;
        break;
    case engine::PlatformKind::WebGL:
        // The label keeps the text it already has.
        break;
    }
}
