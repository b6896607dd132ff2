#pragma once
// The game started from its boot scene and brought to the main menu, driven by pressing the
// menu's own buttons on the simulated clock.

#include "ads/AdsManager.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Widgets.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace menu_tests {

constexpr double kStep = 1.0 / 60;
/// Longer than any move of the menu.
constexpr double kSettle = 6;

struct MenuFixture : testing_support::GameFixture {
    /// `before` runs on the engine before the boot scene starts (stored progress, network).
    explicit MenuFixture(const std::function<void(engine::Engine&)>& before = {},
                         testing_support::GameFixtureSettings settings = {})
        : GameFixture(settings) {
        if (before)
            before(*engine);
    }

    /// Boots with the ad network's test ads (as --ads=test) and stops when the menu scene is
    /// loaded, before its first frame.
    void loadMenu() {
        driver.start(0);
        ASSERT_TRUE(AdsManager::instance(*engine));
        AdsManager::instance(*engine)->ShowTestAds = true;
        ASSERT_TRUE(runUntilScene("MainMenu"));
    }
    /// Boots and runs the menu's first frame (its start-up).
    void openMenu() {
        loadMenu();
        driver.frame();
    }

    /// An object of the menu canvas, by its path under "MainMenu"; nullptr when absent.
    engine::GameObject* ui(const std::string& path) { return engine->find("MainMenu/" + path); }
    engine::GameObject* object(const std::string& path) { return engine->find(path); }
    bool active(const std::string& path) {
        engine::GameObject* o = engine->find(path);
        EXPECT_TRUE(o) << "no object at " << path;
        return o && o->activeInHierarchy();
    }
    bool uiActive(const std::string& path) { return active("MainMenu/" + path); }

    /// Presses a canvas button as a player would; returns whether the button took the press.
    bool press(const std::string& path) {
        engine::GameObject* o = ui(path);
        EXPECT_TRUE(o) << "no object at " << path;
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        EXPECT_TRUE(b) << path << " is not a button";
        return b && b->press();
    }
    /// Presses and lets the move finish.
    void pressAndSettle(const std::string& path) {
        EXPECT_TRUE(press(path)) << path;
        driver.advance(kSettle);
    }
    engine::Slider* slider(const std::string& path) {
        engine::GameObject* o = ui(path);
        return o ? o->getComponent<engine::Slider>() : nullptr;
    }
    int pref(const char* key) { return engine->prefs().getInt(key, 0); }

    // The usual routes, from a fresh start-up.
    /// The start panel, then the intro left by its continue button (up 3 s after start-up).
    void toMainMenu() {
        EXPECT_TRUE(press("StartPanel/StartButton"));
        continueFromIntro();
    }
    void continueFromIntro() {
        EXPECT_TRUE(
            driver.runUntil([&] { return uiActive("MainMenuPanel/IntroButtons/ContinueButton"); }, 4));
        pressAndSettle("MainMenuPanel/IntroButtons/ContinueButton");
    }
    void toGarage() {
        toMainMenu();
        pressAndSettle("MainMenuPanel/PlayButton");
    }
    void toModes() {
        toGarage();
        pressAndSettle("GaragePanel/SelectButton");
    }
};

} // namespace menu_tests
