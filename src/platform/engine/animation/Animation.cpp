/*
 * Plays named clips by posing the object's own transform between keyframes. play() applies the
 * pose at time 0, update() advances the clock and wraps or ends the clip, and sample() poses
 * without touching that state. playing_ points into clips, so the list must not change while one
 * plays.
 */
#include "platform/engine/animation/Animation.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace engine {

const AnimationClip* Animation::clip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool Animation::play(std::string_view name) {
    const AnimationClip* c = clip(name);
    if (!c)
        return false;
    playing_ = c;
    current_ = c->name;
    time_ = 0;
    apply(*c, 0);
    return true;
}

void Animation::stop() {
    playing_ = nullptr;
}

void Animation::sample(std::string_view name, double time) {
    if (const AnimationClip* c = clip(name))
        apply(*c, time);
}

void Animation::onEnable() {
    if (!playOnEnable.empty())
        play(playOnEnable);
}

void Animation::update() {
    if (!playing_)
        return;
    const Time& t = engine().time();
    time_ += unscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
    const AnimationClip* c = playing_;
    if (time_ >= c->length) {
        if (c->loop) {
            // Keeps the overshoot: at 1.25 in a clip of length 1, play goes on from 0.25. A zero
            // length would make fmod return NaN.
            time_ = c->length > 0 ? std::fmod(time_, c->length) : 0;
        } else {
            time_ = c->length;
            // Cleared before the bindings run, so that one of them can start another clip.
            playing_ = nullptr;
            apply(*c, time_);
            runBindings(engine(), c->onEnd);
            return;
        }
    }
    apply(*c, time_);
}

void Animation::apply(const AnimationClip& c, double time) {
    if (c.keys.empty())
        return;
    const Keyframe* a = &c.keys.front();
    const Keyframe* b = a;
    // Needs keys in ascending time. For keys at 0, 1 and 2 and time 1.5, a is 1, b is 2 and f is
    // 0.5; outside the keys both are the nearest end.
    for (auto& k : c.keys) {
        if (k.time <= time)
            a = &k;
        if (k.time >= time) {
            b = &k;
            break;
        }
        b = &k;
    }
    float f = b->time > a->time ? static_cast<float>((time - a->time) / (b->time - a->time)) : 1.0f;
    Transform& tr = transform();
    if (a->localPosition && b->localPosition)
        tr.setLocalPosition(Vec3::lerp(*a->localPosition, *b->localPosition, f));
    if (a->localEulerAngles && b->localEulerAngles)
        tr.setLocalEulerAngles(Vec3::lerp(*a->localEulerAngles, *b->localEulerAngles, f));
    if (a->localScale && b->localScale)
        tr.setLocalScale(Vec3::lerp(*a->localScale, *b->localScale, f));
}

} // namespace engine
