// The layers of the architecture point down only: nothing in the platform may include a header
// of the game layer or of the scene data, and every folder of src/ includes only the folders its
// row of the layer table names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(Layering, PlatformIncludesNoGameOrSceneHeaders) {
    const std::filesystem::path platform = std::filesystem::path(PARKING_SOURCE_DIR) / "src" / "platform";
    const std::regex gameInclude(
        R"(^\s*#\s*include\s*["<](core|menu|gameplay|zigzag|ads|analytics|scenes|app)/)");
    std::vector<std::string> offenders;
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, gameInclude))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    EXPECT_GT(files, 10);
    for (auto& o : offenders)
        ADD_FAILURE() << o;
}

/// One row of the layer table: the files of a unit (paths under src/, the first matching row
/// wins) and the other units they may include. A unit always includes its own files.
struct Layer {
    const char* unit;
    const char* files;
    std::vector<std::string> mayInclude;
};

// Bottom up. Where a row allows what may look like an edge the wrong way, the comment says why.
const std::vector<Layer> kLayers = {
    // The SDKs' interfaces: what the engine hands the game (engine.ads(), .consent(),
    // .analytics()). They include nothing of ours, so the engine may include them.
    {"sdk", R"(platform/(ads_sdk|consent_sdk|analytics_sdk)/(?!Simulated))", {}},
    {"engine", "platform/engine/", {"sdk"}},
    // The simulated SDKs deliver their notices through the engine's notice worker and draw on
    // its overlays; the engine includes none of them (the executable and the tests plug them
    // in), so engine <-> SDK is no circle: the interface sits below, the simulation above.
    {"sdk simulation", "platform/(ads_sdk|consent_sdk|analytics_sdk)/Simulated", {"sdk", "engine"}},
    {"vehicle", "platform/vehicle/", {"engine"}},
    {"traffic", "platform/traffic/", {"engine"}},
    // The window backend routes the pointer to the vehicle package's on-screen controls.
    {"backend", "platform/backend/", {"sdk", "engine", "sdk simulation", "vehicle", "traffic"}},
    {"analytics", "analytics/", {"sdk", "engine"}},
    {"ads", "ads/", {"sdk", "engine"}},
    // The ad-gated wait of the scene flow offers an interstitial, so core sits above ads; ads
    // includes nothing of core.
    {"core", "core/", {"sdk", "engine", "ads"}},
    // Levels as data: the level files, the worlds, the daily generator.
    {"levels", "levels/", {"sdk", "engine", "ads", "core"}},
    {"menu", "menu/", {"sdk", "engine", "vehicle", "analytics", "ads", "core", "levels"}},
    // The selection the menu makes is core's (core/CurrentSelection.h), so neither game reads
    // the menu controller.
    {"gameplay", "gameplay/", {"sdk", "engine", "vehicle", "traffic", "analytics", "ads", "core", "levels"}},
    {"zigzag", "zigzag/", {"sdk", "engine", "analytics", "ads", "core"}},
    {"scenes",
     "scenes/",
     {"sdk", "engine", "vehicle", "traffic", "analytics", "ads", "core", "levels", "menu", "gameplay",
      "zigzag"}},
    {"app",
     "app/",
     {"sdk", "engine", "sdk simulation", "vehicle", "traffic", "backend", "analytics", "ads", "core",
      "levels", "menu", "gameplay", "zigzag", "scenes"}},
};

/// The unit of a path under src/ ("" for none).
std::string unitOf(const std::string& path) {
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> out;
        for (const Layer& layer : kLayers)
            out.emplace_back(std::string("^") + layer.files);
        return out;
    }();
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (std::regex_search(path, patterns[i]))
            return kLayers[i].unit;
    return {};
}

TEST(Layering, EveryIncludeFollowsTheLayerTable) {
    const std::filesystem::path src = std::filesystem::path(PARKING_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> offenders;
    int includes = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".txt")
            continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        const std::string from = unitOf(file);
        if (from.empty()) {
            if (file.find('/') != std::string::npos) // files at the top of src/ are build files
                offenders.push_back(file + ": in no row of the layer table");
            continue;
        }
        const auto& allowed = std::find_if(kLayers.begin(), kLayers.end(), [&](const Layer& l) {
                                  return l.unit == from;
                              })->mayInclude;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, m, include))
                continue;
            ++includes;
            const std::string to = unitOf(m[1].str());
            if (to == from || std::find(allowed.begin(), allowed.end(), to) != allowed.end())
                continue;
            offenders.push_back(file + ":" + std::to_string(n) + ": " + from + " includes " +
                                (to.empty() ? "\"" + m[1].str() + "\"" : to));
        }
    }
    EXPECT_GT(includes, 500);
    for (auto& o : offenders)
        ADD_FAILURE() << o;
}

} // namespace
