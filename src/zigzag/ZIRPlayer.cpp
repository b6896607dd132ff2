/*
 * Drives a vehicle forward each frame while easing its heading towards a target angle, until it
 * dies or wins. The constructor registers the handlers by name, so other objects can reach them
 * through messages. SetTurn records the target, and update does the turning and moving. Die
 * notifies the controller before requesting destruction, while Victory sets a flag that halts
 * update.
 */
#include "zigzag/ZIRPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

ZIRPlayer::ZIRPlayer() {
    operation<float>("SetTurn", [this](float d) { SetTurn(d); });
    operation<int>("Die", [this](int t) { Die(t); });
    operation("Victory", [this] { Victory(); });
}

// Wraps the difference into one full turn, then takes the shorter way: 350 to 90 gives -260,
// wrapped to 100, while 0 to 270 gives -90.
float ZIRPlayer::turnDelta(float current, float target) {
    float r = target - current;
    r -= 360.0f * std::floor(r / 360.0f);
    // Rounding can turn a tiny negative difference into exactly 360, which the next line maps to
    // 0.
    r = std::clamp(r, 0.0f, 360.0f);
    return r > 180 ? r - 360 : r;
}

void ZIRPlayer::start() {
    thisTransform = gameObject().ref();
    if (engine::GameObject* controller = engine().findWithTag("GameController"))
        gameController = controller->ref();
    if (engine::GameObject* source = engine().findWithTag(soundSourceTag))
        soundSource = source->ref();
}

void ZIRPlayer::update() {
    const engine::Time& time = engine().time();
    if (time.timeScale() <= 0 || isVictorious)
        return;
    engine::Transform& t = transform();
    engine::Vec3 angles = t.eulerAngles();
    float delta = turnDelta(angles.y, turnDirection);
    auto dt = static_cast<float>(time.deltaTime());
    if (std::fabs(delta) > 5) {
        // The share is capped at 1 so that a long frame cannot overshoot: at turnSpeed 100, 0.005
        // s covers half the angle and 0.01 s all of it.
        angles.y += delta * std::clamp(turnSpeed * dt, 0.0f, 1.0f);
    } else {
        // Proportional steps shrink as the angle closes, so the last 5 degrees are snapped to land
        // exactly on the target.
        angles.y = turnDirection;
        if (turning_)
            engine().log().debug("Zig-zag: heading " + std::to_string(static_cast<int>(turnDirection)) +
                                 " reached at " + engine::groundText(t.position()));
        turning_ = false;
    }
    t.setEulerAngles(angles);
    t.translate(t.forward() * (speed * dt));
}

void ZIRPlayer::SetTurn(float direction) {
    turnDirection = direction;
    turning_ = true;
    if (!soundSource || soundTurn.empty())
        return;
    if (auto* audio = soundSource->getComponent<engine::AudioSource>()) {
        auto pick = engine().random().range(0, static_cast<int>(soundTurn.size()));
        audio->playOneShot(soundTurn[static_cast<std::size_t>(pick)]);
    }
}

void ZIRPlayer::Die(int) {
    // Two death blocks can be entered in the same frame (a corner's edge meets the next piece's);
    // the vehicle dies once, so the run is paid once.
    if (gameObject().destroyRequested())
        return;
    if (gameController)
        gameController->sendMessage("GameOver", 2);
    if (!deathEffect.empty())
        engine().instantiate(deathEffect, transform().position(), transform().rotation());
    engine().destroy(gameObject());
}

void ZIRPlayer::Victory() {
    // Set before the animation check, so the vehicle stops even when no clip is named.
    isVictorious = true;
    if (animationVictory.empty())
        return;
    if (auto* animation = gameObject().getComponent<engine::Animation>())
        animation->play(animationVictory);
}

void ZIRLockRotation::start() {
    thisTransform = gameObject().ref();
    initialRotation = transform().rotation();
}

void ZIRLockRotation::lateUpdate() {
    transform().setRotation(initialRotation);
}
