/*
 * Requests, holds, shows and replaces the game's ads from one component that outlives scene
 * changes. InitializeAdmob passes the device and consent gates and starts the SDK; its completion
 * notice schedules the first loads and moves to the next scene. Load results and ad events come
 * back through callbacks that test a reference to the manager before touching it, and closing a
 * full-screen ad requests its successor. Full-screen ads share adOnScreen, which keeps a shown ad
 * alive while its own field is emptied for a reload, so putOnScreen has to come before show.
 * Banners live in slots that run parallel to bannerSlotTable by index.
 */
#include "ads/AdsManager.h"

#include "platform/engine/Engine.h"

// Returned by reference because awake registers the manager by assigning through it.
engine::Ref<AdsManager>& AdsManager::instance(engine::Engine& engine) {
    return engine.instanceOf<AdsManager>();
}

AdsManager* AdsManager::live(engine::Engine& e) {
    return instance(e).get();
}

using ads::AdPosition;
using Size = AdsManager::BannerSize;

// Row i describes bannerSlots[i], so the order of the rows is part of the contract. A row with an
// empty show name gets no named operation from the constructor and is reached only through
// showBannerSlot with its index.
const std::array<AdsManager::BannerSlotRow, AdsManager::kBannerSlotCount> AdsManager::bannerSlotTable = {{
    {"bannerViewTop", "showAdMobBannerTop", Size::Standard, AdPosition::Top},
    {"bannerViewBottom", "showAdMobBannerBottom", Size::Standard, AdPosition::Bottom},
    {"bannerViewTopLeft", "showAdMobBannerTopLeft", Size::Standard, AdPosition::TopLeft},
    {"bannerViewTopRight", "showAdMobBannerTopRight", Size::Standard, AdPosition::TopRight},
    {"bannerViewBottomLeft", "showAdMobBannerBottomLeft", Size::Standard, AdPosition::BottomLeft},
    {"bannerViewBottomRight", "showAdMobBannerBottomRight", Size::Standard, AdPosition::BottomRight},
    {"bannerViewCenter", "showAdMobBannerCenter", Size::Standard, AdPosition::Center},
    {"bannerViewRectangleTop", "showAdMobRectangleBannerTop", Size::MediumRectangle, AdPosition::Top},
    {"bannerViewRectangleBottom", "showAdMobRectangleBannerBottom", Size::MediumRectangle,
     AdPosition::Bottom},
    {"bannerViewRectangleTopLeft", "showAdMobRectangleBannerTopLeft", Size::MediumRectangle,
     AdPosition::TopLeft},
    {"bannerViewRectangleTopRight", "showAdMobRectangleBannerTopRight", Size::MediumRectangle,
     AdPosition::TopRight},
    {"bannerViewRectangleBottomLeft", "showAdMobRectangleBannerBottomLeft", Size::MediumRectangle,
     AdPosition::BottomLeft},
    {"bannerViewRectangleBottomRight", "showAdMobRectangleBannerBottomRight", Size::MediumRectangle,
     AdPosition::BottomRight},
    {"bannerViewRectangleCenter", "showAdMobRectangleBannerCenter", Size::MediumRectangle,
     AdPosition::Center},
    {"bannerViewRectangleBottomLeftFullHeight", "showAdMobRectangleBannerBottomLeftFullHeight",
     Size::FullHeightRectangle, AdPosition::BottomLeft},
    {"bannerViewFullAdaptiveCentre", "showAdmobAdpativeBannerCenter", Size::FullWidthAdaptive,
     AdPosition::Center},
    {"bannerViewFullAdaptiveTop", "showAdmobAdpativeBannerTop", Size::FullWidthAdaptive, AdPosition::Top},
    {"bannerViewFullAdaptiveBottom", "showAdmobAdpativeBannerBottom", Size::FullWidthAdaptive,
     AdPosition::Bottom},
    {"bannerViewCustomWidthAdaptiveCentre", "", Size::CustomWidthAdaptive, AdPosition::Center},
    {"bannerViewCustomWidthAdaptiveTop", "showAdmobAdpativeBannerTopCustomWidth", Size::CustomWidthAdaptive,
     AdPosition::Top},
    {"bannerViewCustomWidthAdaptiveTopLeft", "showAdmobAdpativeBannerTopLeftCustomWidth",
     Size::CustomWidthAdaptive, AdPosition::TopLeft},
    {"bannerViewCustomWidthAdaptiveTopRight", "showAdmobAdpativeBannerTopRightCustomWidth",
     Size::CustomWidthAdaptive, AdPosition::TopRight},
    {"bannerViewCustomWidthAdaptiveBottom", "showAdmobAdpativeBannerBottomCustomWidth",
     Size::CustomWidthAdaptive, AdPosition::Bottom},
    {"bannerViewCustomWidthAdaptiveBottomLeft", "showAdmobAdpativeBannerBottomLeftCustomWidth",
     Size::CustomWidthAdaptive, AdPosition::BottomLeft},
    {"bannerViewCustomWidthAdaptiveBottomRight", "showAdmobAdpativeBannerBottomRightCustomWidth",
     Size::CustomWidthAdaptive, AdPosition::BottomRight},
    {"bannerViewSmartTop", "showAdmobSmartBannerTop", Size::Smart, AdPosition::Top},
    {"bannerViewSmartBottom", "showAdmobSmartBannerBottom", Size::Smart, AdPosition::Bottom},
}};

// hideAllAdmobBanners runs them in this order.
const std::array<AdsManager::BannerHide, 7> AdsManager::bannerHideTable = {{
    {"hideAdmobTopBanner", AdPosition::Top},
    {"hideAdmobBottomBanner", AdPosition::Bottom},
    {"hideAdmobBottomLeftBanner", AdPosition::BottomLeft},
    {"hideAdmobBottomRightBanner", AdPosition::BottomRight},
    {"hideAdmobCenterBanner", AdPosition::Center},
    {"hideAdmobTopLeftBanner", AdPosition::TopLeft},
    {"hideAdmobTopRightBanner", AdPosition::TopRight},
}};

namespace {
// The custom-width adaptive slots ask for this width.
constexpr int kCustomAdaptiveWidth = 500;
// Preload delay of interstitial slot N is (N + 1) times this.
constexpr double kInterstitialStagger = 0.5;

// Held, and the network says it can be shown now.
bool ready(const std::shared_ptr<ads::FullScreenAd>& ad) {
    return ad && ad->canShowAd();
}
} // namespace

AdsManager::AdsManager() {
    // Everything the scene data and the delayed calls reach by name.
    operation("InitializeAdmob", [this] { InitializeAdmob(); });
    // Run by name, an operation takes no arguments, so the defaults apply: this one offers an
    // interstitial with an empty placement, and the rewarded shows below run without a reward
    // handler.
    operation("showAdmobInterstitial", [this] { showAdmobInterstitial(); });
    operation("ShowAdmobRewardVideoRewardInter", [this] { ShowAdmobRewardVideoRewardInter(); });
    operation("hideAllAdmobBanners", [this] { hideAllAdmobBanners(); });
    operation("LoadAppOpenAd", [this] { LoadAppOpenAd(); });
    operation("ShowAdmobAppOpenAd", [this] { ShowAdmobAppOpenAd(); });
    operation("DelayInAppOpen", [this] { DelayInAppOpen(); });
    operation("LoadVideoAD", [this] { LoadVideoAD(); });
    operation("loadAdmobRewardedInterstitial", [this] { loadAdmobRewardedInterstitial(); });
    operation("ShowAdmobRewardedVideoAd", [this] { ShowAdmobRewardedVideoAd(); });
    operation("ShowAdmobRewardedInterstitial", [this] { ShowAdmobRewardedInterstitial(); });
    // The index is captured by value because the operation runs long after the loop has ended.
    for (int i = 0; i < kBannerSlotCount; ++i)
        if (*bannerSlotTable[i].show)
            operation(bannerSlotTable[i].show, [this, i] { showBannerSlot(i); });
    for (const BannerHide& hide : bannerHideTable)
        operation(hide.name, [this, position = hide.position] { hideBannerGroup(position); });
    // Registers loadAdMobInterstital0 to loadAdMobInterstital4 and showAdmobInter0 to
    // showAdmobInter4. tryToLoadAllInterstitials builds the same load names for its delayed calls,
    // so the spelling has to stay identical in both places.
    for (int n = 0; n < kInterstitialSlots; ++n) {
        operation("loadAdMobInterstital" + std::to_string(n), [this, n] { loadAdMobInterstital(n); });
        operation("showAdmobInter" + std::to_string(n), [this, n] { showAdmobInter(n); });
    }
}

void AdsManager::awake() {
    if (instance(engine()) && instance(engine()).get() != this) {
        // A copy from a reloaded start-up scene: the first manager stays in charge.
        engine().destroy(gameObject());
        // Returning here keeps the copy from registering itself or being marked to survive scene
        // loads.
        return;
    }
    instance(engine()) = ref<AdsManager>();
    minRamSize = 2048;
    // Until this line has run deviceRam is 0, which isLowEndDevice counts as below the threshold
    // when StopShowingAdsOnLowEndDevices is on. The comparison is strict: a device reporting
    // exactly 2048 MB gets ads, one reporting 2047 does not.
    deviceRam = static_cast<float>(engine().device().systemMemorySize());
    engine().dontDestroyOnLoad(gameObject());
}

// The target is relative to the scene active at the time of the call: from build index 0 it loads
// index 1. The order of the build list therefore decides what follows start-up.
void AdsManager::loadNextScene() {
    engine().scenes().loadSceneAsync(engine().activeScene().buildIndex() + 1);
}

bool AdsManager::mayRequestAds(std::string_view operation) {
    if (isLowEndDevice())
        return false;
    // Consent is asked only after the device gate, so a low-end device is refused without a log
    // line.
    if (engine().consent().canRequestAds())
        return true;
    engine().log().info(std::string(operation) + ": no ad, the player's consent does not allow ads");
    return false;
}

bool AdsManager::mayUseAppOpenAd(std::string_view operation) {
    if (!mayRequestAds(operation))
        return false;
    if (adSdkStarted)
        return true;
    engine().log().info(std::string(operation) + ": no app-open ad before the consent step has started ads");
    return false;
}

// An ad on screen loses only this field's reference. For example, slot 0 is shown and its refresh
// comes due while the ad is still up: the slot is emptied, adOnScreen keeps the ad, and leftScreen
// destroys it on closing because no field holds it any more.
template <class Ad> void AdsManager::discard(std::shared_ptr<Ad>& field) {
    if (field && field != adOnScreen)
        field->destroy();
    field = nullptr;
}

// Each load empties its field before asking, yet two requests can still be under way together.
// Whichever answer arrives last stays in the field.
template <class Ad> void AdsManager::hold(std::shared_ptr<Ad>& field, std::shared_ptr<Ad> ad) {
    discard(field);
    field = std::move(ad);
}

// Call this before show(): a close or failure notice is matched against adOnScreen, so one that
// arrived during show() would otherwise be ignored by leftScreen.
void AdsManager::putOnScreen(std::shared_ptr<ads::FullScreenAd> ad) {
    // The network refuses a second one while one is up; the first stays the one on screen.
    if (!adOnScreen)
        adOnScreen = std::move(ad);
}

void AdsManager::leftScreen(const ads::FullScreenAd* ad) {
    // The pointer comparison protects the ad that is up. If A is showing and B is refused, B's
    // failure notice arrives here and leaves A in place.
    if (!adOnScreen || adOnScreen.get() != ad)
        return;
    // The local reference keeps the object alive through destroy(). With adOnScreen already empty,
    // a later discard no longer spares this ad, which is how an ad still held by its field gets
    // destroyed after closing.
    std::shared_ptr<ads::FullScreenAd> gone = std::move(adOnScreen);
    adOnScreen = nullptr;
    if (!holds(gone.get()))
        gone->destroy();
}

// Compares addresses only. A null argument would match any empty field; leftScreen, the caller,
// has already ruled that out.
bool AdsManager::holds(const ads::FullScreenAd* ad) const {
    for (const auto& held : interstitialAd)
        if (held.get() == ad)
            return true;
    return rewardedInterstitialAD.get() == ad || videoAD.get() == ad || thisAppOpenAd.get() == ad;
}

// --- Start-up -------------------------------------------------------------------------------------

void AdsManager::InitializeAdmob() {
    // A refusal on either ground, low-end device or missing consent, still moves on to the next
    // scene; otherwise the game would stay in the start-up scene.
    if (!mayRequestAds("InitializeAdmob")) {
        loadNextScene();
        return;
    }
    // Set before initialize, because OnInitializationComp may call LoadAppOpenAd, which refuses
    // while this is false. The identifiers are filled in before initialize too, since the loads
    // that follow read them.
    adSdkStarted = true;
    checkForAdIds();
    engine().ads().initialize([self = ref<AdsManager>()](const ads::InitializationStatus&) {
        if (self)
            self->OnInitializationComp();
    });
}

// Fills empty identifiers but adds no entries, so an empty list stays empty. Only the first banner
// entry is patched here; createAndLoadBanner itself falls back to the test unit for any other
// empty one.
void AdsManager::checkForAdIds() {
    if (!admobBannerIds.empty() && admobBannerIds.front().empty())
        admobBannerIds.front() = testBannerId;
    for (std::string& id : admobInterstitialIds)
        if (id.empty())
            id = testInterstitialId;
    if (admobRewardedInterstitialID.empty())
        admobRewardedInterstitialID = testRewardedInterstitialId;
    if (admobRewardedVideoID.empty())
        admobRewardedVideoID = testRewardedId;
    if (appOpenAdID.empty())
        appOpenAdID = fallbackAppOpenId;
}

// Spreads the first requests out: the app-open ad at once if enabled, the interstitials at delays
// 0.5 to 2.5, the rewarded ad at 5 and the rewarded interstitial at 6. The scene changes before
// the delayed ones are due, which works because awake marked this object to survive scene loads.
void AdsManager::OnInitializationComp() {
    invoke("LoadVideoAD", 5);
    tryToLoadAllInterstitials();
    invoke("loadAdmobRewardedInterstitial", 6);
    if (showAppOpenAd)
        LoadAppOpenAd();
    loadNextScene();
}

// --- App-open ad ----------------------------------------------------------------------------------

void AdsManager::LoadAppOpenAd() {
    if (!mayUseAppOpenAd("LoadAppOpenAd"))
        return;
    // The field is empty from here until the answer arrives, so IsAdAvailable is false during a
    // load.
    discard(thisAppOpenAd);
    const std::string unit = ShowTestAds ? testAppOpenId : appOpenAdID;
    engine().ads().loadAppOpen(
        unit, CreateAdRequest(),
        [self = ref<AdsManager>()](const std::shared_ptr<ads::AppOpenAd>& ad, auto error) {
            if (!self)
                return;
            // An ad delivered together with an error counts as a failure. The field then stays
            // empty until something calls LoadAppOpenAd again.
            if (ad && !error) {
                self->hold(self->thisAppOpenAd, ad);
                self->RegisterAppOpenEventHandlers(ad);
            } else {
                self->engine().log().error(error ? error->message : "App open ad failed to load");
            }
        });
}

// The handlers are stored in the ad itself, so they capture its raw address for comparison;
// capturing the shared pointer would make the ad own itself and never be freed.
void AdsManager::RegisterAppOpenEventHandlers(const std::shared_ptr<ads::AppOpenAd>& ad) {
    ad->onAdImpressionRecorded = [self = ref<AdsManager>()] {
        if (self)
            self->isShowingAppOpenAd = true;
    };
    ad->onAdFullScreenContentClosed = [self = ref<AdsManager>(), raw = ad.get()] {
        if (!self)
            return;
        // Normally the field still holds this ad, so leftScreen only clears adOnScreen and the
        // discard below destroys it.
        self->leftScreen(raw);
        // A full-screen ad can itself cause a pause and resume. Clearing the flag stops the
        // DelayInAppOpen which that resume scheduled from putting up another ad straight after
        // this one.
        self->wentToBackground = false;
        self->discard(self->thisAppOpenAd);
        self->isShowingAppOpenAd = false;
        self->LoadAppOpenAd();
        self->ShowBannersForAppOpenAd();
    };
    // A failed show requests no replacement. The field is left empty, and the next
    // ShowAdmobAppOpenAd finds nothing and asks for an ad.
    ad->onAdFullScreenContentFailed = [self = ref<AdsManager>(), raw = ad.get()](const ads::AdError&) {
        if (!self)
            return;
        self->leftScreen(raw);
        self->discard(self->thisAppOpenAd);
        self->isShowingAppOpenAd = false;
        self->ShowBannersForAppOpenAd();
    };
}

bool AdsManager::IsAdAvailable() const {
    return thisAppOpenAd && thisAppOpenAd->canShowAd();
}

void AdsManager::ShowAdmobAppOpenAd() {
    if (!mayUseAppOpenAd("ShowAdmobAppOpenAd"))
        return;
    // With nothing to show this starts a load, and availability is tested again below. An answer
    // that comes later is only stored, and the ad waits for the next call.
    if (!IsAdAvailable())
        LoadAppOpenAd();
    if (IsAdAvailable() && !isShowingAppOpenAd) {
        putOnScreen(thisAppOpenAd);
        thisAppOpenAd->show();
        HideBannersForAppOpenAd();
    }
}

void AdsManager::onApplicationPause(bool paused) {
    if (paused) {
        wentToBackground = true;
        return;
    }
    // Quick switching in and out of the app leaves one pending call instead of several. The short
    // delay lets the closing handler of an ad clear wentToBackground before DelayInAppOpen reads
    // it.
    cancelInvoke("DelayInAppOpen");
    invoke("DelayInAppOpen", 0.15);
}

void AdsManager::DelayInAppOpen() {
    if (wentToBackground && showAppOpenAd && !isAdAlreadyShowing)
        ShowAdmobAppOpenAd();
}

// Leaves the showing flags untouched, unlike hideBannerGroup, because ShowBannersForAppOpenAd uses
// them to tell which banners to bring back.
void AdsManager::HideBannersForAppOpenAd() {
    if (isLowEndDevice())
        return;
    for (BannerSlot& slot : bannerSlots)
        if (slot.view && slot.showing)
            slot.view->hide();
}

void AdsManager::ShowBannersForAppOpenAd() {
    if (isLowEndDevice())
        return;
    for (BannerSlot& slot : bannerSlots)
        if (slot.view && slot.showing)
            slot.view->show();
}

// --- Banners --------------------------------------------------------------------------------------

AdsManager::BannerSlot* AdsManager::bannerSlot(std::string_view view) {
    for (int i = 0; i < kBannerSlotCount; ++i)
        if (view == bannerSlotTable[i].view)
            return &bannerSlots[i];
    return nullptr;
}

// Adaptive sizes depend on the orientation at the time of the call; a banner that is already
// loaded keeps the size it was created with.
ads::AdSize AdsManager::resolveSize(BannerSize size) {
    auto orientation =
        engine().device().portrait() ? ads::Orientation::Portrait : ads::Orientation::Landscape;
    switch (size) {
    case BannerSize::Standard:
        return ads::kBannerSize;
    case BannerSize::MediumRectangle:
        return ads::kMediumRectangleSize;
    case BannerSize::FullHeightRectangle:
        return RectAdsize;
    case BannerSize::FullWidthAdaptive:
        return engine().ads().anchoredAdaptiveBannerSize(orientation, ads::AdSize::FullWidth);
    case BannerSize::CustomWidthAdaptive:
        return engine().ads().anchoredAdaptiveBannerSize(orientation, kCustomAdaptiveWidth);
    case BannerSize::Smart:
        break;
    }
    // Smart ends up here, and so would a new enumerator added without a case of its own.
    return ads::kSmartBannerSize;
}

void AdsManager::showBannerSlot(int index) {
    const BannerSlotRow& row = bannerSlotTable[index];
    if (!mayRequestAds(row.show))
        return;
    BannerSlot& slot = bannerSlots[index];
    // Cleared before any load starts, because changeBannerBools reads it when the load finishes to
    // decide whether the banner counts as showing.
    slot.hidden = false;
    if (!slot.loaded) {
        // The showing flag is not set in this branch; it follows once the load notice arrives. A
        // view left from an earlier attempt is destroyed and replaced by createAndLoadBanner.
        slot.view = showAdmobBanner(slot.view, resolveSize(row.size), row.position);
    } else if (slot.view) {
        slot.view->show();
        slot.showing = true;
    }
}

// Works across sizes: TopLeft covers rows 2, 9 and 20. The loaded flag is kept, so the next
// showBannerSlot can show the same view again without a request.
void AdsManager::hideBannerGroup(AdPosition position) {
    for (int i = 0; i < kBannerSlotCount; ++i) {
        if (bannerSlotTable[i].position != position)
            continue;
        if (bannerSlots[i].view)
            bannerSlots[i].view->hide();
        bannerSlots[i].showing = false;
        // Matters for a load still under way: when it finishes, loaded becomes true but showing
        // stays false, so ShowBannersForAppOpenAd does not reveal a banner the game has hidden.
        bannerSlots[i].hidden = true;
    }
}

void AdsManager::hideAllAdmobBanners() {
    for (const BannerHide& hide : bannerHideTable)
        hideBannerGroup(hide.position);
}

std::shared_ptr<ads::BannerView> AdsManager::createAndLoadBanner(const std::shared_ptr<ads::BannerView>& view,
                                                                 ads::AdSize size, AdPosition position,
                                                                 const ads::AdRequest& request) {
    if (!mayRequestAds("showAdmobBanner"))
        return nullptr;
    if (view)
        view->destroy();
    std::string unit = testBannerId;
    if (!ShowTestAds) {
        const int count = static_cast<int>(admobBannerIds.size());
        // Takes the configured units in turn: with three entries, successive banners use 0, 1, 2
        // and then 0 again. An empty entry yields the test unit but still uses up its turn. With
        // an empty list the index returns to 0 each time, and with ShowTestAds it does not move.
        if (bannerInc < count && !admobBannerIds[bannerInc].empty())
            unit = admobBannerIds[bannerInc];
        if (++bannerInc >= count)
            bannerInc = 0;
    }
    auto created = engine().ads().createBannerView(unit, size, position);
    created->loadAd(request);
    ListenToAdEvents(created);
    return created;
}

std::shared_ptr<ads::BannerView> AdsManager::showAdmobBanner(const std::shared_ptr<ads::BannerView>& view,
                                                             ads::AdSize size, AdPosition position) {
    return createAndLoadBanner(view, size, position, CreateAdRequest());
}

std::shared_ptr<ads::BannerView>
AdsManager::ShowAdmobBannerCollapsible(const std::shared_ptr<ads::BannerView>& view, ads::AdSize size,
                                       AdPosition position) {
    ads::AdRequest request = CreateAdRequest();
    // Only the top and bottom edges have a value for this extra; at any other position the request
    // goes out as for an ordinary banner.
    if (position == AdPosition::Top)
        request.extras["collapsible"] = "top";
    else if (position == AdPosition::Bottom)
        request.extras["collapsible"] = "bottom";
    return createAndLoadBanner(view, size, position, request);
}

void AdsManager::ListenToAdEvents(const std::shared_ptr<ads::BannerView>& view) {
    // The view stores these callbacks, so a shared pointer in them would keep it alive for good.
    // Once the view is gone lock() yields null and changeBannerBools returns at once.
    std::weak_ptr<ads::BannerView> weak = view;
    view->onBannerAdLoaded = [self = ref<AdsManager>(), weak] {
        if (self)
            self->changeBannerBools(weak.lock().get(), true);
    };
    view->onBannerAdLoadFailed = [self = ref<AdsManager>(), weak](const ads::AdError&) {
        if (self)
            self->changeBannerBools(weak.lock().get(), false);
    };
}

// Finds the slot by the view's address. A late notice from a view that has since been replaced, or
// from one created outside the slots, matches none and changes nothing. After a failure loaded is
// false, so the next showBannerSlot creates a new view.
void AdsManager::changeBannerBools(const ads::BannerView* view, bool state) {
    if (!view)
        return;
    for (BannerSlot& slot : bannerSlots) {
        if (slot.view.get() == view) {
            slot.loaded = state;
            slot.showing = state && !slot.hidden;
            return;
        }
    }
}

void AdsManager::hideAdMobBanner(const std::shared_ptr<ads::BannerView>& view) {
    if (view)
        view->hide();
}

// This and the four show methods below name fixed rows of bannerSlotTable: 2, 3, 4, 9 and 11.
// Inserting or moving a row above them makes them show a different banner.
void AdsManager::showAdMobBannerTopLeft() {
    showBannerSlot(2);
}
void AdsManager::showAdMobBannerTopRight() {
    showBannerSlot(3);
}
void AdsManager::showAdMobBannerBottomLeft() {
    showBannerSlot(4);
}
void AdsManager::showAdMobRectangleBannerTopLeft() {
    showBannerSlot(9);
}
void AdsManager::showAdMobRectangleBannerBottomLeft() {
    showBannerSlot(11);
}
void AdsManager::hideAdmobBottomLeftBanner() {
    hideBannerGroup(AdPosition::BottomLeft);
}
void AdsManager::hideAdmobTopLeftBanner() {
    hideBannerGroup(AdPosition::TopLeft);
}
void AdsManager::hideAdmobTopRightBanner() {
    hideBannerGroup(AdPosition::TopRight);
}

// --- Interstitials --------------------------------------------------------------------------------

void AdsManager::tryToLoadAllInterstitials() {
    // Slot 0 is due after 0.5, slot 1 after 1.0, up to slot 4 after 2.5. Each of these loads first
    // discards what its slot holds, including an ad that was ready but not shown.
    for (int n = 0; n < kInterstitialSlots; ++n)
        invoke("loadAdMobInterstital" + std::to_string(n), kInterstitialStagger * (n + 1));
}

void AdsManager::loadAdMobInterstital(int slot) {
    if (!mayRequestAds("loadAdMobInterstital" + std::to_string(slot)))
        return;
    // Done before the unit is chosen, so a slot without a configured unit ends up empty: with
    // three identifiers and ShowTestAds off, slots 3 and 4 request nothing.
    discard(interstitialAd[slot]);
    if (ShowTestAds)
        loadInterstitialAdCustom(slot, testInterstitialId);
    else if (static_cast<int>(admobInterstitialIds.size()) > slot)
        loadInterstitialAdCustom(slot, admobInterstitialIds[slot]);
}

void AdsManager::loadInterstitialAdCustom(int slot, const std::string& adUnit) {
    if (!mayRequestAds("loadInterstitialAdCustom" + std::to_string(slot)))
        return;
    engine().ads().loadInterstitial(
        adUnit, CreateAdRequest(),
        [self = ref<AdsManager>(), slot](const std::shared_ptr<ads::InterstitialAd>& ad, auto error) {
            // A failed load is dropped without a log line, and the slot stays empty until its next
            // refresh.
            if (!self || !ad || error)
                return;
            self->hold(self->interstitialAd[slot], ad);
            self->RegisterInterEvents(slot, ad);
        });
}

void AdsManager::RegisterInterEvents(int slot, const std::shared_ptr<ads::InterstitialAd>& ad) {
    ad->onAdImpressionRecorded = [self = ref<AdsManager>()] {
        if (self)
            self->isAdAlreadyShowing = true;
    };
    ad->onAdFullScreenContentClosed = [self = ref<AdsManager>(), slot, raw = ad.get()] {
        if (!self)
            return;
        self->leftScreen(raw);
        self->wentToBackground = false;
        // Its discard destroys the closed ad if the slot still holds it, then requests the next
        // one for the same slot.
        self->loadAdMobInterstital(slot);
        self->isAdAlreadyShowing = false;
    };
    // The ad stays in its slot after a failed show. Both show methods have scheduled a refresh of
    // all slots, which replaces it.
    ad->onAdFullScreenContentFailed = [self = ref<AdsManager>(), raw = ad.get()](const ads::AdError&) {
        if (self)
            self->leftScreen(raw);
    };
}

// Tries this slot alone and reports whether show was called. Unlike showAdmobInterstitial, it
// schedules no refresh when the slot has nothing ready.
bool AdsManager::showAdmobInter(int slot) {
    if (!mayRequestAds("showAdmobInter" + std::to_string(slot)) || !ready(interstitialAd[slot]))
        return false;
    // An offer by slot is unnamed: it must not carry the name of the last named one.
    engine().ads().setPlacement({});
    putOnScreen(interstitialAd[slot]);
    interstitialAd[slot]->show();
    tryToLoadAllInterstitials();
    return true;
}

void AdsManager::showAdmobInterstitial(std::string_view placement) {
    if (!mayRequestAds("showAdmobInterstitial"))
        return;
    // Set before the search, so the name is passed on even when no slot turns out to be ready.
    engine().ads().setPlacement(std::string(placement));
    for (auto& ad : interstitialAd) {
        if (ready(ad)) {
            putOnScreen(ad);
            ad->show();
            break;
        }
    }
    // Runs whether or not an ad was shown, so an offer that found every slot empty still requests
    // ads for the next one.
    tryToLoadAllInterstitials();
}

// --- Rewarded ads ---------------------------------------------------------------------------------

void AdsManager::loadAdmobRewardedInterstitial() {
    if (!mayRequestAds("loadAdmobRewardedInterstitial"))
        return;
    discard(rewardedInterstitialAD);
    engine().ads().loadRewardedInterstitial(
        ShowTestAds ? testRewardedInterstitialId : admobRewardedInterstitialID, CreateAdRequest(),
        [self = ref<AdsManager>()](const std::shared_ptr<ads::RewardedInterstitialAd>& ad, auto error) {
            if (!self || !ad || error)
                return;
            self->hold(self->rewardedInterstitialAD, ad);
            self->RegisterRewardedInterEventHandlers(ad);
        });
}

void AdsManager::LoadVideoAD() {
    if (!mayRequestAds("LoadVideoAD"))
        return;
    discard(videoAD);
    engine().ads().loadRewarded(
        ShowTestAds ? testRewardedId : admobRewardedVideoID, CreateAdRequest(),
        [self = ref<AdsManager>()](const std::shared_ptr<ads::RewardedAd>& ad, auto error) {
            if (!self || !ad || error)
                return;
            self->hold(self->videoAD, ad);
            self->RegisterRewardedVideoEventHandlers(ad);
        });
}

// `reload` is the load method of the ad's own kind. It runs last on closing, and its discard
// destroys the closed ad if the field still holds it.
void AdsManager::registerRewardedEventHandlers(ads::FullScreenAd& ad, void (AdsManager::*reload)()) {
    ad.onAdImpressionRecorded = [self = ref<AdsManager>()] {
        if (self)
            self->isAdAlreadyShowing = true;
    };
    ad.onAdFullScreenContentClosed = [self = ref<AdsManager>(), reload, raw = &ad] {
        if (!self)
            return;
        self->leftScreen(raw);
        self->isAdAlreadyShowing = false;
        self->wentToBackground = false;
        (self.get()->*reload)();
    };
    ad.onAdFullScreenContentFailed = [self = ref<AdsManager>(), raw = &ad](const ads::AdError&) {
        if (self)
            self->leftScreen(raw);
    };
}

void AdsManager::RegisterRewardedInterEventHandlers(const std::shared_ptr<ads::RewardedInterstitialAd>& ad) {
    registerRewardedEventHandlers(*ad, &AdsManager::loadAdmobRewardedInterstitial);
}

void AdsManager::RegisterRewardedVideoEventHandlers(const std::shared_ptr<ads::RewardedAd>& ad) {
    registerRewardedEventHandlers(*ad, &AdsManager::LoadVideoAD);
}

bool AdsManager::checkIfAdmobRewardedInterstitialIsLoaded() {
    return !isLowEndDevice() && ready(rewardedInterstitialAD);
}

// Asking can start a load: a held ad that can no longer be shown is replaced. An empty field, as
// during a load, just answers false without a further request.
bool AdsManager::CheckIfAdmobRewardedVideoIsReady() {
    if (isLowEndDevice() || !videoAD)
        return false;
    if (videoAD->canShowAd())
        return true;
    LoadVideoAD();
    return false;
}

bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
    if (isLowEndDevice())
        return false;
    // Tests videoAD directly, since CheckIfAdmobRewardedVideoIsReady could start a load.
    return ready(videoAD) || checkIfAdmobRewardedInterstitialIsLoaded();
}

template <class Ad>
void AdsManager::showRewarded(const std::shared_ptr<Ad>& ad, void (AdsManager::*load)(),
                              RewardHandler onReward) {
    if (!mayRequestAds("ShowAdmobRewarded"))
        return;
    // Without a ready ad the handler is dropped, not kept for the ad now requested: onReward never
    // runs for this call, and the caller has to ask again.
    if (!ready(ad)) {
        (this->*load)();
        return;
    }
    putOnScreen(ad);
    // The handler travels inside the reward callback, so it runs only if the network reports a
    // reward; closing the ad early without one leaves it uncalled. An empty handler is allowed.
    ad->show([self = ref<AdsManager>(), onReward = std::move(onReward)](const ads::Reward&) {
        if (self && onReward)
            onReward();
    });
}

void AdsManager::ShowAdmobRewardedVideoAd(RewardHandler onReward) {
    showRewarded(videoAD, &AdsManager::LoadVideoAD, std::move(onReward));
}

void AdsManager::ShowAdmobRewardedInterstitial(RewardHandler onReward) {
    showRewarded(rewardedInterstitialAD, &AdsManager::loadAdmobRewardedInterstitial, std::move(onReward));
}

void AdsManager::ShowAdmobRewardVideoRewardInter(RewardHandler onReward) {
    if (!mayRequestAds("ShowAdmobRewardVideoRewardInter"))
        return;
    // The handler is moved in one branch only. When neither kind is ready it is dropped, and both
    // kinds are requested for a later call, the rewarded interstitial after a delay of 1.
    if (ready(videoAD)) {
        ShowAdmobRewardedVideoAd(std::move(onReward));
    } else if (checkIfAdmobRewardedInterstitialIsLoaded()) {
        ShowAdmobRewardedInterstitial(std::move(onReward));
        // The rewarded interstitial was used because no rewarded ad was ready, so one is requested
        // now for the next time.
        LoadVideoAD();
    } else {
        LoadVideoAD();
        invoke("loadAdmobRewardedInterstitial", 1);
    }
}
