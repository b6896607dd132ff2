#pragma once
// The command line of the parking executable.

#include "platform/ads_sdk/AdTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

enum class AdsMode { On, Test, Off };
enum class ConsentChoice { Accept, Decline, UpdateError, FormError };

struct LevelChoice {
    int mode = 1, level = 1, vehicle = 1;
    /// A car-parking level beyond the five ("street:3", "daily:2027-01-04", "file:PATH").
    std::string id;
};

struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    /// The zig-zag corner (counted from 1) the autoplay bot lets pass; 0 for none.
    int autoplayMiss = 0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    int deviceRam = 4096;
    AdsMode ads = AdsMode::On;
    /// --ad-provider: empty, "simulated" or "adbreak" (engine::PageSdkChoice).
    std::string adProvider;
    /// Per ad format (index by ads::AdFormat): the network's fill rate and load latency.
    std::array<std::optional<double>, ads::kFormatCount> adFill{}, adLatency{};
    /// Unset: the player answers the form (in a window; headless it is accepted).
    std::optional<ConsentChoice> consent;
    bool analyticsFail = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    double step = 1.0 / 60.0;
    std::optional<std::string> scene;
    /// --level MODE:LEVEL[:VEHICLE] or --level ID, --level-file FILE: a level started straight
    /// from the main menu.
    std::optional<LevelChoice> level;
    /// --date YYYY-MM-DD: the day whose daily level is today's.
    std::optional<std::string> date;
    /// A leading "levels": print the levels and exit; "levels generate WORLD DIFFICULTY SEED"
    /// prints a generated level file instead, "levels daily DAYS" the proof of DAYS daily levels
    /// from --date on.
    bool levelsCommand = false;
    std::vector<std::string> generate;
    std::optional<int> provenDays;
    std::optional<std::string> script;
    /// --monkey N: N seeded random events with the invariants checked after every frame.
    std::optional<long> monkey;
    /// The words after a leading "prefs" (the maintenance command).
    std::optional<std::vector<std::string>> prefsCommand;
};

struct ParseResult {
    Options options;
    /// Set when the command line is wrong; the caller prints it and exits with status 2.
    std::optional<std::string> error;
};

ParseResult parseOptions(const std::vector<std::string>& args);
void printHelp(std::ostream& out);

} // namespace app
