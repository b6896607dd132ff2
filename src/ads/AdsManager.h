#pragma once
// The one long-lived owner of every ad. The rest of the game reaches advertising only through
// AdsManager::instance and the operations listed under "Boundary" below.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

class AdsManager : public engine::Component {
public:
    /// The live manager: set by the first manager created, never cleared.
    static engine::Ref<AdsManager> instance;

    // Settings of the scene object.
    bool StopShowingAdsOnLowEndDevices = true;
    bool ShowTestAds = false;
    bool showAppOpenAd = true;
    std::vector<std::string> admobBannerIds;
    std::vector<std::string> admobInterstitialIds;
    std::string admobRewardedInterstitialID;
    std::string admobRewardedVideoID;
    std::string appOpenAdID;

    /// Memory threshold in MB; 2048 from creation on, whatever the scene configured.
    int minRamSize = 2048;
    /// The device's total memory in MB, read on creation.
    float deviceRam = 0;

    /// The low-memory gate: with it on, every ad operation does nothing.
    bool isLowEndDevice() const {
        return StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize);
    }

    // --- Boundary -----------------------------------------------------------------------------
    /// Starts the ad SDK; the next scene of the build list loads once it has started, or at once
    /// on a low-end device.
    void InitializeAdmob();
    void showAdmobInterstitial();
    bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
    void ShowAdmobRewardVideoRewardInter();
    void hideAllAdmobBanners();
    void showAdMobBannerTopLeft();
    void showAdMobBannerTopRight();
    void showAdMobBannerBottomLeft();
    void showAdMobRectangleBannerBottomLeft();
    void showAdMobRectangleBannerTopLeft();
    void hideAdmobBottomLeftBanner();
    void hideAdmobTopLeftBanner();
    void hideAdmobTopRightBanner();

    // --- Start-up -----------------------------------------------------------------------------
    void OnInitializationComp();

    void awake() override;

    /// Clears the class-wide reference (tests start each case from a fresh process state).
    static void resetStatics() { instance.reset(); }

private:
    void loadNextScene();
};
