#pragma once
// One to three stars for how well the car was parked: how centred across the bay and how
// straight it stood when it reached the finish, and how few hits the run took. The best rating
// of each car-parking level is kept under a key of our own ("best_stars_level<N>").

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

namespace aids {

struct ParkedPose {
    float offCentre = 0; ///< metres from the bay's middle line, sideways
    float skew = 0;      ///< degrees between the car and the bay (nose or tail first)
    int hits = 0;
};

/// Stars for a pose, from a table of limits: each limit missed costs one star, never below one.
int starsFor(const ParkedPose& pose);
/// The pose of a car at `position` heading `forward` in a bay at `bayCentre` heading `bayForward`.
ParkedPose poseInBay(engine::Vec3 position, engine::Vec3 forward, engine::Vec3 bayCentre,
                     engine::Vec3 bayForward, int hits);
std::string bestStarsKey(int level);
/// "★★☆", with the empty stars drawn as outlines, so the count reads without colour.
std::string starText(int stars);

/// Watches the car-parking run: the car's pose each frame while it drives; when the run ends
/// with the car in the finish bay, rates that pose and writes the rating (and the level's best)
/// on the completion panel. A failed run is not rated.
class ParkingRating : public engine::Component {
public:
    engine::Ref<engine::Text> stars, detail;
    int rated() const { return rated_; }
    void update() override;

private:
    void rate(const ParkedPose& measured);
    engine::Vec3 lastPosition_, lastForward_;
    bool seen_ = false;
    int rated_ = 0;
};

} // namespace aids
