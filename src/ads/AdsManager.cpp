#include "ads/AdsManager.h"

#include "platform/engine/Engine.h"

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    if (instance && instance.get() != this) {
        engine().destroy(gameObject());
    } else {
        instance = ref<AdsManager>();
    }
    minRamSize = 2048;
    deviceRam = static_cast<float>(engine().device().systemMemorySize());
    engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::loadNextScene() {
    engine().scenes().loadSceneAsync(engine().activeScene().buildIndex() + 1);
}

void AdsManager::InitializeAdmob() {
    if (isLowEndDevice()) {
        loadNextScene();
        return;
    }
    engine().ads().initialize([self = ref<AdsManager>()](const ads::InitializationStatus&) {
        if (self)
            self->OnInitializationComp();
    });
}

void AdsManager::OnInitializationComp() {
    loadNextScene();
}

void AdsManager::showAdmobInterstitial() {}
bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
    return false;
}
void AdsManager::ShowAdmobRewardVideoRewardInter() {}
void AdsManager::hideAllAdmobBanners() {}
void AdsManager::showAdMobBannerTopLeft() {}
void AdsManager::showAdMobBannerTopRight() {}
void AdsManager::showAdMobBannerBottomLeft() {}
void AdsManager::showAdMobRectangleBannerBottomLeft() {}
void AdsManager::showAdMobRectangleBannerTopLeft() {}
void AdsManager::hideAdmobBottomLeftBanner() {}
void AdsManager::hideAdmobTopLeftBanner() {}
void AdsManager::hideAdmobTopRightBanner() {}
