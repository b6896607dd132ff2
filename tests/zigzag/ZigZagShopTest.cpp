/*
 * Runs the shop, the level loaders, the home button and the vehicle display on a test engine, in
 * small scenes built in code. A test stores the preferences or starting balance it needs, then
 * calls load(), which builds the ZigZag scene and points the fixture's raw pointers at its
 * components. Components are then driven by direct calls or by sendMessage with a method name.
 * Delays are checked by advancing time by hand, once to just short of the expected moment and once
 * just past it.
 */
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRShop.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::GameObject;

namespace {

// Tint expected on an item unless it is both owned and selected.
constexpr Color kGrey{0.6f, 0.6f, 0.6f, 1};

class ZigZagShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index 0 is the scene load() starts. Its builder captures the fixture, so building it
        // also resets the fixture's pointers; the other two scenes serve only as destinations
        // recognised by name.
        t->scenes().setBuildList({{0, "ZigZag", [this](engine::Scene& s) { build(s); }},
                                  {1, "MainMenu", [](engine::Scene& s) { s.createObject("Menu"); }},
                                  {2, "Elsewhere", [](engine::Scene& s) { s.createObject("There"); }}});
    }

    // Runs again whenever ZigZag is loaded, including by RestartLevel. After a switch to another
    // scene the pointers still refer to the earlier build, so call load() before using them again.
    void build(engine::Scene& s) {
        GameObject& gc = s.createObject("GameController");
        gc.setTag("GameController");
        sound = &gc.addComponent<engine::AudioSource>();
        GameObject& o = s.createObject("Shop");
        shop = &o.addComponent<ZIRShop>();
        shop->moneyLeft = startingBalance;
        GameObject& money = o.createChild("Money");
        money.addComponent<engine::Text>();
        shop->moneyText = money.ref();
        for (int i = 0; i < 2; ++i) {
            GameObject& b = o.createChild("Item" + std::to_string(i));
            b.addComponent<engine::Image>();
            b.createChild("TextPrice").addComponent<engine::Text>();
            ShopItem item;
            item.itemButton = b.ref();
            // Gives Van0Unlock and Van1Unlock, the keys the tests read and write to mark
            // ownership.
            item.prefsKey = "Van" + std::to_string(i) + "Unlock";
            shop->shopItems.push_back(item);
        }
        GameObject& panel = s.createObject("AdPanel");
        // Starts hidden, so finding it active later proves that a loader or the home button showed
        // it. Both share this one panel.
        panel.setActive(false);
        loader = &s.createObject("Loader").addComponent<ZIRLoadLevel>();
        loader->AdPanel = panel.ref();
        loader->soundLoad = "click";
        loader->levelName = "Elsewhere";
        loader->urlName = "https://studio.example/rate";
        GameObject& home = s.createObject("Home");
        skip = &home.addComponent<ZIRSkipIntro>();
        skip->adspanel = panel.ref();
    }
    // Set preferences and startingBalance before this call; the frame lets the scene's start-up
    // work finish before anything is checked.
    void load() {
        t.driver.start(0);
        t.driver.frame();
    }
    // The index is not range-checked; only 0 and 1 exist.
    GameObject& button(int i) { return *shop->shopItems[static_cast<std::size_t>(i)].itemButton; }
    Color tint(int i) { return button(i).getComponent<engine::Image>()->color; }
    GameObject* price(int i) { return button(i).find("TextPrice"); }
    std::string priceText(int i) { return price(i)->getComponent<engine::Text>()->text; }
    std::string balance() { return shop->moneyText->getComponent<engine::Text>()->text; }
    engine::PreferenceStore& prefs() { return t->prefs(); }

    testing_support::TestEngine t;
    // Copied into the shop while the scene is built, so a change after load() has no effect until
    // the next build.
    int startingBalance = 0;
    ZIRShop* shop = nullptr;
    ZIRLoadLevel* loader = nullptr;
    ZIRSkipIntro* skip = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(ZigZagShopTest, BuyingSpendsTheMoneyUnlocksAndSelects) {
    prefs().setInt("Money", 12000);
    load();
    EXPECT_EQ(balance(), "12000$");
    EXPECT_EQ(priceText(1), "10000$");
    shop->gameObject().sendMessage("BuyItem", 1);
    EXPECT_EQ(shop->moneyLeft, 2000);
    EXPECT_EQ(balance(), "2000$");
    EXPECT_EQ(prefs().getInt("Money"), 2000);
    EXPECT_EQ(prefs().getInt("Van1Unlock"), 1);
    EXPECT_EQ(prefs().getInt("CurrentPlayer"), 1);
    EXPECT_FALSE(price(1)->activeSelf());
    EXPECT_EQ(tint(1), Color::white());
    EXPECT_EQ(tint(0), kGrey);

    shop->BuyItem(1); // owned: only selected again, nothing taken
    EXPECT_EQ(prefs().getInt("Money"), 2000);
}

TEST_F(ZigZagShopTest, TooLittleMoneyOnlyRefreshes) {
    // One below the price of 10000, so this pins the boundary. Checking hasKey rather than a value
    // also rules out a stored 0.
    prefs().setInt("Money", 9999);
    load();
    shop->BuyItem(1);
    EXPECT_EQ(prefs().getInt("Money"), 9999);
    EXPECT_FALSE(prefs().hasKey("Van1Unlock"));
    EXPECT_FALSE(prefs().hasKey("CurrentPlayer"));
    EXPECT_TRUE(price(1)->activeSelf());
    shop->BuyItem(7); // no such item: ignored
    shop->BuyItem(-1);
}

TEST_F(ZigZagShopTest, SelectingALockedItemStoresItButNeverShowsItSelected) {
    prefs().setInt("Van0Unlock", 1);
    load();
    EXPECT_EQ(tint(0), Color::white()); // owned and selected by the scene's default
    shop->gameObject().sendMessage("SelectItem", 1);
    EXPECT_EQ(prefs().getInt("CurrentPlayer"), 1);
    EXPECT_EQ(tint(0), Color::white()); // no refresh
    // The refresh reads the stored choice, 1: item 0 loses its white because it is no longer
    // chosen, and item 1 stays grey because Van1Unlock was never set.
    shop->UpdateItems();
    EXPECT_EQ(tint(1), kGrey);
    EXPECT_EQ(tint(0), kGrey);
    EXPECT_EQ(priceText(1), "10000$");
}

TEST_F(ZigZagShopTest, SceneBalanceShowsUntilTheFirstRunWritesTheKey) {
    startingBalance = 500;
    load();
    EXPECT_EQ(balance(), "500$");
}

// With an ad, the panel is up by 1.05 seconds, the scene is still unchanged at 2.45 and has loaded
// by 2.55. Without one, the load is complete by 1.05.
TEST_F(ZigZagShopTest, LoadersResumeTimeFirstThenActAfterTheirDelay) {
    load();
    struct Case {
        const char* operation;
        std::string scene;
        bool adGated;
    };
    for (Case k : {Case{"RestartLevel", "ZigZag", true},
                   {"RestartCurrentLevel", "Elsewhere", true},
                   {"LoadLevel", "Elsewhere", false}}) {
        SCOPED_TRACE(k.operation);
        load();
        t->time().setTimeScale(0); // pressed on the pause screen
        // Counted after load(), so the difference covers only what the loader itself triggers.
        int loads = t->scenes().loadsCompleted();
        loader->gameObject().sendMessage(k.operation);
        // Checked before any time is advanced, so the resume must happen within the call itself.
        EXPECT_EQ(t->time().timeScale(), 1);
        EXPECT_EQ(sound->lastOneShot(), "click");
        t.driver.advance(0.95);
        EXPECT_EQ(t->scenes().loadsCompleted(), loads);
        t.driver.advance(0.1);
        if (k.adGated) {
            EXPECT_TRUE(t->find("AdPanel")->activeSelf());
            t.driver.advance(1.4);
            EXPECT_EQ(t->scenes().loadsCompleted(), loads);
            t.driver.advance(0.1);
        }
        EXPECT_EQ(t->scenes().loadsCompleted(), loads + 1);
        EXPECT_EQ(t->activeScene().name(), k.scene);
    }
}

TEST_F(ZigZagShopTest, UrlLoaderOpensTheAddressAfterItsDelay) {
    load();
    loader->LoadURL();
    t.driver.advance(0.9);
    EXPECT_TRUE(t->device().openedUrls().empty());
    t.driver.advance(0.2);
    // Comparing the whole list also proves the address was opened exactly once.
    EXPECT_EQ(t->device().openedUrls(), std::vector<std::string>{"https://studio.example/rate"});
}

TEST_F(ZigZagShopTest, HomeReturnsToTheMenuInLandscape) {
    load();
    EXPECT_EQ(ZIRSkipIntro::Instance(*t).get(), skip);
    // Starting from portrait makes the final landscape check depend on a real change.
    t->device().setOrientation(engine::ScreenOrientation::Portrait);
    skip->Home();
    EXPECT_TRUE(skip->adspanel->activeSelf());
    t.driver.advance(0.6);
    EXPECT_EQ(t->activeScene().name(), "ZigZag");
    t.driver.advance(0.2);
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
    EXPECT_EQ(t->device().orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(ZigZagShopTest, VehicleDisplayShowsTheMainGamesChoice) {
    load();
    std::vector<engine::Ref<GameObject>> models;
    for (int i = 0; i < 5; ++i)
        models.push_back(t->activeScene().createObject("Model" + std::to_string(i)).ref());
    // The choice counts from one while the list counts from zero, so 3 must leave only index 2
    // active.
    Mainmenu2::carNumber(*t) = 3;
    GameObject& o = t->activeScene().createObject("Display");
    o.addComponent<ZZMainMenu>().playerObjects = models;
    t.driver.frame();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(models[static_cast<std::size_t>(i)]->activeSelf(), i == 2);
}

} // namespace
