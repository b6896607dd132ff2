/*
 * Reads the level files into one sorted list, turns an id into a level to play, settles the day's
 * generated level and adds up the stars that open worlds. A file passes loadCatalogue's checks
 * into `levels` or leaves an entry in `errors`, and lookups then hand out pointers into that list.
 * The catalogue and the daily search are kept as extensions of the engine, so they last between
 * calls. A daily id runs from resolve through dailyLevel to prepareDaily, which asks memory first,
 * then the preferences, and only then proves attempts in slices.
 */
#include "levels/Catalogue.h"

#include "core/PrefKeys.h"
#include "levels/LevelText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#ifndef PARKING_LEVEL_DIR
#define PARKING_LEVEL_DIR "data/levels"
#endif

namespace levels {

const std::vector<World>& worlds() {
    // The order counts: worldOrder sorts levels by it, worldOpen takes an index into it, and
    // dailyLevel falls back on the entry at index 0.
    static const std::vector<World> table = {
        {"carpark", "CAR PARK", "Forward and reverse into a bay", 0},
        {"street", "THE STREET", "Parallel parking at the kerb", 18},
        {"angles", "ANGLES", "Angled bays and tight turns", 40},
        {"garage", "GARAGE", "Pillars, ramps and low light", 64},
        {"harbour", "HARBOUR", "Long vehicles on narrow quays", 90},
    };
    return table;
}

namespace {
std::size_t worldOrder(const std::string& id) {
    const auto& w = worlds();
    for (std::size_t i = 0; i < w.size(); ++i)
        if (id == w[i].id)
            return i;
    // One past the last index stands for an unknown world, which loadCatalogue tests for.
    return w.size();
}
} // namespace

const Level* Catalogue::find(const std::string& id) const {
    // The result points into `levels`, so it holds only until that vector is changed.
    for (const Level& l : levels)
        if (l.id == id)
            return &l;
    return nullptr;
}

std::vector<const Level*> Catalogue::inWorld(const std::string& world) const {
    std::vector<const Level*> out;
    for (const Level& l : levels)
        if (l.world == world)
            out.push_back(&l);
    return out;
}

const Level* Catalogue::next(const std::string& id) const {
    const Level* now = find(id);
    if (!now)
        return nullptr;
    // Relies on the order loadCatalogue leaves: within a world the first larger number is the
    // nearest one, so gaps do no harm (after 3 comes 5 if there is no 4).
    const auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) {
        return l.world == now->world && l.number > now->number;
    });
    return it == levels.end() ? nullptr : &*it;
}

Catalogue loadCatalogue(const std::string& dir) {
    Catalogue c;
    // With an error code a missing directory ends the loop instead of throwing; files found before
    // the error are still read.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".toml")
            files.push_back(it->path());
    if (ec)
        c.errors.push_back({dir, 0, "cannot be listed: " + ec.message()});
    // Directory order differs between systems. Sorted paths fix which of two files with the same
    // id is kept, and the order of levels with equal numbers.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        ReadResult r = readLevelFile(path.string());
        if (r.error) {
            c.errors.push_back(*r.error);
        } else if (worldOrder(r.level->world) == worlds().size()) {
            c.errors.push_back({path.string(), 0, "unknown world '" + r.level->world + "'"});
        } else if (const Level* twin = c.find(r.level->id)) {
            c.errors.push_back({path.string(), 0, r.level->id + " is already " + twin->file});
        } else {
            c.levels.push_back(std::move(*r.level));
        }
    }
    // No world is unknown by now, so worldOrder gives a real index; the stable sort leaves equal
    // numbers in path order.
    std::stable_sort(c.levels.begin(), c.levels.end(), [](const Level& a, const Level& b) {
        const auto wa = worldOrder(a.world), wb = worldOrder(b.world);
        return wa != wb ? wa < wb : a.number < b.number;
    });
    return c;
}

std::string levelDirectory() {
    return PARKING_LEVEL_DIR;
}

const Catalogue& catalogue(engine::Engine& engine) {
    struct Loaded {
        std::optional<Catalogue> catalogue;
    };
    auto& loaded = engine.extension<Loaded>();
    // The optional tells "not read yet" from "read and empty", so a directory without levels is
    // not read again and its errors are logged once.
    if (!loaded.catalogue) {
        loaded.catalogue = loadCatalogue(levelDirectory());
        for (const LevelError& e : loaded.catalogue->errors)
            engine.log().error("Level file skipped: " + e.text());
    }
    return *loaded.catalogue;
}

std::optional<Level> resolve(engine::Engine& engine, const std::string& id, std::string& error) {
    const std::string file = kFilePrefix, daily = kDailyPrefix;
    if (id.rfind(file, 0) == 0) {
        ReadResult r = readLevelFile(id.substr(file.size()));
        if (r.error) {
            error = r.error->text();
            return std::nullopt;
        }
        // The full "file:PATH" replaces the id written in the file, so the level's id resolves to
        // the same file again and its stars stay apart from a catalogue level's.
        r.level->id = id;
        return r.level;
    }
    if (id.rfind(daily, 0) == 0) {
        auto date = parseDate(id.substr(daily.size()));
        if (!date) {
            error = "'" + id + "' is no date (daily:YYYY-MM-DD)";
            return std::nullopt;
        }
        return dailyLevel(engine, *date, error);
    }
    if (const Level* l = catalogue(engine).find(id))
        return *l;
    error = "no level '" + id + "' (parking levels lists them)";
    return std::nullopt;
}

Date today(engine::Engine& engine) {
    const auto& fixed = engine.extension<DailyDate>().fixed;
    return fixed ? *fixed : today();
}

std::string dailyId(engine::Engine& engine) {
    return kDailyPrefix + dateText(today(engine));
}

namespace {

// The levels attempts 0 to `attempt` make (FNV-1a of their text): equal on every build.
std::string fingerprint(Date d, int attempt) {
    std::uint64_t h = 14695981039346656037ull;
    // An attempt of kDailyTries means that none passed and has no candidate of its own, so the
    // loop stops at the last real one.
    for (int a = 0; a <= std::min(attempt, kDailyTries - 1); ++a)
        for (unsigned char c : levelText(dailyCandidate(d, a)))
            h = (h ^ c) * 1099511628211ull;
    char out[24];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The attempt the device proved for `d` (kDailyTries: none was), if it kept one for these levels.
std::optional<int> keptAttempt(engine::Engine& engine, Date d) {
    // The record reads "2027-01-04 3 <fingerprint>": the day and its space take 11 characters, so
    // the attempt is what lies between there and the next space. Without that space the number
    // comes out empty and is refused before `space + 1` is used.
    const std::string kept = engine.prefs().getString(kDailyProvenKey);
    const std::string day = dateText(d) + " ";
    if (kept.rfind(day, 0) != 0)
        return std::nullopt;
    const std::size_t space = kept.find(' ', day.size());
    const std::string number = kept.substr(day.size(), space == std::string::npos ? 0 : space - day.size());
    // One digit is enough while kDailyTries stays below 10; kDailyTries itself is accepted, as the
    // record that none passed.
    if (number.size() != 1 || number[0] < '0' || number[0] > '0' + kDailyTries)
        return std::nullopt;
    const int attempt = number[0] - '0';
    if (kept.substr(space + 1) != fingerprint(d, attempt))
        return std::nullopt;
    return attempt;
}

// The day known this run (even where the store keeps nothing) and the proof under way.
struct DailyState {
    // Dates that parseDate accepts have day numbers from 0, so -1 matches none of them.
    std::int64_t day = -1;
    int attempt = 0;
    std::optional<DailySearch> search;
};

} // namespace

std::optional<int> prepareDaily(engine::Engine& engine, Date d, int frames) {
    DailyState& state = engine.extension<DailyState>();
    const std::int64_t day = dayNumber(d);
    if (state.day == day)
        return state.attempt;
    // A search for another date is dropped here. The stored record is looked at only when a search
    // would start, not on each slice.
    if (!state.search || dayNumber(state.search->date()) != day) {
        if (const auto kept = keptAttempt(engine, d)) {
            state.day = day;
            state.attempt = *kept;
            return kept;
        }
        const StartProof& start = engine.extension<DailyProof>().start;
        if (!start)
            engine.log().error("Daily level: no proof wired, the day's fallback instead");
        state.search.emplace(d, start);
    }
    const std::optional<int> attempt = state.search->step(frames);
    if (!attempt)
        return std::nullopt;
    // From here on `state.day` answers for this date, and the finished search must not be stepped
    // again.
    state.search.reset();
    state.day = day;
    state.attempt = *attempt;
    engine.prefs().setString(kDailyProvenKey,
                             dateText(d) + " " + std::to_string(*attempt) + " " + fingerprint(d, *attempt));
    engine.log().info("Daily level " + dateText(d) + ": " +
                      (*attempt < kDailyTries ? "attempt " + std::to_string(*attempt) + " proven"
                                              : std::string("none proven, the day's fallback")));
    return attempt;
}

std::optional<Level> dailyLevel(engine::Engine& engine, Date d, std::string& error) {
    std::optional<int> attempt;
    // Blocks until there is an answer; a search already begun for this date goes on from where it
    // stands.
    while (!(attempt = prepareDaily(engine, d, 1 << 20))) {
    }
    if (*attempt < kDailyTries)
        return dailyCandidate(d, *attempt);
    const std::vector<const Level*> first = catalogue(engine).inWorld(worlds()[0].id);
    if (first.empty()) {
        error = "no level proven for " + dateText(d) + " and no " + worlds()[0].id + " level to stand in";
        return std::nullopt;
    }
    // The name and id stay the day's, so its stars are kept per date as ever.
    const Level named = dailyCandidate(d, 0);
    // Spreads the week over the list: of 10 levels Monday gets index 0, Thursday 4 and Sunday 8. A
    // weekday is at most 6, so the index stays below the size. The level is copied, so the
    // renaming leaves the catalogue alone.
    Level l = *first[static_cast<std::size_t>(weekday(d)) * first.size() / 7];
    l.world = named.world;
    l.number = named.number;
    l.id = named.id;
    l.name = named.name;
    l.lesson = named.lesson;
    return l;
}

std::string starsKey(const std::string& id) {
    return "lv.stars." + id;
}

int bestStars(engine::Engine& engine, const std::string& id) {
    return engine.prefs().getInt(starsKey(id), 0);
}

int totalStars(engine::Engine& engine) {
    int total = 0;
    // Daily levels and levels played from a path are not in this list, so their stars open no
    // world.
    for (const Level& l : catalogue(engine).levels)
        total += bestStars(engine, l.id);
    return total;
}

bool worldOpen(engine::Engine& engine, std::size_t world) {
    if (world >= worlds().size())
        return false;
    // The first world waits for the five car-parking levels ("levelsTwo" counts past the last
    // one done).
    if (engine.prefs().getInt(keys::levelsTwo, 0) < 6)
        return false;
    // Both conditions apply to all worlds: 70 stars are enough for the garage's 64, but not while
    // `levelsTwo` is below 6.
    return totalStars(engine) >= worlds()[world].starsToOpen;
}

} // namespace levels
