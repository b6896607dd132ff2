#pragma once
// An engine with the simulated ad network, a boot scene holding the ad manager, and a menu and
// a gameplay scene whose stand-in controllers ask for rewards with handlers that count them.

#include "ads/AdsManager.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ads_test {

inline constexpr int kBoot = 0, kMenu = 1, kGameplay = 2;
/// The objects standing in for the controllers of the menu and the gameplay scene.
inline constexpr const char* kMenuController = "Menu";
inline constexpr const char* kGameplayController = "GamePlay";
inline constexpr double kStep = 1.0 / 60;

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads::AdNetworkSettings s = networkSettings();
        s.applicationPause = [e = t.engine.get()](bool paused) { e->notifyApplicationPause(paused); };
        auto network = std::make_unique<ads::SimulatedAdNetwork>(t->notices(), s);
        net = network.get();
        t->setAds(std::move(network));
        // The player agreed to ads in an earlier run.
        consent::ConsentSettings agreed;
        agreed.earlierAnswer = true;
        t->setConsent(std::make_unique<consent::SimulatedConsentSdk>(t->notices(), agreed));
        t->scenes().setBuildList({
            {kBoot, "Boot",
             [](engine::Scene& scene) {
                 auto& m = scene.createObject("AdsManager").addComponent<AdsManager>();
                 m.admobBannerIds = {"banner-a", "banner-b", "banner-c"};
                 m.admobInterstitialIds = {"inter-0", "inter-1", "inter-2", "inter-3", "inter-4"};
                 m.admobRewardedInterstitialID = "rewarded-inter";
                 m.admobRewardedVideoID = "rewarded";
                 m.appOpenAdID = "app-open";
             }},
            {kMenu, "MainMenu",
             [](engine::Scene& scene) {
                 scene.createObject(kMenuController).addComponent<engine::Component>();
             }},
            {kGameplay, "Gameplay",
             [](engine::Scene& scene) {
                 scene.createObject(kGameplayController).addComponent<engine::Component>();
             }},
        });
        t.driver.start(kBoot);
        mgr = AdsManager::instance(*t).get();
        ASSERT_NE(mgr, nullptr);
    }

    /// Every format: fills, takes 0.5 s to load, runs 5 s on screen.
    virtual ads::AdNetworkSettings networkSettings() { return {}; }

    /// Starts the SDK and waits until it has, with the start-up loads scheduled from then on.
    void initialize() {
        mgr->InitializeAdmob();
        ASSERT_TRUE(t.driver.runUntil([&] { return net->initialized(); }, 2));
    }
    void advance(double seconds) { t.driver.advance(seconds); }
    /// The handler a controller passes when it asks for a reward: it holds a weak reference to
    /// the asking object (`asker`, of the active scene) and counts into rewards[asker] while
    /// that object is alive.
    AdsManager::RewardHandler rewardFor(const std::string& asker) {
        engine::GameObject* object = t->find(asker);
        EXPECT_NE(object, nullptr) << asker;
        return [this, asker, who = object ? object->ref() : engine::Ref<engine::GameObject>()] {
            if (who)
                ++rewards[asker];
        };
    }
    double now() { return t->time().unscaledTime(); }

    /// The units requested for a format, in order, from the `from`-th request of all formats on
    /// (a requestCount() taken earlier).
    std::vector<std::string> units(ads::AdFormat format, int from = 0) {
        std::vector<std::string> out;
        for (const ads::RequestRecord& r : net->requests())
            if (r.sequence >= from && r.format == format)
                out.push_back(r.adUnitId);
        return out;
    }
    /// Times (unscaled) of the requests for a format.
    std::vector<double> requestTimes(ads::AdFormat format) {
        std::vector<double> out;
        for (auto& r : net->requests())
            if (r.format == format)
                out.push_back(r.time);
        return out;
    }
    std::optional<ads::AdFormat> onScreen() {
        auto ad = net->fullScreenAd();
        return ad && !ad->dismissed ? std::optional(ad->format) : std::nullopt;
    }

    testing_support::TestEngine t;
    ads::SimulatedAdNetwork* net = nullptr;
    AdsManager* mgr = nullptr;
    std::map<std::string, int> rewards;
};

} // namespace ads_test
