#pragma once
// Dates, the level generator and the daily level. The generator lays a route first and places
// the bay, the cars, cones and walls around it, so every level it makes has its way in; the
// daily level is one generated from the date with the engine's own random mapping, so every
// build makes the same level on the same day.

#include "levels/Level.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace levels {

struct Date {
    int year = 1970, month = 1, day = 1;
};
std::optional<Date> parseDate(std::string_view text);
std::string dateText(Date d);
/// Days since 1970-01-01.
std::int64_t dayNumber(Date d);
Date dateOfDay(std::int64_t days);
/// 0 for Monday to 6 for Sunday.
int weekday(Date d);
/// Today in UTC, so every player has the same day's level at the same moment.
Date today();

/// What the generator can make: one kind of level per world.
enum class Theme { CarPark, Street, Angles, Garage, Harbour };
/// A level of `theme`, `difficulty` 0 (open, forward) to 11 (tight, with reverse legs), varied
/// by `seed`.
Level generate(Theme theme, int difficulty, std::uint64_t seed);

/// Seeds a day tries, in order, before it falls back to a level of the catalogue.
inline constexpr int kDailyTries = 8;

/// The day's level made from its `attempt`th seed (0 first, each a new layout): a bay in a car
/// park among parked cars, cones and walls, harder through the week (Monday easiest), the same
/// in every build.
Level dailyCandidate(Date d, int attempt);

/// A proof under way that the autopilot parks in a level without a hit in the real physics. The
/// game's drives the vehicle in a world of its own (app/LevelProof.h); levels sit below the
/// physics' users, so it is handed in, and tests hand in their own.
class ProofRun {
public:
    virtual ~ProofRun() = default;
    /// Drives up to `frames` more simulated frames; the verdict (parked) once it is in.
    virtual std::optional<bool> advance(int frames) = 0;
    /// Frames driven so far.
    virtual int frames() const = 0;
};
using StartProof = std::function<std::unique_ptr<ProofRun>(const Level&)>;

/// The search for a day's level, a slice at a time: the attempts in order, each that keeps
/// clear of everything on its route (`routeClear`, cheap) proven in turn, until one parks. An
/// attempt that fails is never offered. The same date gives the same answer on every device.
class DailySearch {
public:
    DailySearch(Date d, StartProof start) : date_(d), start_(std::move(start)) {}
    /// Drives up to `frames` more frames of proof; then the attempt proven, or kDailyTries when
    /// none of them is; nothing while still proving.
    std::optional<int> step(int frames);
    Date date() const { return date_; }
    /// Frames driven in every attempt so far.
    int framesDriven() const { return driven_ + (run_ ? run_->frames() : 0); }

private:
    Date date_;
    StartProof start_;
    int attempt_ = 0;
    int driven_ = 0;
    std::unique_ptr<ProofRun> run_;
};

/// Whether the level's vehicle following the route keeps `clearance` metres from everything solid
/// on every leg but the last, which ends in the bay.
bool routeClear(const Level& level, float clearance = 0.3f);

/// How hard a level is: the room the level's vehicle parked in the middle of the bay has to the nearest thing
/// that costs a hit (walls and kerbs are free), metres, the turning its route takes, degrees,
/// and its reverse legs.
struct Difficulty {
    float room = 0;
    float turning = 0;
    int reverses = 0;
};
Difficulty measure(const Level& level);

} // namespace levels
