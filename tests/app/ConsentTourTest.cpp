// The autoplay tour under each outcome of the consent step, as the ad network's audit log tells
// it: no consent, no ad of any kind, in this run or a later one.

#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using testing_support::runParking;
using testing_support::TempDir;

namespace {

/// Lines of ads.log by kind ("request", "impression", ...), and the whole text for messages.
struct AdsLog {
    std::map<std::string, int> kinds;
    std::string text;
    int operator[](const std::string& kind) const {
        auto it = kinds.find(kind);
        return it == kinds.end() ? 0 : it->second;
    }
};

AdsLog tour(const TempDir& dir, const std::string& args) {
    auto r = runParking("--headless --autoplay " + args, dir.path);
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    AdsLog log;
    std::ifstream in(dir.path / "ads.log");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string time, kind;
        words >> time >> kind;
        ++log.kinds[kind];
        log.text += line + "\n";
    }
    return log;
}

TEST(ConsentTour, WithoutConsentOnAFirstRunTheTourRequestsAndShowsNothing) {
    for (const char* args :
         {"--consent decline", "--consent update-error", "--consent form-error", "--offline"}) {
        SCOPED_TRACE(args);
        TempDir dir;
        AdsLog log = tour(dir, args);
        EXPECT_EQ(log["request"], 0) << log.text;
        EXPECT_EQ(log["show"], 0) << log.text;
        EXPECT_EQ(log["initialized"], 0) << log.text;
    }
}

TEST(ConsentTour, AnAcceptedTourShowsItsInterstitials) {
    TempDir dir;
    AdsLog log = tour(dir, "--consent accept");
    EXPECT_EQ(log["initialized"], 1);
    EXPECT_GT(log["impression"], 0) << log.text;
}

TEST(ConsentTour, TheAnswerOfAnEarlierRunDecidesWhenTheConsentStepCannotAsk) {
    struct Case {
        const char* first;
        const char* second;
        bool shows;    // the second run shows ads
        bool requests; // the second run requests ads
    };
    for (Case c : {
             Case{"--consent decline", "--consent accept", false, false}, // no form again: still no
             Case{"--consent accept", "--consent update-error", true, true},
             Case{"--consent accept", "--consent form-error", true, true},
             Case{"--consent accept", "--offline", false, true}, // asked, but nothing comes
         }) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        TempDir dir;
        tour(dir, c.first);
        std::filesystem::remove(dir.path / "ads.log");
        AdsLog log = tour(dir, c.second);
        EXPECT_EQ(log["initialized"], 0) << log.text; // the step did not finish with ads allowed
        EXPECT_EQ(log["impression"] > 0, c.shows) << log.text;
        EXPECT_EQ(log["request"] > 0, c.requests) << log.text;
        // An app-open ad only comes after a consent step that allowed ads.
        EXPECT_EQ(log.text.find("app-open"), std::string::npos) << log.text;
        if (std::string(c.second) == "--offline") {
            EXPECT_EQ(log["loaded"], 0) << log.text;
            EXPECT_GT(log["network-error"], 0) << log.text;
        }
    }
}

} // namespace
