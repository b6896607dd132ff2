#include "gameplay/aids/FailDebrief.h"

#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/render/Stills.h"

#include <algorithm>
#include <array>

namespace aids {

namespace {
struct HitLesson {
    const char* struck;
    const char* tip;
};
constexpr std::array<HitLesson, 5> kHitLessons = {{
    {"a cone", "Slow down near cones and steer wide of them."},
    {"a car", "Leave room beside cars; the sensors beep as you come close."},
    {"road works", "Brake early and go round obstacles slowly."},
    {"a wall", "Brake early and go round obstacles slowly."},
    {"a walker", "Stop for people on the road and wait until they have passed."},
}};
// Rule triggers whose entry is a fault, and the fault's words. One tag marks several rules
// (the wrong lane, the wrong way at a turn): the zone's name says which, the first row that
// fits wins.
struct Fault {
    const char* tag;
    const char* zone; // the start of the zone's name; "" for any
    float aboveKmh;   // a fault only above this speed; negative: always
    const char* text;
};
constexpr std::array<Fault, 6> kFaults = {{
    {"RedSignal", "", -1, "ran a red light"},
    {"CheckIndicator", "WrongLane", -1, "drove in the wrong lane"},
    {"CheckIndicator", "WrongWay", -1, "went straight on where the route turns"},
    {"CheckIndicator", "", -1, "turned without the indicator"},
    {"Act", "", 15, "went too fast at the stop line"},
    {"Actslow", "", 35.9f, "drove too fast where the sign said slow down"},
}};
} // namespace

Debrief debriefFor(FailCause cause, std::optional<HitKind> lastHit, const std::vector<std::string>& faults) {
    Debrief d;
    switch (cause) {
    case FailCause::Water:
        d.what = "You drove into the water.";
        d.tip = "Keep to the road and brake well before the quay.";
        break;
    case FailCause::Drop:
        d.what = "You drove off the edge.";
        d.tip = "Stay between the barriers and take bridges slowly.";
        break;
    case FailCause::Hits: {
        const HitLesson& l = kHitLessons[static_cast<std::size_t>(lastHit.value_or(HitKind::Barrier))];
        d.what = std::string("Five hits; the last one was ") + l.struck + ".";
        d.tip = l.tip;
        break;
    }
    }
    // "On the way you ran a red light, drove in the wrong lane and went too fast at the stop line."
    for (std::size_t i = 0; i < faults.size(); ++i)
        d.alsoNoted += (i == 0 ? "On the way you " : i + 1 == faults.size() ? " and " : ", ") + faults[i];
    if (!d.alsoNoted.empty())
        d.alsoNoted += ".";
    return d;
}

// Once the run is over nothing is taken, so the result of the last attempt during the run stands.
void FailDebrief::takeStill() {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    if (!game || game->runOver())
        return;
    stillDrawn_ = engine().extension<engine::Stills>().take(
        {kFailStill, engine::Camera::current(engine()), 256, 144}, engine().time().unscaledTime());
}

void FailDebrief::hit(HitKind kind) {
    lastHit_ = kind;
    // Only a hit that may end the run is pictured: the next counted one does.
    if (!ending_ && ClashCounting::clashvalue(engine()) <= 1)
        takeStill();
}

void FailDebrief::entered(const engine::GameObject& zone, float kmh) {
    const std::string& tag = zone.tag();
    if ((tag == "WaterFlow" || tag == "CarFall") && !ending_) {
        ending_ = tag == "WaterFlow" ? FailCause::Water : FailCause::Drop;
        takeStill();
    }
    auto fault = std::find_if(kFaults.begin(), kFaults.end(), [&](const Fault& f) {
        return tag == f.tag && zone.name().rfind(f.zone, 0) == 0;
    });
    if (fault != kFaults.end() && kmh > fault->aboveKmh &&
        std::find(faults_.begin(), faults_.end(), fault->text) == faults_.end())
        faults_.push_back(fault->text);
}

void FailDebrief::update() {
    if (shown_ || !failPanel || !failPanel->activeInHierarchy())
        return;
    shown_ = true;
    // A used-up hit counter outranks a recorded water or drop. With hits left the recorded ending
    // decides, and Hits is the fallback when there is none.
    const FailCause cause =
        ClashCounting::clashvalue(engine()) <= 0 ? FailCause::Hits : ending_.value_or(FailCause::Hits);
    const Debrief d = debriefFor(cause, lastHit_, faults_);
    if (what)
        what->text = d.what;
    if (tip)
        tip->text = d.tip;
    if (alsoNoted)
        alsoNoted->text = d.alsoNoted;
    if (picture)
        picture->setActive(stillDrawn_);
}

} // namespace aids
