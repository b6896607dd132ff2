#pragma once
// The main menu's controller: intro, panel transitions, garage, mode and level choice, settings,
// rewarded offers and outside links. It makes the current selection (core/CurrentSelection.h)
// that carries the player's choices from the menu into the gameplay and zig-zag scenes.

#include "core/CurrentSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Slider;
class Text;
} // namespace engine

class Mainmenu2 : public engine::Component {
public:
    /// The live controller, set on creation; not cleared when its scene unloads.
    static engine::Ref<Mainmenu2>& Instance(engine::Engine& engine);
    // The current selection, kept per engine (core/CurrentSelection.h), under its own names.
    static int& modeno(engine::Engine& engine) { return core::selection(engine).modeno; }
    static int& levelNo(engine::Engine& engine) { return core::selection(engine).levelNo; }
    static int& carNumber(engine::Engine& engine) { return core::selection(engine).carNumber; }
    /// Whether a panel move is running: the menu's buttons, and the world pages', wait for it.
    bool moving() const { return movesRunning_ > 0; }

    using ObjectRef = engine::Ref<engine::GameObject>;

    // --- Scene settings -----------------------------------------------------------------------
    int carindex = 0;
    ObjectRef left, right;
    ObjectRef car1, car2, car3, car4, car5;
    ObjectRef SelectButton, BuyButton;
    ObjectRef maincamera, garagecam, cutscenecam;
    ObjectRef starbtn, floor, jeepcut;
    ObjectRef PopUpEnough, PopUpSuccess;
    engine::Ref<engine::Text> CarCoins;
    engine::Ref<engine::AudioSource> Music;
    std::string RewardName;
    engine::Ref<engine::Slider> volumeslider, volumeslider1;
    /// The music slider, set to the stored music volume at start-up.
    engine::Ref<engine::Slider> musicslider;
    ObjectRef Mode1, Mode2;
    float musicVolume = 1.0f;
    bool isNext = false;
    ObjectRef MenuCarPos, GragCarPos;
    ObjectRef ZigZagloding;
    ObjectRef BlkScrn;
    ObjectRef MainMenuPanel, LoadAdsPanel, AssetsLoadingPnl, ExitPanel, SettingPanel;
    ObjectRef TractorSelectionPanel, LoadingPanel, ModeSelectionPanel;
    ObjectRef AdNotAvailable;
    /// Settings' save-code buttons, shown where the platform lets the player copy and paste.
    ObjectRef SaveCodeButton, RestoreButton;
    /// Outside pages (deployment settings).
    std::string RateUsPage, MoreGamesPage, PrivacyPolicyPage, BusAdPage, TractorAdPage;

    Mainmenu2();

    void awake() override;
    void start() override;
    void update() override;

    // --- Intro, start panel and panel moves ---------------------------------------------------
    void Play();
    /// Runs the command named by `str` (letter case and surrounding spaces ignored); unknown
    /// commands are ignored.
    void MenuSelection(const std::string& str);
    void SkipCutscene();
    void StartGame();
    void SettingBack();
    void Select();
    void Selectmode1();
    void Selectmode2();
    void ZigZag();

    // --- Garage -------------------------------------------------------------------------------
    void SelectCar();
    void CarNumberIncrease();
    void CarNumberDecrease();
    void BuyMethod();
    void MenuCarPosn();
    void GargCarPosn();

    // --- Settings -----------------------------------------------------------------------------
    void updatevolume(float volume);
    void changevolume();
    void changevolume1();
    void Steering();
    void Arrows();

    // --- Rewards and outside links ------------------------------------------------------------
    void MenuReward(const std::string& BtnRewardname);
    /// Grants the reward the menu asked for before it showed a rewarded ad.
    void GiveRewardMenu();
    void Addcoinbtn();
    void BusAdBtn();
    void TractorAdBtn();

private:
    struct Command;
    static const Command kCommands[];

    // Transition sequences, named as the transitions they run ("X to Y", or "XWait": the move
    // into X). A forward move covers the switch with the black cover, the ad cover and the
    // assets panel (menu/CoverTimings.h), offering an interstitial; a back move only with the
    // black cover.
    engine::Sequence forwardMove(const char* placement, double firstDelay, std::function<void()> step3,
                                 std::function<void()> finalSwitch);
    engine::Sequence backMove(double firstDelay, std::function<void()> finalSwitch);
    engine::Sequence GarageWait();
    engine::Sequence SettingtoMenu();
    engine::Sequence ExittoMenu();
    engine::Sequence ModeWait();
    /// Into the driving school's level panel (Mode1).
    engine::Sequence LevelWait();
    /// Into the car-parking level panel (Mode2).
    engine::Sequence LevelWait1();
    engine::Sequence SettingWait();
    engine::Sequence ExitWait();
    engine::Sequence GaragetoMenu();
    engine::Sequence ModetoGarage();
    engine::Sequence LeveltoMode();
    engine::Sequence MenuWait();
    /// A level was chosen: the loading panel, an interstitial, then the gameplay scene.
    engine::Sequence load_Loading();
    engine::Sequence loadZigZag();
    engine::Sequence popUp(const ObjectRef& panel);

    void startLevel(int level);
    /// Cancel: the open panel's back button.
    void goBack();
    void LevelSelectionAnalytics();
    void leaveIntro();
    /// The panel that covers the wait for an interstitial.
    ObjectRef& adsCover();
    /// Ends the intro's camera and set for the rest of this visit to the menu.
    void endIntro();
    /// Runs a panel move; button presses wait until it has ended.
    void startMove(engine::Sequence move);
    void openPage(const std::string& address);
    std::array<ObjectRef*, 5> cars();

    int movesRunning_ = 0;
    bool introOver_ = false;
    void setChildActive(std::size_t index, bool active);
    void setCarAnimations(bool enabled);
    void placeCars(const ObjectRef& marker);
};
