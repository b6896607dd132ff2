/*
 * Turns a vehicle's physics contacts into cues on the HUD and the camera. HitReporter sorts a
 * contact into a HitKind, tells the debrief first, then calls HitFeedback::report, which sets the
 * tag, plays the sound and starts timers. lateUpdate runs those timers down on unscaled time and
 * draws from them, while update takes the camera shake off again, so the two must stay a pair. The
 * counter's pulse does not come from report: it follows the value of ClashCounting.
 */
#include "gameplay/aids/HitFeedback.h"

#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/VehicleLink.h"
#include "gameplay/aids/FailDebrief.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace aids {

namespace {
// Indexed by the enum's value, so the rows must keep the order of HitKind.
constexpr std::array<HitKindInfo, 5> kKinds = {{
    {"CONE", "hit_cone"},
    {"CAR", "hit_car"},
    {"BARRIER", "hit_wall"},
    {"WALL", "hit_wall"},
    {"WALKER", "hit_walker"},
}};
constexpr double kTagSeconds = 1.2, kFlashSeconds = 0.25, kShakeSeconds = 0.3, kPulseSeconds = 0.6;
constexpr float kShakeMetres = 0.12f, kFlashAlpha = 0.35f, kPulseGrowth = 0.4f, kPulseWidening = 0.05f;
} // namespace

const HitKindInfo& info(HitKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// Of triggers, only those tagged "male" are hits. For solid contacts the parts are looked at
// before the tag decides, so an "Obstacle" with a cabin is a Car; with neither cabin nor torso,
// "Obstacle" gives Barrier and "Untagged" gives Wall.
std::optional<HitKind> hitKindOf(const engine::GameObject& struck, bool trigger) {
    const std::string& tag = struck.tag();
    if (trigger)
        return tag == "male" ? std::optional(HitKind::Walker) : std::nullopt;
    if (tag == "onetouch")
        return HitKind::Cone;
    if (tag != "Obstacle" && tag != "Untagged")
        return std::nullopt;
    // Parked and passing cars have a cabin (a parked car's on its model), walkers a torso.
    if (struck.find("Cabin") || struck.find("Model/Cabin"))
        return HitKind::Car;
    if (struck.find("Torso"))
        return HitKind::Walker;
    return tag == "Obstacle" ? HitKind::Barrier : HitKind::Wall;
}

void HitFeedback::report(HitKind kind, engine::Vec3 point) {
    if (tagText) {
        tagText->text = info(kind).caption;
        tagLeft_ = kTagSeconds;
        tagPoint_ = point;
    }
    if (sound)
        sound->playOneShot(info(kind).clip);
    // A wall gets the tag and the sound but no flash or shake. A further hit sets the timers back
    // to full instead of adding to them.
    if (kind != HitKind::Wall && isOn(engine(), Aid::HitShake)) {
        flashLeft_ = kFlashSeconds;
        shakeLeft_ = kShakeSeconds;
    }
}

void HitFeedback::update() {
    // Take last frame's shake off before anything moves the camera again.
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    engine::GameObject* cam = game ? game->VehicleCam.get() : nullptr;
    // Subtracts exactly what lateUpdate added and zeroes it, so it comes off once; otherwise the
    // offsets would add up and the camera would drift.
    if (cam && (shakeApplied_.x != 0 || shakeApplied_.y != 0)) {
        cam->transform().setLocalPosition(cam->transform().localPosition() - shakeApplied_);
        shakeApplied_ = {};
    }
}

void HitFeedback::lateUpdate() {
    const double dt = engine().time().unscaledDeltaTime();
    // The counter pulses whenever it drops, whatever caused it.
    if (counter) {
        auto* rect = counter->getComponent<engine::UiRect>();
        // lastHits_ is -1 until the first pass, which stores the resting size before any swelling
        // and starts no pulse.
        if (lastHits_ < 0 && rect)
            counterSize_ = rect->size;
        if (lastHits_ >= 0 && ClashCounting::clashvalue(engine()) < lastHits_)
            pulseLeft_ = kPulseSeconds;
        lastHits_ = ClashCounting::clashvalue(engine());
        pulseLeft_ = std::max(0.0, pulseLeft_ - dt);
        // Half a sine wave: swell is 0 at both ends and 1 with 0.3 s left, when the height is 1.4
        // times and the width 1.05 times the stored size. Scaling from the stored size keeps the
        // growth from compounding.
        if (rect) {
            // It swells mostly upwards and downwards, so it stays clear of the banner beside it.
            const float swell = static_cast<float>(std::sin(3.14159 * pulseLeft_ / kPulseSeconds));
            rect->size = {counterSize_.x * (1 + kPulseWidening * swell),
                          counterSize_.y * (1 + kPulseGrowth * swell)};
        }
        if (minusOne)
            minusOne->setActive(pulseLeft_ > 0);
    }
    tagLeft_ = std::max(0.0, tagLeft_ - dt);
    if (tag) {
        tag->setActive(tagLeft_ > 0);
        if (tagLeft_ > 0)
            placeTag(tagPoint_);
    }
    flashLeft_ = std::max(0.0, flashLeft_ - dt);
    if (flash) {
        flash->setActive(flashLeft_ > 0);
        if (auto* image = flash->getComponent<engine::Image>())
            image->color.a = kFlashAlpha * static_cast<float>(flashLeft_ / kFlashSeconds);
    }
    shakeLeft_ = std::max(0.0, shakeLeft_ - dt);
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    engine::GameObject* cam = game ? game->VehicleCam.get() : nullptr;
    if (cam && shakeLeft_ > 0) {
        auto* clips = cam->getComponent<engine::Animation>();
        // A clip playing on the camera gets no shake on top, though the timer runs on. This return
        // leaves the whole method, so work needed every frame belongs above this block.
        if (clips && clips->isPlaying())
            return;
        const float fade = static_cast<float>(shakeLeft_ / kShakeSeconds) * kShakeMetres;
        const double t = engine().time().unscaledTime();
        // The axes swing at different rates, so the camera does not just slide along one line. The
        // reach shrinks with the time left: 0.06 m at 0.15 s.
        shakeApplied_ = {fade * static_cast<float>(std::sin(t * 71)),
                         fade * static_cast<float>(std::sin(t * 53)), 0};
        cam->transform().setLocalPosition(cam->transform().localPosition() + shakeApplied_);
    }
}

void HitFeedback::placeTag(engine::Vec3 point) {
    engine::Camera* camera = engine::Camera::current(engine());
    auto* rect = tag->getComponent<engine::UiRect>();
    if (!camera || !rect)
        return;
    const float aspect = engine().device().portrait() ? 9.0f / 16.0f : 16.0f / 9.0f;
    const engine::Vec3 v = camera->viewportPoint({point.x, point.y + 1.5f, point.z}, aspect);
    // A point behind the camera can still project to x and y between 0 and 1, hence the test on z.
    // A point seen at x 0.95 is drawn at 0.9, to keep the tag off the edge.
    const bool seen = v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    // Off screen the tag waits at the middle, above the car.
    const engine::Vec2 at = seen ? engine::Vec2{std::clamp(v.x, 0.1f, 0.9f), std::clamp(v.y, 0.2f, 0.75f)}
                                 : engine::Vec2{0.5f, 0.6f};
    rect->anchorMin = rect->anchorMax = at;
}

void HitReporter::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject)
        return;
    const auto kind = hitKindOf(*c.gameObject, false);
    if (!kind)
        return;
    if (debrief)
        debrief->hit(*kind);
    if (feedback)
        feedback->report(*kind, c.contacts.empty() ? c.gameObject->transform().position()
                                                   : c.contacts.front().point);
}

void HitReporter::onTriggerEnter(engine::Collider& other) {
    const auto kind = hitKindOf(other.gameObject(), true);
    if (debrief) {
        // The debrief hears of every trigger, hit or not, with the speed at that moment; the kind
        // only decides whether a hit follows.
        debrief->entered(other.gameObject(), gameplay::currentSpeed(&gameObject()));
        if (kind)
            debrief->hit(*kind);
    }
    if (feedback && kind)
        feedback->report(*kind, other.gameObject().transform().position());
}

} // namespace aids
