/*
 * Sets up the start scene with two objects, an ad manager configured here from fixed values and
 * the engine's deployment settings, and a consent manager left at its defaults.
 */
#include "scenes/Scenes.h"

#include "ads/AdsDeployment.h"
#include "ads/AdsManager.h"
#include "ads/ConsentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scenes {

void buildBootScene(engine::Scene& scene) {
    // The fields below are set after the component is added, so whatever runs inside addComponent
    // still sees their defaults.
    auto& ads = scene.createObject("AdsManager").addComponent<AdsManager>();
    ads.StopShowingAdsOnLowEndDevices = true;
    // The deployment (--ads) decides these two; a plain run shows configured ads.
    const auto& deployment = scene.engine().extension<ads::AdsDeployment>();
    ads.ShowTestAds = deployment.testAds;
    ads.advertisingOff = deployment.off;
    ads.showAppOpenAd = true;
    ads.admobBannerIds = {"unit/banner-1", "unit/banner-2", "unit/banner-3"};
    // These names count from 0 like the list, so index 1 is interstitial-1, whereas index 1 of the
    // banners is banner-2.
    ads.admobInterstitialIds = {"unit/interstitial-0", "unit/interstitial-1", "unit/interstitial-2",
                                "unit/interstitial-3", "unit/interstitial-4"};
    ads.admobRewardedInterstitialID = "unit/rewarded-interstitial";
    ads.admobRewardedVideoID = "unit/rewarded";
    ads.appOpenAdID = "unit/app-open";
    scene.createObject("ConsentManager").addComponent<ConsentManager>();
}

} // namespace scenes
