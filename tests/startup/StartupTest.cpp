#include "ads/AdsManager.h"
#include "ads/ConsentManager.h"
#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "menu/Mainmenu2.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;
using testing_support::GameFixtureSettings;

namespace {

GameFixtureSettings withRam(int mb, consent::ConsentMode mode = consent::ConsentMode::Accept) {
    GameFixtureSettings s;
    s.deviceRamMB = mb;
    s.consent.mode = mode;
    s.consent.updateLatency = 0.2;
    s.consent.formLatency = 0.5;
    s.ads.initializationLatency = 0.3;
    return s;
}

/// Scaled time at which the main menu became the active scene.
double timeMenuLoaded(GameFixture& g) {
    EXPECT_TRUE(g.runUntilScene("MainMenu"));
    return g->time().time();
}

TEST(Startup, ConsentThenAdSdkThenMainMenuOnTheSimulatedClock) {
    GameFixture g(withRam(4096));
    g.driver.start(0);
    g.driver.frame(); // the boot scene's first frame: the gate schedules its start step
    double started = g->time().time();

    g.driver.advance(0.25 - 1.0 / 60);
    EXPECT_FALSE(g.consent->formsShown());
    double loaded = timeMenuLoaded(g);
    EXPECT_TRUE(g.ads->initialized());
    EXPECT_EQ(g.consent->formsShown(), 1);
    // 0.25 s start step, 0.2 s update, 0.5 s form, 0.3 s SDK start, then a background load.
    double expected = started + 0.25 + 0.2 + 0.5 + 0.3;
    EXPECT_GE(loaded, expected - 1e-6);
    EXPECT_LE(loaded, expected + 4.0 / 60 + 1e-6); // each notice and the load may take a frame
}

TEST(Startup, LowMemoryDeviceSkipsTheAdSdkAndTheGateSwitchesEveryOperationOff) {
    GameFixture low(withRam(2047));
    low.driver.start(0);
    low.driver.frame();
    double started = low->time().time();
    double loaded = timeMenuLoaded(low);
    EXPECT_FALSE(low.ads->initialized());
    EXPECT_LE(loaded, started + 0.25 + 0.2 + 0.5 + 3.0 / 60); // no SDK step
    ASSERT_TRUE(AdsManager::instance(*low));
    EXPECT_TRUE(AdsManager::instance(*low)->isLowEndDevice());
    EXPECT_FALSE(AdsManager::instance(*low)->CheckIfAdmobRewardVideoRewardInterIsLoaded());
}

TEST(Startup, ExactlyTheThresholdIsNotLowEnd) {
    GameFixture g(withRam(2048));
    g.driver.start(0);
    timeMenuLoaded(g);
    EXPECT_TRUE(g.ads->initialized());
    EXPECT_EQ(AdsManager::instance(*g)->minRamSize, 2048);
    EXPECT_FALSE(AdsManager::instance(*g)->isLowEndDevice());
}

TEST(Startup, ConsentFailuresAreLoggedAndTheGameGoesOnWithoutAds) {
    struct Case {
        consent::ConsentMode mode;
        const char* logged; // empty: no error line
    };
    for (Case c : {Case{consent::ConsentMode::UpdateError, "Consent information update failed"},
                   Case{consent::ConsentMode::FormError, "Consent form could not be loaded"},
                   Case{consent::ConsentMode::Decline, ""}}) {
        GameFixture g(withRam(4096, c.mode));
        g.driver.start(0);
        timeMenuLoaded(g);
        EXPECT_FALSE(g.ads->initialized());
        bool anyError = false;
        for (auto& line : g.log->lines())
            anyError |= line.level == LogLevel::Error && line.text.find(c.logged) != std::string::npos;
        EXPECT_EQ(anyError, *c.logged != 0) << c.logged;
    }
}

TEST(Startup, ATripToTheBackgroundDuringTheConsentStepBringsNoAdBeforeConsent) {
    for (auto mode : {consent::ConsentMode::Decline, consent::ConsentMode::Accept}) {
        const bool accepted = mode == consent::ConsentMode::Accept;
        SCOPED_TRACE(accepted ? "accept" : "decline");
        GameFixture g(withRam(4096, mode));
        g.driver.start(0);
        ASSERT_TRUE(g.driver.runUntil([&] { return g.consent->formsShown() == 1; }, 2));
        // The player switches apps while the form is up, and comes back before answering.
        g->notifyApplicationPause(true);
        g.driver.frame();
        g->notifyApplicationPause(false);
        g.driver.advance(0.3);
        EXPECT_EQ(g.ads->requestCount(), 0);
        ASSERT_TRUE(g.runUntilScene("MainMenu"));
        g.driver.advance(20);
        auto stats = g.ads->stats();
        int shows = 0;
        for (int f = 0; f < ads::kFormatCount; ++f)
            shows += stats.shows[f];
        const int appOpen = static_cast<int>(ads::AdFormat::AppOpen);
        EXPECT_EQ(shows, 0);
        EXPECT_EQ(g.ads->bannersOnScreen().empty(), !accepted);
        if (accepted) {
            EXPECT_EQ(stats.requests[appOpen], 1); // the one the ad SDK's start asks for
        } else {
            EXPECT_EQ(g.ads->requestCount(), 0);
            EXPECT_TRUE(g.log->contains("the player's consent does not allow ads"));
        }
    }
}

TEST(Startup, TheManagerSurvivesLoadsAndASecondOneRemovesItself) {
    GameFixture g(withRam(4096));
    g.driver.start(0);
    timeMenuLoaded(g);
    AdsManager* first = AdsManager::instance(*g).get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");

    g->scenes().loadScene(0); // the boot scene again: its manager is a second copy
    g.driver.frame();
    // The copy takes itself away and nothing more: it is not kept across loads meanwhile.
    int survivors = 0;
    for (auto& root : g->persistentScene().roots())
        survivors += root->getComponent<AdsManager>() != nullptr;
    EXPECT_EQ(survivors, 1);
    g.driver.frames(2);
    EXPECT_EQ(AdsManager::instance(*g).get(), first);
    int managers = 0;
    g->forEachObject([&](GameObject& o) { managers += o.getComponent<AdsManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
}

TEST(Startup, TheFormIsRequiredOnTheFirstLaunchOnly) {
    auto dir = std::filesystem::temp_directory_path() / ("consent-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameFixtureSettings s = withRam(4096);
    s.consent.stateFile = dir / "consent.txt";
    for (int launch = 0; launch < 2; ++launch) {
        GameFixture g(s);
        g.driver.start(0);
        timeMenuLoaded(g);
        EXPECT_EQ(g.consent->formsShown(), launch == 0 ? 1 : 0);
        EXPECT_TRUE(g.ads->initialized());
    }
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// What outlives a scene (the selection, the hit counter, the controllers' handles) belongs to
// its engine: a second engine, as the next test or run makes, starts as a fresh process does.
TEST(Startup, ANewEngineStartsWithNoSelectionHitsOrControllersOfAnother) {
    GameFixture first;
    first.driver.start(0);
    ASSERT_TRUE(first.runUntilScene("MainMenu"));
    Mainmenu2::modeno(*first) = 2;
    Mainmenu2::levelNo(*first) = 4;
    Mainmenu2::carNumber(*first) = 3;
    ClashCounting::clashvalue(*first) = 1;

    GameFixture second;
    EXPECT_EQ(Mainmenu2::modeno(*second), 0);
    EXPECT_EQ(Mainmenu2::levelNo(*second), 0);
    EXPECT_EQ(Mainmenu2::carNumber(*second), 0);
    EXPECT_EQ(ClashCounting::clashvalue(*second), 5);
    EXPECT_FALSE(AdsManager::instance(*second));
    EXPECT_FALSE(Mainmenu2::Instance(*second));
    Mainmenu2::modeno(*second) = 1;
    Mainmenu2::levelNo(*second) = 1;
    Mainmenu2::carNumber(*second) = 2;
    second.driver.start(2);
    ASSERT_TRUE(GamePlay2::Instance(*second));
    EXPECT_EQ(CarSelection::activePlayer(*second)->name(), "Car2");

    EXPECT_TRUE(AdsManager::instance(*first));
    EXPECT_TRUE(Mainmenu2::Instance(*first));
    EXPECT_FALSE(GamePlay2::Instance(*first));
    EXPECT_EQ(Mainmenu2::levelNo(*first), 4);
    EXPECT_EQ(ClashCounting::clashvalue(*first), 1);
}

} // namespace
