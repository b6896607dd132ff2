/*
 * Rates a parking run once, from the last pose seen while it was still being driven. update
 * records the pose each frame until the run is over, then poseInBay measures it against the
 * level's bay and rate rounds it, counts the stars, stores the best and fills in the texts. The
 * stars setting hides the texts only; the best is stored either way.
 */
#include "gameplay/aids/ParkingRating.h"

#include "core/CurrentSelection.h"
#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace aids {

namespace {
struct Limit {
    float offCentre, skew;
    int hits;
};
// Within every limit: three stars; each one missed costs a star.
constexpr Limit kThreeStars{0.6f, 8, 0};
constexpr int kHitsAtStart = 5;
} // namespace

// The limits themselves still pass: 0.6 m, 8 degrees and 0 hits give three stars. With 0.65 m, 3
// degrees and 1 hit two limits are missed, which leaves one star; missing all three would give 0
// and is raised to 1.
int starsFor(const ParkedPose& p) {
    const int missed =
        (p.offCentre > kThreeStars.offCentre) + (p.skew > kThreeStars.skew) + (p.hits > kThreeStars.hits);
    return std::max(1, 3 - missed);
}

ParkedPose poseInBay(engine::Vec3 position, engine::Vec3 forward, engine::Vec3 bayCentre,
                     engine::Vec3 bayForward, int hits) {
    const float bx = bayForward.x, bz = bayForward.z;
    const float bl = std::hypot(bx, bz), fl = std::hypot(forward.x, forward.z);
    ParkedPose p;
    p.hits = hits;
    if (bl < 1e-6f || fl < 1e-6f)
        return p;
    const float dx = position.x - bayCentre.x, dz = position.z - bayCentre.z;
    // The cross product on the ground plane, over the bay heading's length, is the distance from
    // the bay's middle line. With the bay heading along z, a car at dx 0.5, dz 2 is 0.5 off; how
    // deep it stands does not count.
    p.offCentre = std::abs(dx * bz - dz * bx) / bl;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp((forward.x * bx + forward.z * bz) / (bl * fl), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::kRadToDeg;
    // Either end first is fine: 175 degrees off counts as 5, so skew stays within 0 to 90.
    p.skew = std::min(angle, 180 - angle);
    return p;
}

std::string bestStarsKey(int level) {
    return "best_stars_level" + std::to_string(level);
}

std::string starText(int stars) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += i < stars ? "\u2605" : "\u2606";
    return s;
}

void ParkingRating::update() {
    // starsFor gives at least 1, so a nonzero rated_ means this run has been rated.
    if (rated_ || core::selection(engine()).modeno != 2)
        return;
    engine::GameObject* car = CarSelection::activePlayer(engine());
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    if (!car || !game)
        return;
    // The pose while driving (a pause holds it where it is); once parked, the finish moves the
    // car onto the bay, so the last pose before that is the one rated. A fail rates nothing.
    if (!game->runOver()) {
        lastPosition_ = car->transform().position();
        lastForward_ = car->transform().forward();
        seen_ = true;
        return;
    }
    const int level = core::selection(engine()).levelNo;
    // Levels count from 1 and the bays from 0. Without seen_, a run already over at the first look
    // would be rated from an unset pose.
    if (!game->parked() || !seen_ || level < 1 || level > static_cast<int>(game->FinishPositions.size()))
        return;
    engine::GameObject* bay = game->FinishPositions[static_cast<std::size_t>(level - 1)].get();
    if (!bay)
        return;
    rate(poseInBay(lastPosition_, lastForward_, bay->transform().position(), bay->transform().forward(),
                   kHitsAtStart - ClashCounting::clashvalue(engine())));
}

void ParkingRating::rate(const ParkedPose& measured) {
    // Rated as shown: 0.65 m reads "0.65 m", never a "0.6 m" that would have kept the star.
    ParkedPose pose = measured;
    pose.offCentre = std::round(pose.offCentre * 100) / 100;
    pose.skew = std::round(pose.skew * 10) / 10;
    rated_ = starsFor(pose);
    const std::string key = bestStarsKey(core::selection(engine()).levelNo);
    // The new rating takes part in the maximum, so the best shown is never below it.
    const int best = std::max(rated_, engine().prefs().getInt(key, 0));
    engine().prefs().setInt(key, best);
    const bool show = isOn(engine(), Aid::Stars);
    if (stars) {
        stars->gameObject().setActive(show);
        stars->text = starText(rated_) + "   best " + starText(best);
    }
    if (detail) {
        detail->gameObject().setActive(show);
        char line[96];
        std::snprintf(line, sizeof line, "%.2f m off centre, %.1f\u00b0 off straight, %d %s",
                      static_cast<double>(pose.offCentre), static_cast<double>(pose.skew), pose.hits,
                      pose.hits == 1 ? "hit" : "hits");
        detail->text = line;
    }
}

} // namespace aids
