// The menu's screens and the moves between them, pressed as a player would, on the simulated clock.

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/animation/Animation.h"

#include <gtest/gtest.h>

using namespace menu_tests;

namespace {

// Walks the menu by its buttons and checks, to the frame, which panels, cameras and covers each
// move leaves on show. One table describes the moves: the route to a screen, the press that leaves
// it, the delay and the objects that swap. Two tests go through that table, one using the buttons
// and one using Cancel, and boot a fresh game for each row so that no row depends on another. The
// remaining tests look inside a move: the order of its covers, its closing animations, stray
// presses, and the intro running out underneath it.
struct RouteStep {
    std::string press;
    double then; // seconds to let run after the press
};

// Paths start at the scene root and not at the menu canvas, because some moves swap cameras, which
// lie outside it. A delay of 0 means the switch happens within the press itself.
struct Move {
    const char* name;
    std::vector<RouteStep> route; // from a fresh start-up to the screen the move leaves
    std::string press;            // "" for a move that only takes time
    double seconds;               // from the press to the switch
    std::string shows, hides;     // full object paths
};

// Steps that are left to settle before the next one. Taken in this order they lead from the start
// panel to the mode selection.
const RouteStep kStart{"StartPanel/StartButton", kSettle};
const RouteStep kContinue{"MainMenuPanel/IntroButtons/ContinueButton", kSettle};
const RouteStep kPlay{"MainMenuPanel/PlayButton", kSettle};
const RouteStep kSelect{"GaragePanel/SelectButton", kSettle};

// Lets a table row write its steps inline as a vector; route({}) gives an empty one, for a move
// that leaves the first screen.
std::vector<RouteStep> route(std::initializer_list<RouteStep> steps) {
    return steps;
}

// Built on the first call and returned by reference, so both tests that use it see the same rows.
const std::vector<Move>& moves() {
    // Delays are sums of waits. A move that offers an ad has its first wait, 0.55 s of black
    // cover, 1.5 s of loading ads and 2.5 s of loading assets: menu to garage takes 0.9 + 0.55 +
    // 1.5 + 2.5 = 5.45 s. A plain back move has only the first two: garage back takes 0.75 + 0.55
    // = 1.30 s. The row without a press waits out the intro's full 10 s.
    static const std::vector<Move> table = {
        // The continue button shows 3 s after start-up; the menu-entry move offers an ad.
        {"intro continue", route({{"StartPanel/StartButton", 3.1}}),
         "MainMenuPanel/IntroButtons/ContinueButton", 0.55 + 1.5 + 2.5, "MainCamera", "CutsceneCamera"},
        {"intro end hook", route({{"StartPanel/StartButton", 0}}), "", 10, "MainCamera", "CutsceneCamera"},
        {"start panel", route({}), "StartPanel/StartButton", 0, "MainMenu/MainMenuPanel",
         "MainMenu/StartPanel"},
        {"menu to garage", route({kStart, kContinue}), "MainMenuPanel/PlayButton", 0.9 + 0.55 + 1.5 + 2.5,
         "MainMenu/GaragePanel", "MainMenu/MainMenuPanel"},
        {"menu to settings", route({kStart, kContinue}), "MainMenuPanel/SettingButton", 1.0 + 0.55,
         "MainMenu/SettingPanel", "MainMenu/MainMenuPanel"},
        {"menu to exit", route({kStart, kContinue}), "MainMenuPanel/ExitButton", 1.0 + 0.55,
         "MainMenu/ExitPanel", "MainMenu/MainMenuPanel"},
        {"settings back", route({kStart, kContinue, {"MainMenuPanel/SettingButton", kSettle}}),
         "SettingPanel/BackButton", 0.7 + 0.55 + 1.5 + 2.5, "MainMenu/MainMenuPanel",
         "MainMenu/SettingPanel"},
        {"settings close", route({kStart, kContinue, {"MainMenuPanel/SettingButton", kSettle}}),
         "SettingPanel/CloseButton", 0, "MainMenu/MainMenuPanel", "MainMenu/SettingPanel"},
        {"exit no", route({kStart, kContinue, {"MainMenuPanel/ExitButton", kSettle}}), "ExitPanel/NoButton",
         0.6 + 0.55 + 1.5 + 2.5, "MainMenu/MainMenuPanel", "MainMenu/ExitPanel"},
        {"garage select", route({kStart, kContinue, kPlay}), "GaragePanel/SelectButton",
         0.75 + 0.55 + 1.5 + 2.5, "MainMenu/ModeSelectionPanel", "MainMenu/GaragePanel"},
        {"garage back", route({kStart, kContinue, kPlay}), "GaragePanel/BackButton", 0.75 + 0.55,
         "MainMenu/MainMenuPanel", "MainMenu/GaragePanel"},
        {"driving school", route({kStart, kContinue, kPlay, kSelect}),
         "ModeSelectionPanel/DrivingSchoolButton", 1.0 + 0.55 + 1.5 + 2.5, "MainMenu/Mode1Panel",
         "MainMenu/ModeSelectionPanel"},
        {"car parking", route({kStart, kContinue, kPlay, kSelect}), "ModeSelectionPanel/CarParkingButton",
         1.0 + 0.55 + 1.5 + 2.5, "MainMenu/Mode2Panel", "MainMenu/ModeSelectionPanel"},
        {"mode back", route({kStart, kContinue, kPlay, kSelect}), "ModeSelectionPanel/BackButton",
         0.75 + 0.55, "MainMenu/GaragePanel", "MainMenu/ModeSelectionPanel"},
        {"level 1 back",
         route({kStart, kContinue, kPlay, kSelect, {"ModeSelectionPanel/DrivingSchoolButton", kSettle}}),
         "Mode1Panel/BackButton", 1.5 + 0.55, "MainMenu/ModeSelectionPanel", "MainMenu/Mode1Panel"},
        {"level 2 back",
         route({kStart, kContinue, kPlay, kSelect, {"ModeSelectionPanel/CarParkingButton", kSettle}}),
         "Mode2Panel/BackButton", 1.5 + 0.55, "MainMenu/ModeSelectionPanel", "MainMenu/Mode2Panel"},
    };
    return table;
}

TEST(MenuMoves, EveryScreenChangeLandsOnItsFrame) {
    for (const Move& m : moves()) {
        SCOPED_TRACE(m.name);
        MenuFixture g;
        g.openMenu();
        for (const RouteStep& step : m.route) {
            ASSERT_TRUE(g.press(step.press)) << step.press;
            g.driver.advance(step.then);
        }
        if (!m.press.empty()) {
            ASSERT_TRUE(g.press(m.press)) << m.press;
        }
        // A move with no delay has already switched, so it has no earlier frame to check. For the
        // others the target must still be hidden one frame before the due time and shown in the
        // next.
        if (m.seconds > 0) {
            g.driver.advance(m.seconds - kStep);
            EXPECT_FALSE(g.active(m.shows)) << "too early";
            g.driver.frame();
        }
        EXPECT_TRUE(g.active(m.shows));
        EXPECT_FALSE(g.active(m.hides));
        // Covers have to be gone in the very frame the new screen appears, including after moves
        // that never used them.
        EXPECT_FALSE(g.uiActive("BlackScreen"));
        EXPECT_FALSE(g.uiActive("LoadAdsPanel"));
        EXPECT_FALSE(g.uiActive("AssetsLoadingPanel"));
    }
}

// Cancel (a phone's back button, Escape) does what the open panel's own back button does, and
// nothing on the main menu, which has none.
TEST(MenuMoves, CancelIsTheOpenPanelsBackButton) {
    for (const Move& m : moves()) {
        // The exit panel's "no" counts as its back button. The settings' close button does not, so
        // that row is skipped.
        bool back = m.press.ends_with("/BackButton") || m.press.ends_with("/NoButton");
        // The intro row is kept although it is no back move: it is the way to the main menu, where
        // Cancel must do nothing.
        if (!back && m.name != std::string("intro continue"))
            continue;
        SCOPED_TRACE(m.name);
        MenuFixture g;
        g.openMenu();
        for (const RouteStep& step : m.route) {
            ASSERT_TRUE(g.press(step.press)) << step.press;
            g.driver.advance(step.then);
        }
        // For back rows the button is deliberately not pressed, as Cancel has to take its place.
        if (!back) { // the main menu, once the intro is over
            ASSERT_TRUE(g.press(m.press));
        }
        // Settles first, because a Cancel sent during a move would test the wrong thing.
        g.driver.advance(kSettle);
        g->input().pressButton("Cancel");
        g.driver.advance(kSettle);
        // A back row must end where its button would have led; the intro row must stay on the main
        // menu.
        EXPECT_TRUE(g.active(back ? m.shows : "MainMenu/MainMenuPanel"));
        if (back) {
            EXPECT_FALSE(g.active(m.hides));
        }
        EXPECT_FALSE(g.uiActive("BlackScreen"));
    }
}

TEST(MenuMoves, TheGarageEntryShowsCoverAndLoadingPanelsInTurn) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    ASSERT_TRUE(g.press("MainMenuPanel/PlayButton"));
    auto* reverse = g.ui("MainMenuPanel")->getComponent<engine::Animation>();
    // The closing animation starts with the press, well before the cover comes on.
    EXPECT_TRUE(reverse->isPlaying("MenuAnimRev"));
    struct Stage {
        double at;
        bool black, menu, ads, assets, garage;
    };
    int framesRun = 0;
    // The menu stays active under the black cover until 1.45 s, when the loading-ads panel
    // replaces it. The assets panel follows at 2.95 s, and the garage opens at 5.45 s as the cover
    // lifts.
    for (Stage s :
         {Stage{0.9 - kStep, false, true, false, false, false}, Stage{0.9, true, true, false, false, false},
          Stage{1.45, true, false, true, false, false}, Stage{2.95, true, false, false, true, false},
          Stage{5.45, false, false, false, false, true}}) {
        SCOPED_TRACE(s.at);
        // Rounds to the nearest frame, since 0.9 s divided by the step may come out just below 54
        // and would be cut to 53.
        int target = static_cast<int>(s.at / kStep + 0.5);
        // Targets count from the press and only the difference is run, so rounding does not add up
        // from stage to stage.
        g.driver.frames(target - framesRun);
        framesRun = target;
        EXPECT_EQ(g.uiActive("BlackScreen"), s.black);
        EXPECT_EQ(g.uiActive("MainMenuPanel"), s.menu);
        EXPECT_EQ(g.uiActive("LoadAdsPanel"), s.ads);
        EXPECT_EQ(g.uiActive("AssetsLoadingPanel"), s.assets);
        EXPECT_EQ(g.uiActive("GaragePanel"), s.garage);
    }
    EXPECT_TRUE(g.active("GarageFloor"));
    EXPECT_TRUE(g.active("GarageCamera"));
    EXPECT_FALSE(g.active("MainCamera"));
    // Entering the garage also moves the vehicle to its garage position and turns its animation
    // on; going back must undo both.
    EXPECT_TRUE(g.object("Car1")->getComponent<engine::Animation>()->enabled());
    EXPECT_EQ(g.object("Car1")->transform().position().x, g.object("GarageCarPos")->transform().position().x);

    g.pressAndSettle("GaragePanel/BackButton");
    EXPECT_FALSE(g.active("GarageFloor"));
    EXPECT_FALSE(g.object("Car1")->getComponent<engine::Animation>()->enabled());
    EXPECT_EQ(g.object("Car1")->transform().position().x, g.object("MenuCarPos")->transform().position().x);
}

TEST(MenuMoves, EachReverseAnimationEndsBeforeThePanelIsSwitched) {
    MenuFixture g;
    g.openMenu();
    struct Clip {
        const char* panel;
        const char* clip;
        double firstDelay; // the shortest first wait of the moves that play it
    };
    // The delay listed is the shortest among the moves that leave the panel. The main menu waits
    // 0.9 s for the garage but 1.0 s for settings and exit, so its clip is held to 0.9 s; a longer
    // one would be cut off when the panel is switched.
    for (Clip c :
         {Clip{"MainMenuPanel", "MenuAnimRev", 0.9}, Clip{"SettingPanel", "SettingPnlAnimRev", 0.7},
          Clip{"ExitPanel", "ExitPnlAnimRev", 0.6}, Clip{"GaragePanel", "GaragePnlAnimRev", 0.75},
          Clip{"ModeSelectionPanel", "ModePnlAnimRev", 0.75}, Clip{"Mode1Panel", "LevelPanelAnimRev", 1.5},
          Clip{"Mode2Panel", "ParkingModeLevelsRev", 1.5}}) {
        auto* animation = g.ui(c.panel)->getComponent<engine::Animation>();
        ASSERT_TRUE(animation) << c.panel;
        const engine::AnimationClip* clip = animation->clip(c.clip);
        // Checked before use, so a renamed or missing clip fails here by name instead of through a
        // null pointer.
        ASSERT_TRUE(clip) << c.clip;
        EXPECT_LT(clip->length, c.firstDelay) << c.clip;
    }
}

TEST(MenuMoves, PressesDuringAMoveAreIgnoredUntilItEnds) {
    struct Case {
        const char* name;
        std::vector<RouteStep> route;
        std::string press, stray; // the stray press comes `after` seconds into the move
        double after;
        std::string endsOn, notOn; // full object paths
    };
    // Each stray press falls inside the first move. Driving school takes 5.55 s; a back press
    // accepted 0.5 s into it would finish at 0.5 + 1.30 = 1.80 s, long before the level panel
    // opens. The last row presses at 2.0 s, when the first wait is over but the move is not.
    const Case cases[] = {
        {"select, then the garage's right arrow", route({kStart, kContinue, kPlay}),
         "GaragePanel/SelectButton", "GaragePanel/RightArrow", 0.5, "MainMenu/ModeSelectionPanel",
         "MainMenu/GaragePanel"},
        {"play, then settings", route({kStart, kContinue}), "MainMenuPanel/PlayButton",
         "MainMenuPanel/SettingButton", 0.3, "MainMenu/GaragePanel", "MainMenu/SettingPanel"},
        // The back move is the shorter: it would bring the garage back before the level panel
        // opened, and both would stay.
        {"driving school, then the mode panel's back", route({kStart, kContinue, kPlay, kSelect}),
         "ModeSelectionPanel/DrivingSchoolButton", "ModeSelectionPanel/BackButton", 0.5,
         "MainMenu/Mode1Panel", "MainMenu/GaragePanel"},
        {"driving school, then car parking", route({kStart, kContinue, kPlay, kSelect}),
         "ModeSelectionPanel/DrivingSchoolButton", "ModeSelectionPanel/CarParkingButton", 0.5,
         "MainMenu/Mode1Panel", "MainMenu/Mode2Panel"},
        // The world pages' buttons wait too: the level panel's back move would leave the pages
        // open over the mode panel, and the pages' own back would bring the level panel back.
        {"car parking's back, then more levels",
         route({kStart, kContinue, kPlay, kSelect, {"ModeSelectionPanel/CarParkingButton", kSettle}}),
         "Mode2Panel/BackButton", "Mode2Panel/MoreLevelsButton", 0.5, "MainMenu/ModeSelectionPanel",
         "MainMenu/WorldPanel"},
        {"car parking, then more levels as the panel shows", route({kStart, kContinue, kPlay, kSelect}),
         "ModeSelectionPanel/CarParkingButton", "Mode2Panel/MoreLevelsButton", 2.0, "MainMenu/Mode2Panel",
         "MainMenu/WorldPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture g;
        g.openMenu();
        for (const RouteStep& step : c.route) {
            ASSERT_TRUE(g.press(step.press)) << step.press;
            g.driver.advance(step.then);
        }
        ASSERT_TRUE(g.press(c.press));
        g.driver.advance(c.after);
        // The result is left unchecked on purpose: what counts is the screen the menu ends on, not
        // how the button answered.
        g.press(c.stray);
        g.driver.advance(kSettle);
        // The first case's stray press is the garage's right arrow, which would have chosen
        // vehicle 2.
        EXPECT_EQ(Mainmenu2::carNumber(*g), 1) << "no vehicle but the first is chosen";
        EXPECT_TRUE(g.active(c.endsOn));
        EXPECT_FALSE(g.active(c.notOn));
        EXPECT_FALSE(g.uiActive("MainMenuPanel"));
    }
    // Once a move has ended the buttons answer again.
    MenuFixture g;
    // Guards against a block that is never lifted, which every case above would pass.
    g.openMenu();
    g.toGarage();
    EXPECT_TRUE(g.press("GaragePanel/RightArrow"));
    EXPECT_EQ(Mainmenu2::carNumber(*g), 2);
}

TEST(MenuMoves, TheIntroPlaysOncePerVisitAndNeverCutsACoverShort) {
    {
        SCOPED_TRACE("the intro's end falls under the menu entry's cover");
        MenuFixture g;
        g.openMenu();
        ASSERT_TRUE(g.press("StartPanel/StartButton"));
        // Half a second before the intro would end by itself, 10 s after the start button.
        g.driver.advance(9.5);
        ASSERT_TRUE(g.active("CutsceneCamera"));
        ASSERT_TRUE(g.press("MainMenuPanel/IntroButtons/ContinueButton"));
        g.driver.advance(0.1); // the cover is on at 9.5 s, the intro would end at 10 s
        ASSERT_TRUE(g.uiActive("BlackScreen"));
        // Now 10.1 s after the start button, so the intro's own end has passed. The loading-ads
        // panel has been up since 0.55 s after the continue press, and neither it nor the cover
        // may have been taken away.
        g.driver.advance(0.5);
        EXPECT_TRUE(g.uiActive("BlackScreen"));
        EXPECT_TRUE(g.uiActive("LoadAdsPanel"));
        g.driver.advance(kSettle);
        EXPECT_TRUE(g.uiActive("MainMenuPanel/PlayButton"));
        EXPECT_FALSE(g.active("CutsceneCamera"));
    }
    {
        SCOPED_TRACE("back from the garage and from the settings, the intro stays over");
        MenuFixture g;
        g.openMenu();
        g.toMainMenu();
        g.pressAndSettle("MainMenuPanel/PlayButton");
        g.pressAndSettle("GaragePanel/BackButton");
        EXPECT_TRUE(g.active("MainCamera"));
        EXPECT_FALSE(g.active("CutsceneCamera"));
        EXPECT_FALSE(g.uiActive("MainMenuPanel/IntroButtons"));
        g.pressAndSettle("MainMenuPanel/SettingButton");
        g.pressAndSettle("SettingPanel/BackButton"); // the menu is back 5.25 s after the press
        // The settle above ran 6 s and the menu came back after 5.25 s, so it has been up for 0.75
        // s; this brings it to 8.80 s.
        g.driver.advance(8.05);
        ASSERT_TRUE(g.press("MainMenuPanel/SettingButton"));
        // The panel's timer reaches 10 s while the settings move's cover is on.
        g.driver.advance(1.1);
        ASSERT_TRUE(g.uiActive("BlackScreen"));
        // The cover came on 1.0 s after the press and stays until 1.55 s. The menu has gone from
        // 9.90 s to 10.20 s, past the point where an unfinished intro would end, so the cover must
        // still be on and the intro's buttons must stay hidden.
        g.driver.advance(0.3);
        EXPECT_TRUE(g.uiActive("BlackScreen"));
        EXPECT_FALSE(g.uiActive("MainMenuPanel/IntroButtons"));
        // Long enough for another full intro to pass; the settings must still be open at the end.
        g.driver.advance(12);
        EXPECT_FALSE(g.active("CutsceneCamera"));
        EXPECT_TRUE(g.uiActive("SettingPanel"));
    }
}

} // namespace
