#include "zigzag/ZigZagBot.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Widgets.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

bool active(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

ZIRGameController* ZigZagBot::controller() {
    if (!controller_)
        if (engine::GameObject* o = engine().findWithTag("GameController"))
            if (auto* c = o->getComponent<ZIRGameController>())
                controller_ = c->ref();
    return static_cast<ZIRGameController*>(controller_.get());
}

bool ZigZagBot::findNextCorner(const ZIRGameController& c) {
    // The road only grows towards +x and +z, so corners come in order of x + z.
    float after = previous_.number > 0 ? previous_.position.x + previous_.position.z
                                       : -std::numeric_limits<float>::infinity();
    engine::GameObject* best = nullptr;
    float bestSum = std::numeric_limits<float>::infinity();
    for (auto& root : engine().activeScene().roots()) {
        // Copies are named after the template the controller copies.
        if (root->name() != c.roadTurn || root->destroyRequested())
            continue;
        engine::Vec3 p = root->transform().position();
        float sum = p.x + p.z;
        if (sum > after + 0.5f && sum < bestSum) {
            best = root.get();
            bestSum = sum;
        }
    }
    if (!best)
        return false;
    next_ = {best->ref(), best->transform().position(), previous_.number + 1};
    return true;
}

void ZigZagBot::update() {
    ZIRGameController* c = controller();
    if (!c)
        return;
    if (c->isGameOver) {
        runOver(*c);
        return;
    }
    if (active(c->TapScreen)) {
        c->gameObject().sendMessage("Clicked");
        return;
    }
    engine::GameObject* vehicle = c->player();
    if (!vehicle) {
        vehicleGone(*c);
        return;
    }
    engine::Vec3 position = vehicle->transform().position();
    // The distance of one more frame: a tap now turns the vehicle where it stands, the next
    // frame would already be past the centre.
    float step = engine::Vec3::distance(position, lastPosition_);
    lastPosition_ = position;
    bool instructionUp = active(c->TurnCanvas);
    if (measuring_)
        learnFromTurn(position, vehicle->transform().eulerAngles().y, c->turnDirection, step);
    if (missed_ || (!next_.object && !findNextCorner(*c))) {
        if (instructionUp)
            c->gameObject().sendMessage("Unpause");
        return;
    }
    bool alongZ = c->turnDirection == 0;
    float remaining = alongZ ? next_.position.z - position.z : next_.position.x - position.x;
    if (remaining <= step + lag_) {
        tap(*c, instructionUp);
    } else if (instructionUp) {
        c->gameObject().sendMessage("Unpause");
    }
}

void ZigZagBot::tap(ZIRGameController& c, bool instructionUp) {
    int number = next_.number;
    std::ostringstream line;
    if (number == missCorner) {
        missed_ = true;
        line << "Zig-zag bot: leaving corner " << number << " untapped";
    } else {
        engine().input().pressButton(c.turnButton);
        ++cornersTaken_;
        measuring_ = true;
        measureAlongZ_ = c.turnDirection == 0;
        measureFrom_ = measureAlongZ_ ? next_.position.z : next_.position.x;
        line << "Zig-zag bot: corner " << number << ", score " << c.score << ", speed " << c.gameSpeed;
    }
    engine().log().info(line.str());
    if (instructionUp)
        c.gameObject().sendMessage("Unpause");
    previous_ = next_;
    next_ = {};
}

void ZigZagBot::learnFromTurn(engine::Vec3 position, float heading, float target, float step) {
    if (std::fabs(ZIRPlayer::turnDelta(heading, target)) > 0.01f)
        return;
    // Driving on past the centre while the turn takes hold leaves the vehicle off the centre
    // line. Taps land up to one frame early, half a frame on average: the rest is turning lag,
    // learned slowly so that one frame's jitter does not throw it off.
    float error = (measureAlongZ_ ? position.z : position.x) - measureFrom_;
    lag_ = std::clamp(lag_ + 0.3f * (error + step / 2), 0.0f, 1.5f);
    measuring_ = false;
}

void ZigZagBot::vehicleGone(ZIRGameController& c) {
    if (deathReported_)
        return;
    deathReported_ = true;
    // The vehicle was on the corner it last passed or on the one it was heading for.
    const Corner* at = &next_;
    if (previous_.number > 0 &&
        (next_.number == 0 || engine::Vec3::distance(previous_.position, lastPosition_) <
                                  engine::Vec3::distance(next_.position, lastPosition_)))
        at = &previous_;
    diedAtCorner_ = at->number;
    engine().log().info("Zig-zag bot: the vehicle died at corner " + std::to_string(diedAtCorner_) +
                        ", score " + std::to_string(c.score));
}

void ZigZagBot::runOver(ZIRGameController& c) {
    if (!leaveWhenOver && !quitWhenOver)
        return;
    double now = engine().time().unscaledTime();
    if (overSince_ < 0) {
        overSince_ = now;
        return;
    }
    if (now - overSince_ < 2)
        return;
    if (quitWhenOver) {
        engine().device().quit();
        return;
    }
    leaveWhenOver = false;
    for (const auto* screen : {&c.gameOverCanvas, &c.victoryCanvas})
        if (active(*screen))
            if (engine::GameObject* home = (*screen)->find("Base/HomeButton"))
                if (auto* button = home->getComponent<engine::Button>())
                    button->press();
}
