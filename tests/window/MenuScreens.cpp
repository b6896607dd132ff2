/*
 * Walks the menu from the boot scene to the level panels by pressing its buttons, and hands each
 * screen's name to a callback once it is up. One helper does each step: it checks that the button
 * is active, presses it, waits for an expected object to appear and then lets time pass. The steps
 * depend on each other, since each starts on the screen the one before has left. The first step
 * that fails records a test failure and ends the walk.
 */
#include "MenuScreens.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Widgets.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

namespace window_tests {

namespace {

// Holds references to the caller's fixture and callback, so it must not outlive the call that made
// it.
struct Walk {
    testing_support::GameFixture& g;
    const std::function<void(const std::string&)>& look;

    // False both for an object that does not exist and for one hidden by an inactive parent.
    bool active(const std::string& path) {
        engine::GameObject* o = g.engine->find(path);
        return o && o->activeInHierarchy();
    }
    /// Presses `path`, waits for `shown` and lets it settle; false, with the failure said, when
    /// either is not on screen.
    bool go(const std::string& path, const std::string& shown, double settle = 1) {
        if (!active(path)) {
            ADD_FAILURE() << path << " is not on screen";
            return false;
        }
        // Presses the button component itself, without a pointer, so a panel lying over the button
        // would not stop it.
        g.engine->find(path)->getComponent<engine::Button>()->press();
        g.driver.frame();
        if (!g.driver.runUntil([&] { return active(shown); }, 15)) {
            ADD_FAILURE() << path << " never showed " << shown;
            return false;
        }
        // The object being active ends the wait, but the screen may still be moving; this time
        // lets it come to rest before it is looked at.
        g.driver.advance(settle);
        return true;
    }
    void run() {
        g.driver.start(0);
        // On failure this returns from run() with the test marked failed, and no screen is looked
        // at.
        ASSERT_TRUE(g.runUntilScene(scenes::kMainMenuScene));
        g.driver.advance(1);
        look("start");
        // No settling time, so the intro is looked at as soon as its button is there.
        if (!go("MainMenu/StartPanel/StartButton", "MainMenu/MainMenuPanel/IntroButtons/ContinueButton", 0))
            return;
        look("intro");
        if (!go("MainMenu/MainMenuPanel/IntroButtons/ContinueButton", "MainMenu/MainMenuPanel/PlayButton", 5))
            return;
        look("menu");
        struct Visit {
            const char* open;
            const char* shown;
            const char* back;
        };
        for (const Visit& v : {Visit{"MainMenu/MainMenuPanel/SettingButton", "MainMenu/SettingPanel",
                                     "MainMenu/SettingPanel/BackButton"},
                               Visit{"MainMenu/MainMenuPanel/ExitButton", "MainMenu/ExitPanel",
                                     "MainMenu/ExitPanel/NoButton"}}) {
            if (!go(v.open, v.shown))
                return;
            look(v.shown);
            // Waiting for PlayButton proves that the menu is back, which the next visit needs for
            // its own button.
            if (!go(v.back, "MainMenu/MainMenuPanel/PlayButton"))
                return;
        }
        if (!go("MainMenu/MainMenuPanel/PlayButton", "MainMenu/GaragePanel/SelectButton"))
            return;
        look("garage");
        if (!go("MainMenu/GaragePanel/SelectButton", "MainMenu/ModeSelectionPanel/CarParkingButton"))
            return;
        look("mode");
        for (const char* mode : {"DrivingSchoolButton", "CarParkingButton"}) {
            // The first letter picks the panel: DrivingSchoolButton leads to Mode1Panel,
            // CarParkingButton to Mode2Panel.
            const std::string panel = mode[0] == 'D' ? "MainMenu/Mode1Panel" : "MainMenu/Mode2Panel";
            if (!go(std::string("MainMenu/ModeSelectionPanel/") + mode, panel + "/Level1"))
                return;
            look(panel);
            if (!go(panel + "/BackButton", "MainMenu/ModeSelectionPanel/CarParkingButton"))
                return;
        }
    }
};

} // namespace

void walkMenuScreens(testing_support::GameFixture& g, const std::function<void(const std::string&)>& look) {
    Walk{g, look}.run();
}

} // namespace window_tests
