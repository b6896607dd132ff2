// The ad options of the parking executable and the audit log they leave in the data directory.

#include "app/Options.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using testing_support::runParking;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Returns the whole log as one string. If the file does not exist the result is empty, so a search
// for a line then finds nothing instead of failing here.
std::string adsLog(const std::filesystem::path& dir) {
    std::ifstream in(dir / "ads.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AdOptions, FillAndLatencyTakeOneValueOrValuesPerFormat) {
    // A bare value goes to every format, while a list sets just the formats it names. Banner is
    // left unset, which is a different state from app-open's explicit 0.
    auto all = app::parseOptions({"--ad-fill", "0.25", "--ad-latency", "interstitial=2,app-open=0"});
    ASSERT_FALSE(all.error) << *all.error;
    for (auto& f : all.options.adFill)
        EXPECT_EQ(f, 0.25);
    EXPECT_EQ(all.options.adLatency[static_cast<int>(ads::AdFormat::Interstitial)], 2);
    EXPECT_EQ(all.options.adLatency[static_cast<int>(ads::AdFormat::AppOpen)], 0);
    EXPECT_FALSE(all.options.adLatency[static_cast<int>(ads::AdFormat::Banner)]);

    // In order: above the range, an unknown format, a name with no value, a name with an empty
    // value, a trailing comma and a negative number. The error has to name the option, since a
    // command line may carry several.
    for (const char* bad : {"1.5", "video=1", "banner", "banner=", "banner=1,", "-1"}) {
        auto r = app::parseOptions({"--ad-fill", bad});
        ASSERT_TRUE(r.error) << bad;
        EXPECT_NE(r.error->find("--ad-fill"), std::string::npos) << *r.error;
    }
    EXPECT_TRUE(app::parseOptions({"--ad-latency=5000"}).error);
}

TEST(AdOptions, TheAuditLogRecordsTestAdsFailuresAndAnAppOpenAdAfterATripToTheBackground) {
    TempDir dir;
    auto script = writeFile(dir.path, "trip.txt", "wait 4\npause\nwait 2\nresume\nwait 7\n");
    // Only interstitials get a fill of 0, so the app-open ad can still load while the car game's
    // other requests fail. The waits around pause and resume leave time for it to show and close.
    auto r = runParking("--ads=test --ad-fill interstitial=0 --ad-latency 0.2 --script " + script.string(),
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = adsLog(dir.path);
    EXPECT_NE(log.find("initialized"), std::string::npos) << log;
    EXPECT_NE(log.find("request interstitial test-unit/interstitial"), std::string::npos) << log;
    EXPECT_NE(log.find("no-fill interstitial"), std::string::npos) << log;
    EXPECT_EQ(log.find("loaded interstitial"), std::string::npos) << log;
    EXPECT_NE(log.find("impression app-open test-unit/app-open"), std::string::npos) << log;
    EXPECT_NE(log.find("close app-open"), std::string::npos) << log;
}

// The page's network writes the same lines (tests/web/sdks.test.js reads them there).
TEST(AdOptions, AnInterstitialReadsRequestLoadedShowWithItsPlacementImpressionAndClose) {
    TempDir dir;
    auto r = runParking("--headless --autoplay --consent accept --seed 5", dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = adsLog(dir.path);
    // Each interstitial's lines without their times, by ad.
    std::map<std::string, std::vector<std::string>> byAd;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string time, kind, format, unit, id, detail;
        // The first five words are split off, and getline keeps what is left with its leading
        // space. "show" and " placement=menu-start" therefore join to "show placement=menu-start",
        // and "request" stays as it is. A line too short to have a format leaves that word empty
        // and is skipped.
        words >> time >> kind >> format >> unit >> id;
        std::getline(words, detail);
        if (format == "interstitial")
            byAd[id].push_back(kind + detail);
    }
    // An ad that got as far as showing has "request" and "loaded" at 0 and 1 and its show line at
    // 2. Ads that were never shown have shorter lists and are passed over.
    std::vector<std::string> placements;
    for (auto& [id, kinds] : byAd)
        if (kinds.size() > 2 && kinds[2].rfind("show", 0) == 0)
            placements.push_back(kinds[2]);
    EXPECT_GE(placements.size(), 2u) << log;
    for (const std::string& show : placements)
        EXPECT_EQ(show.rfind("show placement=", 0), 0u) << show;
    // If no ad has this id, operator[] makes an empty list, so the comparison fails and prints the
    // log.
    EXPECT_EQ(byAd["#4"], (std::vector<std::string>{"request", "loaded", "show placement=menu-start",
                                                    "impression", "close viewed"}))
        << log;
}

TEST(AdOptions, TheBootSceneConfiguresTheUnitsAndAdsOffRequestsNothing) {
    for (const char* mode : {"on", "off"}) {
        TempDir dir;
        auto script =
            writeFile(dir.path, "trip.txt", "wait 4\nexpect scene MainMenu\npause\nresume\nwait 8\n");
        auto r = runParking(std::string("--ads=") + mode + " --script " + script.string(), dir.path);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::string log = adsLog(dir.path);
        // Comparing two booleans checks both directions at once: with "on" the scene's own unit
        // must be requested, with "off" it must not. "off" is then held to the stricter rule that
        // no request of any format appears, even after the pause and resume in the script.
        EXPECT_EQ(log.find("request interstitial unit/interstitial-0") != std::string::npos,
                  std::string(mode) == "on")
            << mode << "\n"
            << log;
        if (std::string(mode) == "off") {
            EXPECT_EQ(log.find("request"), std::string::npos) << log;
        }
    }
}

} // namespace
