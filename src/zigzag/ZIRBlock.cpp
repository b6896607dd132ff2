/*
 * Runs the behaviours of blocks and road pieces: reacting to a touch, removing objects by age or
 * distance, randomising their look and playing sounds. A touch is passed on as named messages to
 * tagged objects, then plays the animation, then may remove the block, so a block knows its
 * receivers only by tag and operation name. The classes hold no common state and can be combined
 * freely on an object.
 */
#include "zigzag/ZIRBlock.h"

#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "zigzag/ZigZagUtil.h"

void ZIRBlock::start() {
    // Decided once: a block that starts with a count of 0 stays however often it is touched, and
    // raising the count later does not make it removable.
    isRemovable = removeAfterTouches > 0;
}

void ZIRBlock::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(touchTargetTag))
        return;
    for (const TouchFunction& f : touchFunctions) {
        if (f.targetTag.empty() || f.functionName.empty())
            continue;
        // A tag that no object carries is passed over silently. The error is logged only when the
        // target exists but none of its components takes the operation.
        if (engine::GameObject* target = engine().findWithTag(f.targetTag))
            if (target->sendMessage(f.functionName, f.functionParameter) == 0)
                engine().log().error("no component of \"" + target->name() + "\" takes \"" + f.functionName +
                                     "\"");
    }
    if (auto* animation = gameObject().getComponent<engine::Animation>();
        animation && !hitAnimation.empty()) {
        // Stopping first lets a new touch replay the clip from its beginning while the last one is
        // still running.
        animation->stop();
        animation->play(hitAnimation);
    }
    if (isRemovable) {
        // With a count of 2 the first touch leaves 1 and the block stays; the second leaves 0 and
        // removes it.
        --removeAfterTouches;
        if (removeAfterTouches <= 0) {
            if (!deathEffect.empty())
                engine().instantiate(deathEffect, transform().position(), engine::Quat::identity());
            engine().destroy(gameObject());
        }
    }
    // The source belongs to the tagged object, so the sound does not depend on the block that may
    // just have been removed.
    zigzag::playOneShotOnTag(engine(), soundSourceTag, soundHit);
}

void ZIRRemoveAfterTime::update() {
    removeAfter -= static_cast<float>(engine().time().deltaTime());
    if (removeAfter <= 0)
        engine().destroy(gameObject());
}

void ZIRRemoveAfterDistance::start() {
    thisTransform = gameObject().ref();
    if (engine::GameObject* camera = engine().findWithTag("MainCamera"))
        cameraObject = camera->ref();
}

void ZIRRemoveAfterDistance::update() {
    // Only x counts: with a distance of 10 and the camera at x = 50, the object goes once its x is
    // below 40. Without a camera it is never removed here.
    if (cameraObject && transform().position().x < cameraObject->transform().position().x - distance)
        engine().destroy(gameObject());
}

void ZIRRandomizeTransform::start() {
    engine::Random& random = engine().random();
    auto draw = [&](engine::Vec2 range) { return random.range(range.x, range.y); };
    // Drawn in separate steps so that the random numbers are used in a fixed order, which plain
    // function arguments would not guarantee.
    float rx = draw(rotationRangeX), ry = draw(rotationRangeY), rz = draw(rotationRangeZ);
    transform().setLocalEulerAngles({rx, ry, rz});
    if (uniformScale)
        scaleRangeY = scaleRangeZ = scaleRangeX;
    float sx = draw(scaleRangeX), sy = draw(scaleRangeY), sz = draw(scaleRangeZ);
    transform().setLocalScale({sx, sy, sz});
    if (colorList.empty())
        return;
    // Relies on the integer range leaving out its upper bound: three colours give index 0, 1 or 2.
    // One colour is drawn for the whole object and given to all its renderers.
    const engine::Color& color =
        colorList[static_cast<std::size_t>(random.range(0, static_cast<int>(colorList.size())))];
    for (auto* renderer : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        renderer->material.color = color;
}

ZIRPlaySound::ZIRPlaySound() {
    operation<engine::CallArg>("PlaySound", [this](const engine::CallArg& arg) {
        if (arg.empty())
            PlaySound();
        else
            PlaySound(arg.asInt());
    });
}

void ZIRPlaySound::start() {
    if (playOnStart)
        PlaySound();
}

void ZIRPlaySound::PlaySound() {
    if (audioSourceTag.empty() || audioList.empty())
        return;
    auto pick = engine().random().range(0, static_cast<int>(audioList.size()));
    zigzag::playOneShotOnTag(engine(), audioSourceTag, audioList[static_cast<std::size_t>(pick)]);
}

void ZIRPlaySound::PlaySound(int soundIndex) {
    if (audioSourceTag.empty() || audioList.empty())
        return;
    // An index outside the list plays nothing; with three clips, 0 to 2 are valid.
    if (soundIndex < 0 || soundIndex >= static_cast<int>(audioList.size()))
        return;
    zigzag::playOneShotOnTag(engine(), audioSourceTag, audioList[static_cast<std::size_t>(soundIndex)]);
}

void ZIRPlaySound::PlaySound(const std::string& sound) {
    zigzag::playOneShotOnTag(engine(), audioSourceTag, sound);
}
