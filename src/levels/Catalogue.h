#pragma once
// Every car-parking level beyond the first five: the worlds they belong to (opened by stars),
// the level files of data/levels/, the day's generated level and a level played straight from
// a file. The Parts' five stay in code (scenes/gameplay/ParkingLevels.cpp).

#include "levels/Daily.h"
#include "levels/LevelFile.h"

#include "platform/engine/Engine.h"

#include <string>
#include <vector>

namespace levels {

struct World {
    const char* id;
    const char* title;
    const char* lesson;
    /// Stars of new levels needed to open it; the first opens once the five car-parking levels
    /// are done.
    int starsToOpen;
};
/// The worlds in the order the level panel pages through them.
const std::vector<World>& worlds();

struct Catalogue {
    /// World by world, each by its number.
    std::vector<Level> levels;
    /// Files that could not be read; the game plays on without them.
    std::vector<LevelError> errors;

    const Level* find(const std::string& id) const;
    std::vector<const Level*> inWorld(const std::string& world) const;
    /// The level after `id` in its world, or null.
    const Level* next(const std::string& id) const;
};

/// Reads every "*.toml" under `dir` (a world per folder is the habit, the files say their world).
Catalogue loadCatalogue(const std::string& dir);
/// Where the level files are: the source tree's data/levels on the desktop, the same path in
/// the browser's packaged files.
std::string levelDirectory();
/// The engine's catalogue, read once (its errors written to the log then).
const Catalogue& catalogue(engine::Engine& engine);

/// Ids of levels that are no file of the catalogue.
inline constexpr const char* kFilePrefix = "file:";
inline constexpr const char* kDailyPrefix = "daily:";

/// The level an id names: the catalogue's, a file's ("file:PATH", read again each time, so an
/// edit shows on the next load) or a day's ("daily:YYYY-MM-DD"). Sets `error` when there is none.
std::optional<Level> resolve(engine::Engine& engine, const std::string& id, std::string& error);

/// The level being played, set by the scene that builds it; null in the Parts' levels.
struct Current {
    std::optional<Level> level;
};
inline const Level* current(engine::Engine& engine) {
    auto& c = engine.extension<Current>();
    return c.level ? &*c.level : nullptr;
}

/// The day whose daily level is today's: the clock's (UTC) unless a run fixed it (--date).
struct DailyDate {
    std::optional<Date> fixed;
};
Date today(engine::Engine& engine);
/// Today's level's id, "daily:YYYY-MM-DD".
std::string dailyId(engine::Engine& engine);

/// The game's proof of a generated level, wired by the app (app::wireGame).
struct DailyProof {
    StartProof start;
};
/// Where the device keeps which attempt of which day was proven, with a fingerprint of the
/// levels that attempt and those before it made, so a new generator proves again.
inline constexpr const char* kDailyProvenKey = "lv.daily.proven";
/// Proves the day's level a slice of `frames` at a time (the level panel does while it shows),
/// once a day on a device: the attempt once known (kDailyTries: none passed), kept on the
/// device; nothing while still proving.
std::optional<int> prepareDaily(engine::Engine& engine, Date d, int frames);
/// The day's level as a player gets it: the first attempt `DailyProof` accepts (the proof
/// finished at once if it is still under way); when none is, a level of the first world (the
/// level table proves every file), harder through the week. Sets `error` when there is neither.
std::optional<Level> dailyLevel(engine::Engine& engine, Date d, std::string& error);

// The player's progress in them, under keys of our own.
/// Best stars of a level ("lv.stars.<id>"; a daily level's id carries its date).
std::string starsKey(const std::string& id);
int bestStars(engine::Engine& engine, const std::string& id);
/// Best stars over every level of the catalogue.
int totalStars(engine::Engine& engine);
bool worldOpen(engine::Engine& engine, std::size_t world);

} // namespace levels
