#include "scenes/Scenes.h"

#include "ads/AdsManager.h"
#include "ads/ConsentManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scenes {

void buildBootScene(engine::Scene& scene) {
    auto& ads = scene.createObject("AdsManager").addComponent<AdsManager>();
    ads.StopShowingAdsOnLowEndDevices = true;
    ads.ShowTestAds = false;
    ads.showAppOpenAd = true;
    scene.createObject("ConsentManager").addComponent<ConsentManager>();
}

} // namespace scenes
