#pragma once
// Every hit is felt, not only counted: a tag by the spot on screen naming what was struck, a
// sound by its kind, a short red flash and camera shake (these two can be switched off), and
// the hits-left counter that grows and shows "-1" whenever the counter drops. Shape, words and
// sound carry it, so no one depends on the colour. It only watches: the rules count the hits.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"

#include <optional>
#include <string>

namespace aids {

enum class HitKind { Cone, Car, Barrier, Wall, Walker };

struct HitKindInfo {
    const char* caption;
    const char* clip;
};
const HitKindInfo& info(HitKind kind);
/// What the vehicle struck, from the struck object's tag and make-up; none for what is no hit
/// at all (triggers of the rules, the ground).
std::optional<HitKind> hitKindOf(const engine::GameObject& struck, bool trigger);

class HitFeedback : public engine::Component {
public:
    engine::Ref<engine::GameObject> tag, flash, counter, minusOne;
    engine::Ref<engine::Text> tagText;
    engine::Ref<engine::AudioSource> sound;

    /// A contact of the player's vehicle with `struck` at `point`.
    void report(HitKind kind, engine::Vec3 point);

    void update() override;
    void lateUpdate() override;

private:
    void placeTag(engine::Vec3 point);
    double tagLeft_ = 0, flashLeft_ = 0, shakeLeft_ = 0, pulseLeft_ = 0;
    engine::Vec3 tagPoint_, shakeApplied_;
    engine::Vec2 counterSize_;
    int lastHits_ = -1;
};

class FailDebrief;

/// On each player vehicle: hands its contacts to the HUD's feedback and the fail debrief.
class HitReporter : public engine::Component {
public:
    engine::Ref<HitFeedback> feedback;
    engine::Ref<FailDebrief> debrief;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace aids
