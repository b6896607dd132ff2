#pragma once
// The one long-lived owner of every ad. The rest of the game reaches advertising only through
// AdsManager::live (or withAds) and the operations listed under "Boundary" below.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AdsManager : public engine::Component {
public:
    /// The live manager of `engine`: set by the first manager created, never cleared.
    static engine::Ref<AdsManager>& instance(engine::Engine& engine);
    /// The live manager of `engine`, or nullptr (a scene started on its own has none).
    static AdsManager* live(engine::Engine& engine);

    // Our own test unit identifiers: with ShowTestAds every load uses the one of its format.
    static constexpr const char* testBannerId = "test-unit/banner";
    static constexpr const char* testInterstitialId = "test-unit/interstitial";
    static constexpr const char* testRewardedInterstitialId = "test-unit/rewarded-interstitial";
    static constexpr const char* testRewardedId = "test-unit/rewarded";
    /// Used by LoadAppOpenAd with ShowTestAds.
    static constexpr const char* testAppOpenId = "test-unit/app-open";
    /// Written into an empty appOpenAdID by checkForAdIds.
    static constexpr const char* fallbackAppOpenId = "test-unit/app-open-fallback";

    // Settings of the scene object.
    bool StopShowingAdsOnLowEndDevices = true;
    /// The deployment runs without any advertising, as a low-end device does (--ads=off).
    bool advertisingOff = false;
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
        return advertisingOff ||
               (StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize));
    }

    /// What the caller of a rewarded show wants done once the player has earned the reward; may
    /// be empty. It comes back through the call that asked for it, so the caller holds what it
    /// needs (a controller passes a weak reference to itself).
    using RewardHandler = std::function<void()>;

    // --- Boundary -----------------------------------------------------------------------------
    /// Starts the ad SDK; the next scene of the build list loads once it has started, or at once
    /// on a low-end device.
    void InitializeAdmob();
    /// Shows the first ready interstitial slot, if any, and refreshes all five slots.
    /// `placement` names the moment of the game that offers it (empty for none).
    void showAdmobInterstitial(std::string_view placement = {});
    /// True when a rewarded ad of either kind can be shown now; starts no load.
    bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
    /// Shows the rewarded ad, else the rewarded interstitial, else requests both. `onReward` runs
    /// when the player earns the reward of the ad shown.
    void ShowAdmobRewardVideoRewardInter(RewardHandler onReward = {});
    /// Hides every banner; loaded ones stay loaded.
    void hideAllAdmobBanners();
    void showAdMobBannerTopLeft();
    void showAdMobBannerTopRight();
    void showAdMobBannerBottomLeft();
    void showAdMobRectangleBannerBottomLeft();
    void showAdMobRectangleBannerTopLeft();
    void hideAdmobBottomLeftBanner();
    void hideAdmobTopLeftBanner();
    void hideAdmobTopRightBanner();

    // --- Start-up and app-open ad -------------------------------------------------------------
    void checkForAdIds();
    void OnInitializationComp();
    /// Discards the held app-open ad and requests a new one.
    void LoadAppOpenAd();
    /// Shows the held app-open ad if it can be shown, else requests one.
    void ShowAdmobAppOpenAd();
    void DelayInAppOpen();
    bool IsAdAvailable() const;
    void HideBannersForAppOpenAd();
    void ShowBannersForAppOpenAd();
    static ads::AdRequest CreateAdRequest() { return {}; }

    std::shared_ptr<ads::AppOpenAd> thisAppOpenAd;
    /// InitializeAdmob has started the ad SDK: the consent step is over and allowed ads. No
    /// app-open ad before that, whatever a pause and resume schedule.
    bool adSdkStarted = false;
    bool isShowingAppOpenAd = false;
    bool wentToBackground = false;
    bool isAdAlreadyShowing = false;

    // --- Banners ------------------------------------------------------------------------------
    enum class BannerSize {
        Standard,
        MediumRectangle,
        FullHeightRectangle,
        FullWidthAdaptive,
        CustomWidthAdaptive,
        Smart
    };
    /// One row of the slot table: the view field's name, its show operation ("" for none),
    /// size and position. The slot's group hide is the one of its position.
    struct BannerSlotRow {
        const char* view;
        const char* show;
        BannerSize size;
        ads::AdPosition position;
    };
    static constexpr int kBannerSlotCount = 27;
    static const std::array<BannerSlotRow, kBannerSlotCount> bannerSlotTable;
    /// A slot: its view and the flags `<view>Loaded` and `<view>Showing`.
    struct BannerSlot {
        std::shared_ptr<ads::BannerView> view;
        bool loaded = false;
        bool showing = false;
        /// Its position was hidden since the slot was last shown: a load that finishes now
        /// leaves the view hidden, so it does not count as showing.
        bool hidden = false;
    };
    std::array<BannerSlot, kBannerSlotCount> bannerSlots;
    /// The slot whose view field is named `view` ("bannerViewTop"); nullptr for none.
    BannerSlot* bannerSlot(std::string_view view);
    /// The show operation of slot `index` (0-based row of the table).
    void showBannerSlot(int index);
    /// Hides every slot at `position` (a group hide).
    void hideBannerGroup(ads::AdPosition position);
    /// The group hide operations in the order hideAllAdmobBanners runs them.
    struct BannerHide {
        const char* name;
        ads::AdPosition position;
    };
    static const std::array<BannerHide, 7> bannerHideTable;

    std::shared_ptr<ads::BannerView> showAdmobBanner(const std::shared_ptr<ads::BannerView>& view,
                                                     ads::AdSize size, ads::AdPosition position);
    std::shared_ptr<ads::BannerView> ShowAdmobBannerCollapsible(const std::shared_ptr<ads::BannerView>& view,
                                                                ads::AdSize size, ads::AdPosition position);
    void ListenToAdEvents(const std::shared_ptr<ads::BannerView>& view);
    void changeBannerBools(const ads::BannerView* view, bool state);
    void hideAdMobBanner(const std::shared_ptr<ads::BannerView>& view);

    int bannerInc = 0;
    ads::AdSize RectAdsize{300, 600};

    // --- Interstitials and rewarded ads -------------------------------------------------------
    static constexpr int kInterstitialSlots = 5;
    /// interstitialAd0 .. interstitialAd4.
    std::array<std::shared_ptr<ads::InterstitialAd>, kInterstitialSlots> interstitialAd;
    std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAD;
    std::shared_ptr<ads::RewardedAd> videoAD;
    /// The full-screen ad the game has shown, until it closes or fails to show. A reload of its
    /// field lets go of it without destroying it; it is destroyed once it has left the screen.
    std::shared_ptr<ads::FullScreenAd> adOnScreen;

    void tryToLoadAllInterstitials();
    /// loadAdMobInterstital0 .. 4 (also by name).
    void loadAdMobInterstital(int slot);
    /// loadInterstitialAdCustom0 .. 4.
    void loadInterstitialAdCustom(int slot, const std::string& adUnit);
    /// RegisterInterEvents0 .. 4.
    void RegisterInterEvents(int slot, const std::shared_ptr<ads::InterstitialAd>& ad);
    /// showAdmobInter0 .. 4 (also by name).
    bool showAdmobInter(int slot);

    void loadAdmobRewardedInterstitial();
    void LoadVideoAD();
    void RegisterRewardedInterEventHandlers(const std::shared_ptr<ads::RewardedInterstitialAd>& ad);
    void RegisterRewardedVideoEventHandlers(const std::shared_ptr<ads::RewardedAd>& ad);
    void ShowAdmobRewardedVideoAd(RewardHandler onReward = {});
    bool CheckIfAdmobRewardedVideoIsReady();
    void ShowAdmobRewardedInterstitial(RewardHandler onReward = {});
    bool checkIfAdmobRewardedInterstitialIsLoaded();

    AdsManager();
    void awake() override;
    void onApplicationPause(bool paused) override;

private:
    void loadNextScene();
    /// The low-memory gate, then the consent SDK: may ads be requested and shown now? A refusal
    /// by the consent SDK writes one log line naming `operation`.
    bool mayRequestAds(std::string_view operation);
    /// As mayRequestAds, and only once the consent step has started the ad SDK.
    bool mayUseAppOpenAd(std::string_view operation);
    /// Destroys the ad a field holds (unless it is on screen) and empties the field.
    template <class Ad> void discard(std::shared_ptr<Ad>& field);
    /// Stores a loaded ad, destroying the one an overlapping load stored before it.
    template <class Ad> void hold(std::shared_ptr<Ad>& field, std::shared_ptr<Ad> ad);
    /// `ad` is about to be shown.
    void putOnScreen(std::shared_ptr<ads::FullScreenAd> ad);
    /// `ad` has closed or failed to show; destroyed unless a field still holds it.
    void leftScreen(const ads::FullScreenAd* ad);
    bool holds(const ads::FullScreenAd* ad) const;
    std::shared_ptr<ads::BannerView> createAndLoadBanner(const std::shared_ptr<ads::BannerView>& view,
                                                         ads::AdSize size, ads::AdPosition position,
                                                         const ads::AdRequest& request);
    ads::AdSize resolveSize(BannerSize size);
    void RegisterAppOpenEventHandlers(const std::shared_ptr<ads::AppOpenAd>& ad);
    /// The notices both rewarded kinds share: showing while on screen, then `reload` once closed.
    void registerRewardedEventHandlers(ads::FullScreenAd& ad, void (AdsManager::*reload)());
    /// Shows a ready rewarded ad of either kind, or asks for one with `load`.
    template <class Ad>
    void showRewarded(const std::shared_ptr<Ad>& ad, void (AdsManager::*load)(), RewardHandler onReward);
};

/// Offers the interstitial of `placement` through the live ad manager; nothing when there is none.
inline void showInterstitial(engine::Engine& engine, std::string_view placement) {
    if (AdsManager* manager = AdsManager::live(engine))
        manager->showAdmobInterstitial(placement);
}

/// Runs ad operations on the live ad manager, in order; nothing when there is none.
template <class... Ops> void withAds(engine::Engine& engine, Ops... ops) {
    if (AdsManager* manager = AdsManager::live(engine))
        ((manager->*ops)(), ...);
}
