// Settings' SAVE CODE and RESTORE, pressed as a player would where the platform lets the player
// copy and paste (the browser): the progress goes out as a text and comes back from it whole,
// and a damaged code changes nothing.

#include "MenuFixture.h"
#include "core/PrefKeys.h"

#include <gtest/gtest.h>

using namespace menu_tests;

namespace {

struct SaveCodeMenu : MenuFixture {
    SaveCodeMenu()
        : MenuFixture([this](engine::Engine& e) {
              e.device().setTextExchange({[this](const std::string& text) { shown = text; },
                                          [this](auto asked) { answer = std::move(asked); }});
          }) {}
    void toSettings() {
        openMenu();
        toMainMenu();
        pressAndSettle("MainMenuPanel/SettingButton");
    }
    /// Presses RESTORE and pastes `code`.
    void restore(const std::string& code) {
        ASSERT_TRUE(press("SettingPanel/RestoreButton"));
        driver.frame();
        ASSERT_TRUE(answer);
        answer(code);
        driver.advance(kSettle);
    }
    std::string notice() {
        const engine::NoticeOverlay* n = engine->overlays().notice(engine->time().unscaledTime());
        return n ? n->text : "";
    }
    std::string shown;
    std::function<void(const std::string&)> answer;
};

TEST(SaveCode, TheProgressGoesOutAsATextAndComesBackFromIt) {
    SaveCodeMenu g;
    g.toSettings();
    g->prefs().setInt(keys::Coin, 2750);
    g->prefs().setInt(keys::Truck1, 1);
    g->prefs().setFloat(keys::volume, 0.25f);
    ASSERT_TRUE(g.press("SettingPanel/SaveCodeButton"));
    g.driver.frame();
    ASSERT_FALSE(g.shown.empty());
    const std::string code = g.shown;
    // A browser that cleared the site's storage: the progress is gone.
    g->prefs().setInt(keys::Coin, 500);
    g->prefs().remove(keys::Truck1);
    g.restore(" " + code + "\n"); // as pasted, with the spaces a copy may bring
    EXPECT_EQ(g->prefs().getInt(keys::Coin, 0), 2750);
    EXPECT_EQ(g->prefs().getInt(keys::Truck1, 0), 1);
    EXPECT_EQ(g->prefs().getFloat(keys::volume, 1), 0.25f);
    EXPECT_EQ(g.notice(), "Progress restored");
}

TEST(SaveCode, ADamagedCodeIsRefusedAndChangesNothing) {
    SaveCodeMenu g;
    g.toSettings();
    g->prefs().setInt(keys::Coin, 2750);
    ASSERT_TRUE(g.press("SettingPanel/SaveCodeButton"));
    g.driver.frame();
    const std::string code = g.shown;
    g->prefs().setInt(keys::Coin, 40);
    std::string changed = code;
    changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {changed, code.substr(0, code.size() - 3), code.substr(5),
                                   std::string("hello"), std::string(""), std::string("PARK1--00000000")}) {
        SCOPED_TRACE(bad);
        g.restore(bad);
        EXPECT_EQ(g->prefs().getInt(keys::Coin, 0), 40);
        EXPECT_EQ(g.notice(), "That code is not a whole save code; nothing was changed.");
    }
}

TEST(SaveCode, WithoutCopyAndPasteSettingsHasNoSaveCodeButtons) {
    MenuFixture g;
    g.openMenu();
    g.toMainMenu();
    g.pressAndSettle("MainMenuPanel/SettingButton");
    EXPECT_FALSE(g.uiActive("SettingPanel/SaveCodeButton"));
    EXPECT_FALSE(g.uiActive("SettingPanel/RestoreButton"));
}

} // namespace
