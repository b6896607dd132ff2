#pragma once
// Dates, the level generator and the daily level. The generator lays a route first and places
// the bay, the cars, cones and walls around it, so every level it makes has its way in; the
// daily level is one generated from the date with the engine's own random mapping, so every
// build makes the same level on the same day.

#include "levels/Level.h"

#include <cstdint>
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

/// The day's level: a bay in a car park among parked cars, cones and walls, harder through the
/// week (Monday easiest). A seed whose level fails `routeClear` is never offered: the next one
/// is tried. The level table proves the days in the real physics (README).
Level dailyLevel(Date d);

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
