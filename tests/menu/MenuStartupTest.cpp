// Start-up rules of the menu, command parsing, settings, free coins, outside links and quitting.

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/vehicle/DriverControls.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

using namespace menu_tests;

namespace {

// Sets up stored progress before the boot, runs the menu's start-up frame and then checks
// preferences, device state and active objects. The order matters: preferences go in through the
// fixture's hook, and fields of the menu object are changed between loading the scene and its
// first frame, since start-up reads them there. The later tests press buttons on the opened menu
// to cover command text, volumes, vehicle controls, coins, links, quitting and the intro's moving
// set.
TEST(MenuStartup, AFreshInstallOpensOnTheStartPanelWithTheAppSettings) {
    MenuFixture g;
    g.loadMenu();
    g->time().setTimeScale(0.5f);
    g->device().setTargetFrameRate(30);
    g->device().setCursorLocked(true);
    g.driver.frame();
    EXPECT_EQ(g->device().targetFrameRate(), 60);
    EXPECT_TRUE(g->device().cursorVisible());
    EXPECT_FALSE(g->device().cursorLocked());
    EXPECT_EQ(g->time().timeScale(), 1.0f);
    EXPECT_EQ(Mainmenu2::carNumber(*g), 1);
    EXPECT_TRUE(g.uiActive("StartPanel"));
    EXPECT_FALSE(g.uiActive("MainMenuPanel"));
    EXPECT_TRUE(g.active("Car1"));
    EXPECT_TRUE(g.active("CutsceneCamera"));
    EXPECT_FALSE(g.active("MainCamera"));
}

// Two keys that differ by little are involved: the press writes 500 under keys::coins, while the
// balance under keys::Coin must keep its 1234.
TEST(MenuStartup, StartButtonStoresThePanelFlagAndTheRecordedCoinsButNotTheBalance) {
    MenuFixture g([](engine::Engine& e) { e.prefs().setInt(keys::Coin, 1234); });
    g.openMenu();
    ASSERT_TRUE(g.press("StartPanel/StartButton"));
    EXPECT_EQ(g.pref(keys::startpanel), 1);
    EXPECT_EQ(g.pref(keys::coins), 500);
    EXPECT_EQ(g.pref(keys::Coin), 1234);
    EXPECT_FALSE(g.uiActive("StartPanel"));
    EXPECT_TRUE(g.uiActive("MainMenuPanel"));
}

TEST(MenuStartup, APassedStartPanelIsSkippedUnlessIsNextIsSet) {
    // The stored flag is the same in both rounds, so isNext alone decides which of the two panels
    // opens.
    for (bool isNext : {false, true}) {
        SCOPED_TRACE(isNext);
        MenuFixture g([](engine::Engine& e) { e.prefs().setInt(keys::startpanel, 1); });
        g.loadMenu();
        ASSERT_TRUE(Mainmenu2::Instance(*g));
        Mainmenu2::Instance(*g)->isNext = isNext;
        g.driver.frame();
        EXPECT_EQ(g.uiActive("StartPanel"), isNext);
        EXPECT_EQ(g.uiActive("MainMenuPanel"), !isNext);
    }
}

// A stored 1 mutes and a stored 2 gives full volume; every other value, and no value, leaves the
// volume as it was. It starts at 0.4 so that "left alone" cannot be mistaken for either setting.
TEST(MenuStartup, TheStoredSoundSwitchSetsTheMasterVolume) {
    struct Case {
        std::optional<int> sound;
        float expected;
    };
    for (Case c : {Case{1, 0.0f}, Case{2, 1.0f}, Case{{}, 0.4f}, Case{0, 0.4f}, Case{5, 0.4f}}) {
        SCOPED_TRACE(c.sound.value_or(-1));
        MenuFixture g([&](engine::Engine& e) {
            e.setMasterVolume(0.4f);
            // Without a value the key is not written at all, which keeps "never stored" apart from
            // a stored 0.
            if (c.sound)
                e.prefs().setInt(keys::sound, *c.sound);
        });
        g.openMenu();
        EXPECT_FLOAT_EQ(g->masterVolume(), c.expected);
    }
}

// The buttons' 3 s timer must not depend on the intro still running. The intro is ended at 1 s,
// and the buttons must still come on exactly the frame that completes 3 s.
TEST(MenuStartup, TheIntroButtonsAppearThreeSecondsAfterStartWhateverTheIntroDoes) {
    MenuFixture g([](engine::Engine& e) { e.prefs().setInt(keys::startpanel, 1); });
    g.openMenu();
    auto* buttons = g.ui("MainMenuPanel/IntroButtons");
    g.driver.advance(1);
    // The intro ends early: its end hook, as an intro shorter than 3 s would call it.
    ASSERT_EQ(g.ui("MainMenuPanel/IntroTimer")->sendMessage("EndCutscene"), 1);
    ASSERT_FALSE(g.active("CutsceneCamera"));
    // One frame short of the 3 s: 1 s has run already, and the last step is taken alone below.
    g.driver.advance(2 - kStep);
    // Looks at the object's own switch, so a hidden parent cannot make this pass by accident.
    EXPECT_FALSE(buttons->activeSelf());
    g.driver.frame();
    EXPECT_TRUE(buttons->activeSelf());
}

// Covers both ways out of the intro, the continue button and simply waiting. The menu's own
// widgets must stay hidden until then and all be back afterwards.
TEST(MenuStartup, TheIntroScreenShowsTheIntroAloneAndTheMenuOnceTheIntroIsOver) {
    struct Case {
        const char* name;
        bool startPanelPassed, continuePressed;
    };
    const char* menuWidgets[] = {"Title",           "PlayButton",   "SettingButton", "ExitButton",
                                 "FreeCoinsButton", "BonusCoinBtn", "CoinBalance",   "RateUsButton"};
    for (Case c : {Case{"first launch, continue pressed", false, true},
                   Case{"later launch, the intro runs out", true, false}}) {
        SCOPED_TRACE(c.name);
        MenuFixture g(
            [&](engine::Engine& e) { e.prefs().setInt(keys::startpanel, c.startPanelPassed ? 1 : 0); });
        g.openMenu();
        if (!c.startPanelPassed) {
            ASSERT_TRUE(g.press("StartPanel/StartButton"));
        }
        // Counts the visible widgets, so that 0 means none has slipped through and the full count
        // means none was forgotten.
        auto menuShown = [&] {
            int shown = 0;
            for (const char* w : menuWidgets)
                shown += g.uiActive(std::string("MainMenuPanel/") + w) ? 1 : 0;
            return shown;
        };
        EXPECT_TRUE(g.uiActive("MainMenuPanel"));
        EXPECT_EQ(menuShown(), 0) << "from the panel's first frame";
        ASSERT_TRUE(
            g.driver.runUntil([&] { return g.uiActive("MainMenuPanel/IntroButtons/ContinueButton"); }, 4));
        EXPECT_EQ(menuShown(), 0);
        // The buttons belong to hidden widgets at this point, so they must not take a press even
        // though the continue button is already up.
        EXPECT_FALSE(g.press("MainMenuPanel/PlayButton"));
        EXPECT_FALSE(g.press("MainMenuPanel/FreeCoinsButton"));
        if (c.continuePressed)
            g.continueFromIntro();
        else
            g.driver.advance(7.5);
        // When the intro runs out by itself, the buttons came at about 3 s and 7.5 s more have
        // passed, about 10.5 s in all, just beyond its 10 s.
        EXPECT_FALSE(g.active("CutsceneCamera"));
        EXPECT_FALSE(g.uiActive("MainMenuPanel/IntroButtons"));
        EXPECT_EQ(menuShown(), static_cast<int>(std::size(menuWidgets)));
        EXPECT_TRUE(g.press("MainMenuPanel/PlayButton"));
    }
}

// A button's command text comes from the scene data, so it is matched loosely at its ends and in
// its case but otherwise as a whole: "settings" is not taken for "setting".
TEST(MenuCommands, CaseAndSurroundingSpacesAreIgnoredButNotInnerSpaces) {
    struct Case {
        const char* command;
        bool opensSettings;
    };
    for (Case c :
         {Case{"setting", true}, Case{"  setting\t", true}, Case{"SETTING", true}, Case{" SeTtInG ", true},
          Case{"set ting", false}, Case{"", false}, Case{"settings", false}, Case{"   ", false}}) {
        SCOPED_TRACE(std::string("'") + c.command + "'");
        MenuFixture g;
        g.openMenu();
        g.toMainMenu();
        auto* b = g.ui("MainMenuPanel/SettingButton")->getComponent<engine::Button>();
        b->onClick.front().arg = c.command; // the scene data of the button
        // The button takes the press whatever its text says. An unknown command shows only in the
        // menu staying where it is.
        ASSERT_TRUE(b->press());
        g.driver.advance(kSettle);
        EXPECT_EQ(g.uiActive("SettingPanel"), c.opensSettings);
        EXPECT_EQ(g.uiActive("MainMenuPanel"), !c.opensSettings);
    }
}

// No frame runs between the press and the checks, so the return must happen inside the press,
// without the cover that the panel's own back button brings.
TEST(MenuCommands, BackFromSettingInAnyCaseReturnsAtOnce) {
    for (const char* command : {"BackFromSetting", "backfromsetting", " BACKFROMSETTING "}) {
        SCOPED_TRACE(command);
        MenuFixture g;
        g.openMenu();
        g.toMainMenu();
        g.pressAndSettle("MainMenuPanel/SettingButton");
        auto* b = g.ui("SettingPanel/CloseButton")->getComponent<engine::Button>();
        b->onClick.front().arg = command;
        ASSERT_TRUE(b->press());
        EXPECT_FALSE(g.uiActive("SettingPanel"));
        EXPECT_TRUE(g.uiActive("MainMenuPanel"));
    }
}

// Two back presses with no time between them. The button accepts both, yet the outcome must be
// that of one: the modes are shown and the level panel is closed.
TEST(MenuCommands, BackFromLevelWithNoLevelPanelOpenStillReturnsToTheModes) {
    MenuFixture g;
    g.openMenu();
    g.toModes();
    g.pressAndSettle("ModeSelectionPanel/DrivingSchoolButton");
    ASSERT_TRUE(g.press("Mode1Panel/BackButton"));
    ASSERT_TRUE(g.press("Mode1Panel/BackButton")); // a second press while the panel still shows
    g.driver.advance(kSettle);
    EXPECT_TRUE(g.uiActive("ModeSelectionPanel"));
    EXPECT_FALSE(g.uiActive("Mode1Panel"));
}

TEST(Settings, MusicSliderSetsTheMusicFromTheNextFrameAndTheSlidersShowTheVolumesOnTheNextVisit) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    g.pressAndSettle("MainMenuPanel/SettingButton");
    auto* music = g.object("Music")->getComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    g.slider("SettingPanel/MusicSlider")->setValue(0.25f);
    // The preference is written inside setValue, while the audio source picks the value up only
    // when the next frame runs, so the two are checked on either side of that frame.
    EXPECT_FLOAT_EQ(g->prefs().getFloat(keys::volume, -1), 0.25f);
    g.driver.frame();
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    g.slider("SettingPanel/SoundSlider")->setValue(0.5f);
    // The next visit to the menu shows the volumes in force and plays the music at its own.
    g->scenes().loadScene(1);
    g.driver.frames(2);
    // The music object and the sliders are looked up again, as those fetched earlier belong to the
    // scene before the reload.
    EXPECT_FLOAT_EQ(g.object("Music")->getComponent<engine::AudioSource>()->volume, 0.25f);
    EXPECT_FLOAT_EQ(g.slider("SettingPanel/MusicSlider")->value(), 0.25f);
    EXPECT_FLOAT_EQ(g.slider("SettingPanel/SoundSlider")->value(), 0.5f);
    // The effects slider was never touched; it shows 0.5 because both sound sliders stand for the
    // one master volume.
    EXPECT_FLOAT_EQ(g.slider("SettingPanel/EffectsSlider")->value(), 0.5f);
}

TEST(Settings, EitherSoundSliderSetsTheMasterVolumeForEveryLaterScene) {
    for (const char* path : {"SettingPanel/SoundSlider", "SettingPanel/EffectsSlider"}) {
        SCOPED_TRACE(path);
        MenuFixture g;
        g.openMenu();
        g.toMainMenu();
        g.pressAndSettle("MainMenuPanel/SettingButton");
        g.slider(path)->setValue(0);
        EXPECT_FLOAT_EQ(g->masterVolume(), 0.0f);
        g.slider(path)->setValue(0.6f);
        EXPECT_FLOAT_EQ(g->masterVolume(), 0.6f);
        // The sound sliders must not write the music's key, or the music would change along with
        // the master volume on the next visit.
        EXPECT_FALSE(g->prefs().hasKey(keys::volume));
        g->scenes().loadScene(2);
        g.driver.frames(2);
        EXPECT_FLOAT_EQ(g->masterVolume(), 0.6f);
    }
}

// Each button has to do two things: switch the live controls and store the choice, 1 for the wheel
// and 0 for the arrows.
TEST(Settings, ControlButtonsChooseTheVehicleControlsAndRecordTheChoice) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    g.pressAndSettle("MainMenuPanel/SettingButton");
    ASSERT_TRUE(g.press("SettingPanel/SteeringButton"));
    EXPECT_EQ(engine::DriverControls::of(*g).controlType(), engine::ControlType::SteeringWheel);
    EXPECT_EQ(g.pref(keys::control), 1);
    EXPECT_TRUE(g.log->contains("Steering"));
    ASSERT_TRUE(g.press("SettingPanel/ArrowsButton"));
    EXPECT_EQ(engine::DriverControls::of(*g).controlType(), engine::ControlType::TouchButtons);
    // Reads with -1 as the default, because the fixture's helper returns 0 for a missing key and
    // could not tell it from a stored 0.
    EXPECT_EQ(g->prefs().getInt(keys::control, -1), 0);
    EXPECT_TRUE(g.log->contains("Arrows"));
    ASSERT_TRUE(g.press("SettingPanel/SteeringButton"));
    g->scenes().loadScene(2); // the choice holds for the next drive
    g.driver.frames(2);
    EXPECT_EQ(engine::DriverControls::of(*g).controlType(), engine::ControlType::SteeringWheel);
}

TEST(MenuOffers, FreeCoinsAddAThousandEachTimeWithoutAnAd) {
    MenuFixture g([](engine::Engine& e) { e.prefs().setInt(keys::Coin, 7); });
    g.openMenu();
    g.toMainMenu();
    // The presses follow one another without a frame between them, so each must pay at once: 7 + 3
    // * 1000 = 3007.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(g.press("MainMenuPanel/FreeCoinsButton"));
    EXPECT_EQ(g.pref(keys::Coin), 3007);
    // Only 10 below the largest value, so adding 1000 must stop at the limit.
    g->prefs().setInt(keys::Coin, INT32_MAX - 10); // the balance never wraps round
    ASSERT_TRUE(g.press("MainMenuPanel/FreeCoinsButton"));
    EXPECT_EQ(g.pref(keys::Coin), INT32_MAX);
}

// The pages must be recorded in the order of the presses, and the menu must still be on screen
// afterwards.
TEST(MenuOffers, OutsideLinksOpenTheirPagesAndChangeNothingElse) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    for (const char* b :
         {"RateUsButton", "MoreGamesButton", "PrivacyButton", "BusAdButton", "TractorAdButton"})
        ASSERT_TRUE(g.press(std::string("MainMenuPanel/") + b)) << b;
    EXPECT_EQ(g->device().openedUrls(),
              (std::vector<std::string>{
                  "https://example.com/parking/rate", "https://example.com/parking/more-games",
                  "https://example.com/parking/privacy", "https://example.com/parking/bus-game",
                  "https://example.com/parking/tractor-game"}));
    EXPECT_TRUE(g.uiActive("MainMenuPanel"));

    Mainmenu2::Instance(*g)->RateUsPage = "file:///etc/passwd"; // a misconfigured address is refused
    ASSERT_TRUE(g.press("MainMenuPanel/RateUsButton"));
    // The press is taken, but the count stays at the five pages opened above.
    EXPECT_EQ(g->device().openedUrls().size(), 5u);
}

TEST(MenuOffers, YesQuitsAtOnce) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    g.pressAndSettle("MainMenuPanel/ExitButton");
    EXPECT_TRUE(g.uiActive("ExitPanel"));
    EXPECT_FALSE(g->device().quitRequested());
    ASSERT_TRUE(g.press("ExitPanel/YesButton"));
    EXPECT_TRUE(g->device().quitRequested());
    // No cover means that quitting does not go through a timed move as the panel changes do.
    EXPECT_FALSE(g.uiActive("BlackScreen"));
}

// Compares the intro's set at two moments 2 s apart: the jeep must have moved more than 1 unit
// along z and the rims must have turned.
TEST(MenuStartup, TheIntrosJeepAndTrailerRollUpTheRoadWhileTheCameraFliesPast) {
    MenuFixture g;
    g.openMenu();
    ASSERT_TRUE(g.press("StartPanel/StartButton"));
    g.driver.frames(2);
    engine::GameObject* jeep = g.object("IntroSet/Jeep");
    ASSERT_TRUE(jeep && jeep->activeInHierarchy());
    ASSERT_TRUE(jeep->find("Cabin") && jeep->find("Windscreen") && jeep->find("Headlights/Left"));
    // Kept by value, as is the rims' facing below; otherwise the later comparison would be of the
    // moved object with itself.
    const engine::Vec3 from = jeep->transform().position();
    auto rimFacing = [&](const char* wheel) { return g.object(wheel)->transform().forward(); };
    const engine::Vec3 jeepWheel = rimFacing("IntroSet/Jeep/RL/Rim"),
                       trailerWheel = rimFacing("IntroSet/Trailer/FR/Rim");
    g.driver.advance(2);
    EXPECT_GT(jeep->transform().position().z - from.z, 1.0f) << "driving up the road";
    // For unit vectors a dot product under 0.99 means a turn of more than about 8 degrees. It
    // compares only the two end positions, so a wheel that had made exactly whole turns would look
    // as if it stood still.
    EXPECT_LT(engine::Vec3::dot(jeepWheel, rimFacing("IntroSet/Jeep/RL/Rim")), 0.99f)
        << "the jeep's wheels roll";
    EXPECT_LT(engine::Vec3::dot(trailerWheel, rimFacing("IntroSet/Trailer/FR/Rim")), 0.99f)
        << "the trailer's too";
}

} // namespace
