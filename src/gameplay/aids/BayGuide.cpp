#include "gameplay/aids/BayGuide.h"

#include "gameplay/CarSelection.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace aids {

namespace {
// Inside this margin the bay counts as in view; the arrow keeps as far from the edges.
constexpr float kMargin = 0.06f;
constexpr float kBandX = 0.5f - 0.09f, kBandY = 0.5f - 0.16f;
// How often a level without a finish is searched again, in frames.
constexpr int kSearchInterval = 30;
} // namespace

EdgeSpot edgeSpot(engine::Vec3 v) {
    const bool inFront = v.z > 0;
    if (inFront && v.x > kMargin && v.x < 1 - kMargin && v.y > kMargin && v.y < 1 - kMargin)
        return {};
    // Behind the camera the point's side still holds (the projection divides by the distance,
    // not by its sign); it is shown at the bottom edge, "turn round".
    const float dx = v.x - 0.5f, dy = inFront ? v.y - 0.5f : -1.0f;
    const float reach = std::max(std::abs(dx) / kBandX, std::abs(dy) / kBandY);
    EdgeSpot s;
    s.offScreen = true;
    s.at = {0.5f + dx / reach, 0.5f + dy / reach};
    if (std::abs(dx) / kBandX >= std::abs(dy) / kBandY)
        s.glyph = dx > 0 ? "\u2192" : "\u2190";
    else
        s.glyph = dy > 0 ? "\u2191" : "\u2193";
    return s;
}

engine::GameObject* BayGuide::target() {
    if (target_ && target_->activeInHierarchy())
        return target_.get();
    if (--framesToSearch_ > 0)
        return nullptr;
    framesToSearch_ = kSearchInterval;
    engine::GameObject* found = engine().findWithTag("finish");
    target_ = found ? found->ref() : engine::Ref<engine::GameObject>{};
    return found;
}

void BayGuide::lateUpdate() {
    if (!arrow)
        return;
    if (!isOn(engine(), Aid::BayGuide) || !playerDriving(engine())) {
        arrow->setActive(false);
        return;
    }
    engine::GameObject* bay = target();
    engine::Camera* camera = engine::Camera::current(engine());
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    engine::GameObject* driving = game ? game->VehicleCam.get() : nullptr;
    const bool drivingView = camera && ((driving && &camera->gameObject() == driving) ||
                                        (alsoFrom && &camera->gameObject() == alsoFrom.get()));
    EdgeSpot spot;
    if (bay && drivingView) {
        const float aspect = engine().device().portrait() ? 9.0f / 16.0f : 16.0f / 9.0f;
        spot = edgeSpot(camera->viewportPoint(bay->transform().position(), aspect));
    }
    arrow->setActive(spot.offScreen);
    if (!spot.offScreen)
        return;
    if (auto* rect = arrow->getComponent<engine::UiRect>())
        rect->anchorMin = rect->anchorMax = spot.at;
    if (caption) {
        engine::GameObject* car = CarSelection::activePlayer(engine());
        const engine::Vec3 from = car ? car->transform().position() : camera->transform().position();
        const engine::Vec3 d = bay->transform().position() - from;
        const int metres = static_cast<int>(std::lround(std::sqrt(d.x * d.x + d.z * d.z)));
        caption->text = std::string(spot.glyph) + " BAY " + std::to_string(metres) + " m";
    }
}

} // namespace aids
