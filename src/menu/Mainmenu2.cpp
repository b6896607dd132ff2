#include "menu/Mainmenu2.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/PrefKeys.h"
#include "core/SaveCode.h"
#include "menu/CoverTimings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/DriverControls.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

engine::Ref<Mainmenu2>& Mainmenu2::Instance(engine::Engine& engine) {
    return engine.instanceOf<Mainmenu2>();
}

namespace {

// The start panel and the two panels the transitions address by position.
constexpr std::size_t kMenuChild = 1;
// These positions depend on the order of the children in the scene; reordering them makes
// setChildActive() switch a different object.
constexpr std::size_t kGarageChild = 2;
constexpr std::size_t kStartPanelChild = 8;

using engine::setActive;

// Only starts the clip. The moves started after it run on their own fixed delays and do not wait
// for it to end, so a longer clip needs a longer first delay.
void playAnimation(const Mainmenu2::ObjectRef& panel, std::string_view clip) {
    if (!panel)
        return;
    if (auto* animation = panel->getComponent<engine::Animation>())
        animation->play(clip);
}

/// A pasted save code: the progress it holds, and the menu again to show it; or, when it is
/// refused, the reason on screen and nothing changed.
void restoreProgress(engine::Engine& e, const std::string& code) {
    std::optional<std::string> refused = core::restoreSaveCode(e.prefs(), code);
    e.log().info(refused ? "Save code refused" : "Save code restored");
    e.overlays().showNotice({refused.value_or("Progress restored"), e.time().unscaledTime()});
    if (!refused)
        e.scenes().loadScene(e.activeScene().name());
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The result is a view into the caller's text, so that text must outlive it. Text of nothing but
// spaces gives an empty view.
std::string_view trimmed(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// One garage entry. Car numbers start at 1, so car n is described by kVehicles[n - 1].
struct Vehicle {
    // Display text only. BuyMethod() charges the number in price, so the two have to be changed
    // together.
    const char* priceText; // "" for the free vehicle
    int price;
    const char* ownershipKey; // nullptr: always owned
};

// Vehicles 4 and 5 share one ownership key on purpose: buying either owns both. Prices name
// the currency as the balance does.
constexpr Vehicle kVehicles[5] = {
    {"", 0, nullptr},
    {"3000 COINS", 3000, keys::Truck1},
    {"5000 COINS", 5000, keys::Truck2},
    {"6000 COINS", 6000, keys::Truck3},
    {"8000 COINS", 8000, keys::Truck3},
};

// Names sent to analytics, indexed by mode number minus one.
constexpr const char* kModeLabels[] = {"Driving_School", "Car_Parking", "Zig_Zag"};

} // namespace

// Pairs a command word with its action. The lambdas in the table capture nothing, so they convert
// to plain function pointers and take the menu as an argument.
struct Mainmenu2::Command {
    const char* name;
    void (*run)(Mainmenu2&);
};

const Mainmenu2::Command Mainmenu2::kCommands[] = {
    {"setting",
     [](Mainmenu2& m) {
         // The closing clip plays during the first second of SettingWait(), before the black cover
         // appears.
         playAnimation(m.MainMenuPanel, "MenuAnimRev");
         m.startMove(m.SettingWait());
         if (m.engine().device().networkReachable())
             AnalyticsManager::Setting(m.engine());
     }},
    {"exit",
     [](Mainmenu2& m) {
         playAnimation(m.MainMenuPanel, "MenuAnimRev");
         m.startMove(m.ExitWait());
         if (m.engine().device().networkReachable())
             AnalyticsManager::Exit(m.engine());
     }},
    {"yes", [](Mainmenu2& m) { m.engine().device().quit(); }},
    {"no",
     [](Mainmenu2& m) {
         playAnimation(m.ExitPanel, "ExitPnlAnimRev");
         m.startMove(m.ExittoMenu());
     }},
    {"BackFromSetting",
     [](Mainmenu2& m) {
         setActive(m.SettingPanel, false);
         setActive(m.MainMenuPanel, true);
         withAds(m.engine(), &AdsManager::hideAdmobBottomLeftBanner);
     }},
    {"startmainmenu", [](Mainmenu2& m) { m.startMove(m.MenuWait()); }},
    {"backfromselection",
     [](Mainmenu2& m) {
         playAnimation(m.TractorSelectionPanel, "GaragePnlAnimRev");
         m.startMove(m.GaragetoMenu());
     }},
    {"backfrommode",
     [](Mainmenu2& m) {
         playAnimation(m.ModeSelectionPanel, "ModePnlAnimRev");
         m.startMove(m.ModetoGarage());
     }},
    {"backfromlevel",
     [](Mainmenu2& m) {
         if (m.Mode1 && m.Mode1->activeInHierarchy())
             playAnimation(m.Mode1, "LevelPanelAnimRev");
         else if (m.Mode2 && m.Mode2->activeInHierarchy())
             playAnimation(m.Mode2, "ParkingModeLevelsRev");
         m.startMove(m.LeveltoMode());
     }},
    {"level1", [](Mainmenu2& m) { m.startLevel(1); }},
    {"level2", [](Mainmenu2& m) { m.startLevel(2); }},
    {"level3", [](Mainmenu2& m) { m.startLevel(3); }},
    {"level4", [](Mainmenu2& m) { m.startLevel(4); }},
    {"level5", [](Mainmenu2& m) { m.startLevel(5); }},
    {"savecode",
     [](Mainmenu2& m) {
         if (auto* exchange = m.engine().device().textExchange())
             exchange->show(core::saveCode(m.engine().prefs()));
     }},
    {"restore",
     [](Mainmenu2& m) {
         if (auto* exchange = m.engine().device().textExchange())
             exchange->ask([&e = m.engine()](const std::string& code) { restoreProgress(e, code); });
     }},
    {"rateus", [](Mainmenu2& m) { m.openPage(m.RateUsPage); }},
    {"more", [](Mainmenu2& m) { m.openPage(m.MoreGamesPage); }},
    {"privacy", [](Mainmenu2& m) { m.openPage(m.PrivacyPolicyPage); }},
};

Mainmenu2::Mainmenu2() {
    using Op = void (Mainmenu2::*)();
    static constexpr std::pair<const char*, Op> kPlainOperations[] = {
        {"Play", &Mainmenu2::Play},
        {"SkipCutscene", &Mainmenu2::SkipCutscene},
        {"StartGame", &Mainmenu2::StartGame},
        {"SettingBack", &Mainmenu2::SettingBack},
        {"Select", &Mainmenu2::Select},
        {"Selectmode1", &Mainmenu2::Selectmode1},
        {"Selectmode2", &Mainmenu2::Selectmode2},
        {"ZigZag", &Mainmenu2::ZigZag},
        {"SelectCar", &Mainmenu2::SelectCar},
        {"CarNumberIncrease", &Mainmenu2::CarNumberIncrease},
        {"CarNumberDecrease", &Mainmenu2::CarNumberDecrease},
        {"BuyMethod", &Mainmenu2::BuyMethod},
        {"MenuCarPosn", &Mainmenu2::MenuCarPosn},
        {"GargCarPosn", &Mainmenu2::GargCarPosn},
        {"changevolume", &Mainmenu2::changevolume},
        {"changevolume1", &Mainmenu2::changevolume1},
        {"Steering", &Mainmenu2::Steering},
        {"Arrows", &Mainmenu2::Arrows},
        {"GiveRewardMenu", &Mainmenu2::GiveRewardMenu},
        {"Addcoinbtn", &Mainmenu2::Addcoinbtn},
        {"BusAdBtn", &Mainmenu2::BusAdBtn},
        {"TractorAdBtn", &Mainmenu2::TractorAdBtn},
    };
    // A press during a panel move would act on the screen that is going away (buy with the
    // garage's arrows after SELECT, open a second panel): the buttons wait for the move to end.
    for (const auto& entry : kPlainOperations)
        operation(entry.first, [this, op = entry.second] {
            if (!moving())
                (this->*op)();
        });
    operation<std::string>("MenuSelection", [this](const std::string& s) {
        if (!moving())
            MenuSelection(s);
    });
    operation<std::string>("MenuReward", [this](const std::string& s) {
        if (!moving())
            MenuReward(s);
    });
    operation<float>("updatevolume", [this](float v) { updatevolume(v); });
    // A level beyond the five, named by the selection's level id (the world pages set it).
    operation("playLevelFromData", [this] {
        if (!moving())
            startLevel(core::kLevelFromData);
    });
}

// Counts the move before it starts and adds a last step that counts it down, so the buttons come
// back only after the move's own final switch. A panel change started with startSequence() alone
// would leave the buttons live. A move stopped halfway would leave the count raised.
void Mainmenu2::startMove(engine::Sequence move) {
    ++movesRunning_;
    move.then([this] { --movesRunning_; });
    startSequence(std::move(move));
}

// --- Start-up --------------------------------------------------------------------------------

void Mainmenu2::awake() {
    Instance(engine()) = ref<Mainmenu2>();
}

void Mainmenu2::start() {
    engine::Engine& e = engine();
    e.device().setTargetFrameRate(60);
    e.device().setCursorVisible(true);
    e.device().setCursorLocked(false);
    e.time().setTimeScale(1);
    // A landscape scene, whichever way the player left the portrait zig-zag game.
    e.device().setOrientation(engine::ScreenOrientation::LandscapeLeft);

    carNumber(engine()) = 1;
    carindex = 1;

    // The intro's start button appears after 3 s whatever the intro does meanwhile.
    startSequence(engine::Sequence().wait(3).then([this] { setActive(starbtn, true); }));

    MenuCarPosn();

    switch (e.prefs().getInt(keys::sound, 0)) {
    case 1:
        e.setMasterVolume(0);
        break;
    case 2:
        e.setMasterVolume(1);
        break;
    default:
        break;
    }

    if (e.prefs().getInt(keys::startpanel, 0) == 1 && !isNext) {
        setChildActive(kStartPanelChild, false);
        setChildActive(kMenuChild, true);
    }

    SelectCar();

    // The sliders show the volumes in force: the stored music volume, which the music takes
    // again, and the master volume.
    musicVolume = e.prefs().getFloat(keys::volume, musicVolume);
    if (musicslider)
        musicslider->setValueWithoutNotify(musicVolume);
    for (auto* slider : {&volumeslider, &volumeslider1})
        if (*slider)
            (*slider)->setValueWithoutNotify(e.masterVolume());

    bool canCopy = e.device().textExchange() != nullptr;
    setActive(SaveCodeButton, canCopy);
    setActive(RestoreButton, canCopy);

    withAds(engine(), &AdsManager::hideAllAdmobBanners);
    withAds(engine(), &AdsManager::showAdMobBannerTopRight);
    withAds(engine(), &AdsManager::showAdMobBannerTopLeft);

    if (e.device().networkReachable())
        AnalyticsManager::MainMenu(e);
}

void Mainmenu2::update() {
    if (Music)
        Music->volume = musicVolume;
    // A phone's back button, Escape in the window: what the open panel's own back button does.
    if (engine().input().getButtonDown("Cancel") && !moving())
        goBack();
}

void Mainmenu2::goBack() {
    using Back = void (*)(Mainmenu2&);
    static constexpr std::pair<ObjectRef Mainmenu2::*, Back> kBackButtons[] = {
        {&Mainmenu2::ExitPanel, [](Mainmenu2& m) { m.MenuSelection("no"); }},
        {&Mainmenu2::SettingPanel, [](Mainmenu2& m) { m.SettingBack(); }},
        {&Mainmenu2::Mode1, [](Mainmenu2& m) { m.MenuSelection("backfromlevel"); }},
        {&Mainmenu2::Mode2, [](Mainmenu2& m) { m.MenuSelection("backfromlevel"); }},
        {&Mainmenu2::ModeSelectionPanel, [](Mainmenu2& m) { m.MenuSelection("backfrommode"); }},
        {&Mainmenu2::TractorSelectionPanel, [](Mainmenu2& m) { m.MenuSelection("backfromselection"); }},
    };
    for (const auto& [panel, back] : kBackButtons)
        if (const ObjectRef& p = this->*panel; p && p->activeInHierarchy()) {
            back(*this);
            return;
        }
}

// --- Intro and start panel -------------------------------------------------------------------

void Mainmenu2::endIntro() {
    // Leaves the panels alone, so moves from the menu to another panel can use it as well as
    // leaveIntro(). On later visits it sets the same states again.
    setActive(starbtn, false);
    setActive(cutscenecam, false);
    setActive(jeepcut, false);
    setActive(maincamera, true);
    introOver_ = true;
}

void Mainmenu2::leaveIntro() {
    setActive(MainMenuPanel, true);
    endIntro();
}

void Mainmenu2::SkipCutscene() {
    // The end hook's timer sits on the main menu panel and starts again whenever the panel
    // shows: the intro ends once per visit, and never under a move's cover.
    if (introOver_ || moving())
        return;
    // With no move running, no later step would take away a black cover that is still up, so it is
    // hidden here after the menu and camera are in place.
    leaveIntro();
    setActive(BlkScrn, false);
}

void Mainmenu2::StartGame() {
    // start() reads this on later visits to leave out the start panel.
    engine().prefs().setInt(keys::startpanel, 1);
    engine().time().setTimeScale(1);
    setChildActive(kStartPanelChild, false);
    setChildActive(kMenuChild, true);
    engine().prefs().setInt(keys::coins, 500);
}

// --- Commands and operations that start moves ------------------------------------------------

void Mainmenu2::MenuSelection(const std::string& str) {
    // Text typed into the scene as " Level1 " still finds level1. Text that matches no command
    // does nothing.
    std::string command = lowered(trimmed(str));
    for (const Command& c : kCommands)
        if (command == lowered(c.name)) {
            c.run(*this);
            return;
        }
}

void Mainmenu2::Play() {
    playAnimation(MainMenuPanel, "MenuAnimRev");
    startMove(GarageWait());
}

void Mainmenu2::SettingBack() {
    playAnimation(SettingPanel, "SettingPnlAnimRev");
    startMove(SettingtoMenu());
}

void Mainmenu2::Select() {
    playAnimation(TractorSelectionPanel, "GaragePnlAnimRev");
    startMove(ModeWait());
}

void Mainmenu2::Selectmode1() {
    // Set before the move starts, because the level panel's lock component checks the selected
    // mode when the panel is enabled at the end of the move.
    modeno(engine()) = 1;
    playAnimation(ModeSelectionPanel, "ModePnlAnimRev");
    startMove(LevelWait());
    if (engine().device().networkReachable())
        AnalyticsManager::SelectMode(engine(), kModeLabels[0]);
}

void Mainmenu2::Selectmode2() {
    // Follows Selectmode1() with the parking levels: LevelWait1() shows Mode2 where LevelWait()
    // shows Mode1.
    modeno(engine()) = 2;
    playAnimation(ModeSelectionPanel, "ModePnlAnimRev");
    startMove(LevelWait1());
    if (engine().device().networkReachable())
        AnalyticsManager::SelectMode(engine(), kModeLabels[1]);
}

void Mainmenu2::ZigZag() {
    modeno(engine()) = 3;
    playAnimation(ModeSelectionPanel, "ModePnlAnimRev");
    // No level panel follows in this mode; the move loads the scene itself.
    startMove(loadZigZag());
    if (engine().device().networkReachable())
        AnalyticsManager::SelectMode(engine(), kModeLabels[2]);
}

void Mainmenu2::startLevel(int level) {
    if (level != core::kLevelFromData)
        core::selection(engine()).levelId.clear();
    levelNo(engine()) = level;
    startMove(load_Loading());
}

void Mainmenu2::LevelSelectionAnalytics() {
    if (modeno(engine()) == 1 && engine().device().networkReachable())
        AnalyticsManager::ModeLevelSelect(engine(), kModeLabels[0], std::to_string(levelNo(engine())));
    const std::string& id = core::selection(engine()).levelId;
    if (modeno(engine()) == 2 && engine().device().networkReachable())
        AnalyticsManager::ModeLevelSelect(engine(), kModeLabels[1],
                                          id.empty() ? std::to_string(levelNo(engine())) : id);
}

// --- Transition sequences --------------------------------------------------------------------

Mainmenu2::ObjectRef& Mainmenu2::adsCover() {
    // Without advertising there is no ad to load: the assets panel covers the ad cover's time too.
    AdsManager* ads = AdsManager::live(engine());
    // Chosen when the step runs, not when the sequence is built. A low-end device gets the assets
    // panel even with advertising live.
    return ads && !ads->isLowEndDevice() ? LoadAdsPanel : AssetsLoadingPnl;
}

engine::Sequence Mainmenu2::forwardMove(const char* placement, double firstDelay, std::function<void()> step3,
                                        std::function<void()> finalSwitch) {
    return engine::Sequence()
        .wait(firstDelay)
        .then([this] { setActive(BlkScrn, true); })
        .wait(menu::kCovers.blackCover)
        .then([this, step3 = std::move(step3)] {
            step3();
            setActive(adsCover(), true);
        })
        .wait(menu::kCovers.adCover)
        .then([this, placement] {
            showInterstitial(engine(), placement);
            setActive(LoadAdsPanel, false);
            setActive(AssetsLoadingPnl, true);
        })
        .wait(menu::kCovers.assetsCover)
        .then([this, finalSwitch = std::move(finalSwitch)] {
            setActive(AssetsLoadingPnl, false);
            finalSwitch();
        });
}

engine::Sequence Mainmenu2::backMove(double firstDelay, std::function<void()> finalSwitch) {
    return engine::Sequence()
        .wait(firstDelay)
        .then([this] { setActive(BlkScrn, true); })
        .wait(menu::kCovers.blackCover)
        .then(std::move(finalSwitch));
}

engine::Sequence Mainmenu2::GarageWait() {
    return forwardMove(
        "menu-garage", 0.9,
        [this] {
            setActive(MainMenuPanel, false);
            endIntro(); // under the cover: the menu it played behind is left
        },
        [this] {
            setActive(floor, true);
            setCarAnimations(true);
            setActive(maincamera, false);
            setActive(garagecam, true);
            setActive(TractorSelectionPanel, true);
            setActive(BlkScrn, false);
            GargCarPosn();
        });
}

engine::Sequence Mainmenu2::SettingtoMenu() {
    return forwardMove(
        "settings-menu", 0.7,
        [this] {
            setActive(BlkScrn, false);
            withAds(engine(), &AdsManager::hideAdmobBottomLeftBanner);
        },
        [this] {
            setActive(SettingPanel, false);
            setActive(MainMenuPanel, true);
        });
}

engine::Sequence Mainmenu2::ExittoMenu() {
    return forwardMove(
        "exit-menu", 0.6,
        [this] {
            setActive(BlkScrn, false);
            withAds(engine(), &AdsManager::hideAdmobBottomLeftBanner);
        },
        [this] {
            setActive(ExitPanel, false);
            setActive(MainMenuPanel, true);
        });
}

engine::Sequence Mainmenu2::ModeWait() {
    return forwardMove(
        "garage-mode", 0.75, [this] { setActive(BlkScrn, false); },
        [this] {
            setActive(TractorSelectionPanel, false);
            setActive(ModeSelectionPanel, true);
        });
}

engine::Sequence Mainmenu2::LevelWait() {
    return forwardMove(
        "mode-driving-school", 1.0, [this] { setActive(BlkScrn, false); },
        [this] {
            setActive(ModeSelectionPanel, false);
            setActive(Mode1, true);
        });
}

engine::Sequence Mainmenu2::LevelWait1() {
    return forwardMove(
        "mode-car-parking", 1.0, [this] { setActive(BlkScrn, false); },
        [this] {
            setActive(ModeSelectionPanel, false);
            setActive(Mode2, true);
        });
}

engine::Sequence Mainmenu2::SettingWait() {
    return backMove(1.0, [this] {
        setActive(BlkScrn, false);
        setActive(SettingPanel, true);
        setActive(MainMenuPanel, false);
        // Marks the intro as over, so a SkipCutscene() that arrives later cannot bring the menu
        // panel back over the settings.
        endIntro();
        withAds(engine(), &AdsManager::showAdMobRectangleBannerBottomLeft);
    });
}

engine::Sequence Mainmenu2::ExitWait() {
    return backMove(1.0, [this] {
        setActive(BlkScrn, false);
        setActive(ExitPanel, true);
        setActive(MainMenuPanel, false);
        endIntro();
        withAds(engine(), &AdsManager::showAdMobRectangleBannerBottomLeft);
    });
}

engine::Sequence Mainmenu2::GaragetoMenu() {
    return backMove(0.75, [this] {
        // Undoes GarageWait(): cameras, floor, car animations and car positions go back to their
        // menu state while the cover is still up.
        setActive(garagecam, false);
        setActive(maincamera, true);
        setChildActive(kGarageChild, false);
        setChildActive(kMenuChild, true);
        setActive(floor, false);
        setCarAnimations(false);
        setActive(BlkScrn, false);
        MenuCarPosn();
    });
}

engine::Sequence Mainmenu2::ModetoGarage() {
    return backMove(0.75, [this] {
        setActive(BlkScrn, false);
        setActive(ModeSelectionPanel, false);
        setActive(TractorSelectionPanel, true);
    });
}

engine::Sequence Mainmenu2::LeveltoMode() {
    return backMove(1.5, [this] {
        setActive(BlkScrn, false);
        setActive(Mode1, false);
        setActive(Mode2, false);
        setActive(ModeSelectionPanel, true);
    });
}

engine::Sequence Mainmenu2::MenuWait() {
    return engine::Sequence()
        .then([this] { setActive(BlkScrn, true); })
        .wait(menu::kCovers.blackCover)
        .then([this] { setActive(adsCover(), true); })
        .wait(menu::kCovers.adCover)
        .then([this] {
            showInterstitial(engine(), "menu-start");
            setActive(LoadAdsPanel, false);
            setActive(AssetsLoadingPnl, true);
        })
        .wait(menu::kCovers.assetsCover)
        .then([this] {
            setActive(AssetsLoadingPnl, false);
            leaveIntro();
            setActive(BlkScrn, false);
        });
}

engine::Sequence Mainmenu2::load_Loading() {
    return engine::Sequence()
        .then([this] {
            setActive(LoadingPanel, true);
            setActive(adsCover(), true);
        })
        .wait(menu::kCovers.adCover)
        .then([this] {
            showInterstitial(engine(), "menu-level-load");
            setActive(LoadAdsPanel, false);
            setActive(AssetsLoadingPnl, true);
        })
        .wait(menu::kCovers.assetsCover)
        .then([this] {
            setActive(AssetsLoadingPnl, false);
            setActive(Mode1, false);
            setActive(Mode2, false);
            LevelSelectionAnalytics();
        })
        .wait(1.0)
        .then([this] { engine().scenes().loadScene(2); });
}

engine::Sequence Mainmenu2::loadZigZag() {
    return engine::Sequence()
        .then([this] {
            engine().device().setOrientation(engine::ScreenOrientation::Portrait);
            setActive(ModeSelectionPanel, false);
            setActive(LoadingPanel, true);
            setActive(ZigZagloding, true);
        })
        .wait(0.5)
        .then([this] {
            setActive(ZigZagloding, false);
            showInterstitial(engine(), "menu-zigzag");
        })
        .wait(1.0)
        .then([this] { engine().scenes().loadScene(3); });
}

engine::Sequence Mainmenu2::popUp(const ObjectRef& panel) {
    return engine::Sequence().then([panel] { setActive(panel, true); }).wait(2).then([panel] {
        setActive(panel, false);
    });
}

// --- Garage ----------------------------------------------------------------------------------

std::array<Mainmenu2::ObjectRef*, 5> Mainmenu2::cars() {
    // Pointers to the members themselves, in order: index i is car number i + 1. Entries may be
    // unset references, so users that dereference them test first.
    return {&car1, &car2, &car3, &car4, &car5};
}

void Mainmenu2::SelectCar() {
    // A number outside 1 to 5 would read past kVehicles, so the display is left as it is;
    // analytics still gets the number.
    if (carNumber(engine()) >= 1 && carNumber(engine()) <= 5) {
        auto all = cars();
        for (int i = 0; i < 5; ++i)
            setActive(*all[i], i == carNumber(engine()) - 1);
        const Vehicle& v = kVehicles[carNumber(engine()) - 1];
        // A null key counts as owned. Car 2 without its key stored as 1 shows "3000$" and the buy
        // button; with it, no price and the select button.
        bool owned = !v.ownershipKey || engine().prefs().getInt(v.ownershipKey, 0) == 1;
        if (CarCoins) {
            CarCoins->text = owned ? "" : v.priceText;
            // The text sits inside the tag, so switching the parent hides or shows both.
            if (engine::GameObject* tag = CarCoins->gameObject().parent())
                tag->setActive(!owned);
        }
        setActive(SelectButton, owned);
        setActive(BuyButton, !owned);
    }
    if (engine().device().networkReachable())
        AnalyticsManager::SelectVehicle(engine(), std::to_string(carNumber(engine())));
}

void Mainmenu2::CarNumberIncrease() {
    // Stops at 5 and does not wrap round to 1.
    if (carNumber(engine()) >= 1 && carNumber(engine()) <= 4) {
        setActive(left, true);
        ++carNumber(engine());
    }
    // Tested outside the block above, so the right arrow is also hidden when the number was
    // already 5.
    if (carNumber(engine()) == 5)
        setActive(right, false);
    SelectCar();
    carindex = carNumber(engine());
}

void Mainmenu2::CarNumberDecrease() {
    if (carNumber(engine()) >= 2 && carNumber(engine()) <= 5) {
        setActive(right, true);
        --carNumber(engine());
        // Tested after the decrement: going from 2 to 1 hides the left arrow.
        if (carNumber(engine()) == 1)
            setActive(left, false);
    }
    SelectCar();
    carindex = carNumber(engine());
}

void Mainmenu2::BuyMethod() {
    if (carNumber(engine()) < 2 || carNumber(engine()) > 5)
        return;
    const Vehicle& v = kVehicles[carNumber(engine()) - 1];
    engine::PreferenceStore& prefs = engine().prefs();
    // Paid in one step of the store: a prize landing from another copy meanwhile is kept.
    if (!prefs.add(keys::Coin, -v.price, 0)) {
        startSequence(popUp(PopUpEnough));
        return;
    }
    if (CarCoins) {
        CarCoins->text = "";
        if (engine::GameObject* tag = CarCoins->gameObject().parent())
            tag->setActive(false);
    }
    prefs.setInt(v.ownershipKey, 1);
    setActive(SelectButton, true);
    setActive(BuyButton, false);
    startSequence(popUp(PopUpSuccess));
}

// Moves the hidden cars as well, so stepping to another car shows it in the right place with no
// further move.
void Mainmenu2::placeCars(const ObjectRef& marker) {
    if (!marker)
        return;
    for (ObjectRef* car : cars())
        if (*car) {
            (*car)->transform().setPosition(marker->transform().position());
            (*car)->transform().setRotation(marker->transform().rotation());
        }
}

void Mainmenu2::MenuCarPosn() {
    placeCars(MenuCarPos);
}

void Mainmenu2::GargCarPosn() {
    placeCars(GragCarPos);
}

// Covers hidden cars too, so one chosen later already has the right animation state.
void Mainmenu2::setCarAnimations(bool enabled) {
    for (ObjectRef* car : cars())
        if (*car)
            if (auto* animation = (*car)->getComponent<engine::Animation>())
                animation->setEnabled(enabled);
}

void Mainmenu2::setChildActive(std::size_t index, bool active) {
    if (engine::GameObject* child = gameObject().child(index))
        child->setActive(active);
}

// --- Settings --------------------------------------------------------------------------------

void Mainmenu2::updatevolume(float volume) {
    // Takes effect in the next update() and is stored at once, so start() can restore it.
    musicVolume = volume;
    engine().prefs().setFloat(keys::volume, volume);
}

void Mainmenu2::changevolume() {
    // Unlike the music volume, the master volume is not stored here.
    if (volumeslider)
        engine().setMasterVolume(volumeslider->value());
}

void Mainmenu2::changevolume1() {
    // Reads the second slider; neither handler moves the other slider to match.
    if (volumeslider1)
        engine().setMasterVolume(volumeslider1->value());
}

void Mainmenu2::Steering() {
    // The stored value is 1 for the wheel and 0 for the touch buttons. The control type is set as
    // well, so the choice applies without a reload.
    engine().prefs().setInt(keys::control, 1);
    engine().log().info("Steering");
    engine::DriverControls::of(engine()).setControlType(engine::ControlType::SteeringWheel);
}

void Mainmenu2::Arrows() {
    engine::DriverControls::of(engine()).setControlType(engine::ControlType::TouchButtons);
    engine().prefs().setInt(keys::control, 0);
    engine().log().info("Arrows");
}

// --- Rewards and outside links ---------------------------------------------------------------

void Mainmenu2::MenuReward(const std::string& BtnRewardname) {
    AdsManager* ads = AdsManager::live(engine());
    // The null test on ads must stand before the call through it. Offline, without ads or with no
    // video loaded, the player gets the message and no reward.
    if (!engine().device().networkReachable() || !ads || !ads->CheckIfAdmobRewardVideoRewardInterIsLoaded()) {
        startSequence(popUp(AdNotAvailable)); // AdPnlDelay
        return;
    }
    // Stored before the video is shown, because GiveRewardMenu() reads it when the video reports
    // back.
    RewardName = BtnRewardname;
    // Captures a reference and tests it, since the menu may be gone by then. The call bypasses the
    // button guard, but SkipCutscene() makes its own check for a running move.
    ads->ShowAdmobRewardVideoRewardInter([self = ref<Mainmenu2>()] {
        if (self)
            self->GiveRewardMenu();
    });
}

void Mainmenu2::GiveRewardMenu() {
    // A name other than these two gives nothing.
    if (RewardName == "SkipBtn")
        SkipCutscene();
    if (RewardName == "BonusCoinBtn")
        Addcoinbtn();
}

void Mainmenu2::Addcoinbtn() {
    // The button has no limit: the balance stops at the largest storable value.
    engine().prefs().addInt(keys::Coin, 1000);
}

void Mainmenu2::openPage(const std::string& address) {
    // A refused address is only logged; the menu stays as it is.
    if (!engine().device().openUrl(address))
        engine().log().error("Not a web address: " + address);
}

void Mainmenu2::BusAdBtn() {
    openPage(BusAdPage);
}

void Mainmenu2::TractorAdBtn() {
    openPage(TractorAdPage);
}
