// Mode and level choice: the lock displays, the level start and the zig-zag start.

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace menu_tests;

namespace {

// Compares whole names, so a longer event that merely begins with the same words does not count.
bool contains(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

/// Which lockable buttons (levels 2 to 5) of a level panel can be pressed, as "1100".
std::string openButtons(MenuFixture& g, const std::string& panel) {
    // Gives one digit per level starting at level 2: "1100" means levels 2 and 3 are open and 4
    // and 5 locked.
    std::string out;
    for (int level = 2; level <= 5; ++level) {
        auto* b = g.ui(panel + "/Level" + std::to_string(level))->getComponent<engine::Button>();
        bool lockShown = g.ui(panel + "/Level" + std::to_string(level) + "/Lock")->activeSelf();
        // The lock picture and the button's state are set separately and must be opposites: a lock
        // shows exactly when the button takes no press.
        EXPECT_NE(b->interactable, lockShown) << panel << " level " << level;
        out += b->interactable ? '1' : '0';
    }
    return out;
}

TEST(LevelLocks, StoredProgressOpensTheLevelButtons) {
    struct Case {
        // An empty optional leaves its key unwritten, which is a different case from a stored 0.
        std::optional<int> levels, count1, levelsTwo;
        const char* mode1;
        const char* mode2;
    };
    // In these rows count1 opens one level more than its number, so 2 gives levels 2 and 3, while
    // levels and levelsTwo open up to their own number, so 3 gives the same two. Mode 1 follows
    // levels and count1, mode 2 follows levelsTwo. Values past the last level open the whole panel
    // and negative ones open nothing.
    for (Case c :
         {Case{{}, {}, {}, "0000", "0000"}, Case{{}, 2, 1, "1100", "0000"}, Case{{}, {}, 2, "0000", "1000"},
          Case{{}, {}, 3, "0000", "1100"}, Case{3, {}, {}, "1100", "0000"}, Case{2, 1, {}, "1000", "0000"},
          Case{{}, 10, 10, "1111", "1111"}, Case{-4, -2, -7, "0000", "0000"}}) {
        SCOPED_TRACE(std::string(c.mode1) + " " + c.mode2);
        MenuFixture g([&](engine::Engine& e) {
            if (c.levels)
                e.prefs().setInt(keys::levels, *c.levels);
            if (c.count1)
                e.prefs().setInt(keys::count1, *c.count1);
            if (c.levelsTwo)
                e.prefs().setInt(keys::levelsTwo, *c.levelsTwo);
        });
        g.openMenu();
        g.toModes();
        // Drops what was logged on the way here, so the "No:" line found below comes from opening
        // the level panel.
        g.log->clearCaptured();
        g.pressAndSettle("ModeSelectionPanel/DrivingSchoolButton");
        // A missing levels key is logged as 0.
        EXPECT_TRUE(g.log->contains("No: " + std::to_string(c.levels.value_or(0))));
        EXPECT_EQ(openButtons(g, "Mode1Panel"), c.mode1);
        // Level 1 has to be open whatever is stored, even for the negative values.
        EXPECT_TRUE(g.ui("Mode1Panel/Level1")->getComponent<engine::Button>()->interactable);
        g.pressAndSettle("Mode1Panel/BackButton");
        g.pressAndSettle("ModeSelectionPanel/CarParkingButton");
        EXPECT_EQ(openButtons(g, "Mode2Panel"), c.mode2);
        // Level 2 is the first character, hence level - 2. The loop advances no time, so several
        // open levels can be pressed one after another before a started move goes on.
        for (int level = 2; level <= 5; ++level) // a locked button takes no press
            EXPECT_EQ(g.press("Mode2Panel/Level" + std::to_string(level)), c.mode2[level - 2] == '1');
    }
}

TEST(LevelLocks, EachDisplayOnlyOpensForItsOwnMode) {
    // The menu's moves open a level panel only under its own mode (a second mode button
    // during the move is ignored), so each panel is shown here under the other mode.
    MenuFixture g([](engine::Engine& e) {
        // Enough progress to open levels in both modes, so a row of zeros below can only come from
        // the mode check.
        e.prefs().setInt(keys::count1, 4);
        e.prefs().setInt(keys::levelsTwo, 6);
    });
    g.openMenu();
    // modeno gives a reference, so the test can set the mode without pressing a button.
    Mainmenu2::modeno(*g) = 2;
    // Showing the panel refreshes its buttons at once; no frame is needed before they are read.
    g.ui("Mode1Panel")->setActive(true);
    EXPECT_TRUE(g.log->contains("No: 0"));
    EXPECT_EQ(openButtons(g, "Mode1Panel"), "0000");
    Mainmenu2::modeno(*g) = 1;
    g.ui("Mode2Panel")->setActive(true);
    EXPECT_EQ(openButtons(g, "Mode2Panel"), "0000");
    Mainmenu2::modeno(*g) = 2;
    // The panel is still active from the step before, so it is switched off first to make the next
    // call a real activation, this time under its own mode.
    g.ui("Mode2Panel")->setActive(false);
    g.ui("Mode2Panel")->setActive(true);
    EXPECT_EQ(openButtons(g, "Mode2Panel"), "1111");
}

TEST(LevelStart, ALevelButtonLoadsTheGameplaySceneAfterFiveSecondsWithItsEvent) {
    struct Case {
        const char* modeButton;
        const char* panel;
        const char* event;
    };
    for (Case c : {Case{"DrivingSchoolButton", "Mode1Panel", "select_mode_Driving_School_level_select_3"},
                   Case{"CarParkingButton", "Mode2Panel", "select_mode_Car_Parking_level_select_3"}}) {
        SCOPED_TRACE(c.panel);
        MenuFixture g([](engine::Engine& e) {
            // Opens level 3 in both modes, so the two cases differ only in the mode button and the
            // panel.
            e.prefs().setInt(keys::count1, 5);
            e.prefs().setInt(keys::levelsTwo, 6);
        });
        g.openMenu();
        g.toModes();
        g.pressAndSettle(std::string("ModeSelectionPanel/") + c.modeButton);
        // Remembered to show that choosing a level leaves the mode alone.
        int mode = Mainmenu2::modeno(*g);
        ASSERT_TRUE(g.press(std::string(c.panel) + "/Level3"));
        EXPECT_EQ(Mainmenu2::levelNo(*g), 3);
        EXPECT_EQ(Mainmenu2::modeno(*g), mode);
        EXPECT_TRUE(g.uiActive("LoadingPanel"));
        EXPECT_TRUE(g.uiActive("LoadAdsPanel"));
        // The times run from the press: the event is sent and the level panel hidden at 4 seconds,
        // and the scene loads at 5. Each moment is checked one step before and on the frame
        // itself.
        g.driver.advance(4.0 - kStep);
        EXPECT_FALSE(contains(g.analytics->events(), c.event));
        g.driver.frame();
        EXPECT_TRUE(contains(g.analytics->events(), c.event));
        EXPECT_FALSE(g.uiActive(c.panel));
        g.driver.advance(1.0 - kStep);
        // One step short of five seconds the menu is still the active scene.
        EXPECT_EQ(g->activeScene().name(), "MainMenu");
        g.driver.frame();
        EXPECT_EQ(g->activeScene().buildIndex(), 2);
        // The gameplay scene still finds the chosen level after the menu scene has gone.
        EXPECT_EQ(Mainmenu2::levelNo(*g), 3);
    }
}

TEST(LevelStart, TheZigZagButtonTurnsToPortraitAtOnceAndLoadsItsSceneAfterOneAndAHalfSeconds) {
    MenuFixture g;
    g.openMenu();
    g.toModes();
    ASSERT_TRUE(g.press("ModeSelectionPanel/ZigZagButton"));
    EXPECT_EQ(Mainmenu2::modeno(*g), 3);
    // Checked before any frame has run: the turn to portrait, the hidden mode panel and the event
    // belong to the press itself.
    EXPECT_TRUE(g->device().portrait());
    EXPECT_FALSE(g.uiActive("ModeSelectionPanel"));
    EXPECT_TRUE(g.uiActive("LoadingPanel/ZigZagLoading"));
    EXPECT_TRUE(contains(g.analytics->events(), "select_mode_Zig_Zag"));
    g.driver.advance(0.5);
    EXPECT_FALSE(g.uiActive("LoadingPanel/ZigZagLoading"));
    // Half a second has passed already, so this reaches one step before 1.5 seconds and the next
    // frame loads the scene.
    g.driver.advance(1.0 - kStep);
    EXPECT_EQ(g->activeScene().name(), "MainMenu");
    g.driver.frame();
    EXPECT_EQ(g->activeScene().buildIndex(), 3);
    // Zig-zag has no level choice, so none of the events may carry a level part.
    for (const std::string& e : g.analytics->events())
        EXPECT_EQ(e.find("_level_select_"), std::string::npos) << e;
}

TEST(LevelStart, WithoutNetworkEveryMoveStillHappensAndNoEventIsSent) {
    MenuFixture g([](engine::Engine& e) {
        // The network is cut through the fixture's callback, before the menu is opened, so the
        // events of the menu's earlier moves are covered too.
        e.device().setInternetReachability(engine::NetworkReachability::NotReachable);
    });
    g.openMenu();
    g.toModes();
    g.pressAndSettle("ModeSelectionPanel/CarParkingButton");
    EXPECT_TRUE(g.uiActive("Mode2Panel"));
    ASSERT_TRUE(g.press("Mode2Panel/Level1"));
    // The same five seconds as with a network: a missing connection must neither delay nor stop
    // the load.
    g.driver.advance(5.0);
    EXPECT_EQ(g->activeScene().buildIndex(), 2);
    EXPECT_EQ(Mainmenu2::modeno(*g), 2);
    EXPECT_EQ(Mainmenu2::levelNo(*g), 1);
    EXPECT_TRUE(g.analytics->events().empty());
}

} // namespace
