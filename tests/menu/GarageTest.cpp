// The garage: browsing, prices and purchases, the shared ownership key, the wheel picker.

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "menu/WheelPicker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"

#include <gtest/gtest.h>

using namespace menu_tests;

namespace {

// Drives the garage screen through its own buttons and compares what is on show with the stored
// coins and ownership. The fixture writes its preferences before the boot scene runs, then walks
// the menu to the garage, so each test body starts there with vehicle 1 on show. Tests then browse
// with the arrows, press a button and check both sides of the result: the panel and the preference
// keys. Price, buy and select controls are checked together, because ownership switches them as a
// group.
struct Garage : MenuFixture {
    // The lambda runs inside the base constructor, before this struct is complete, so it captures
    // the parameters by value and touches no member. With 0 coins no balance key is written at
    // all. `stored` runs last and can override the balance.
    explicit Garage(int coins = 0, std::function<void(engine::PreferenceStore&)> stored = {})
        : MenuFixture([=](engine::Engine& e) {
              if (coins)
                  e.prefs().setInt(keys::Coin, coins);
              if (stored)
                  stored(e.prefs());
          }) {
        openMenu();
        toGarage();
    }
    // The vehicle number is read again after each press, so the loops end only on arrival; the
    // target has to lie in 1 to 5, the range the arrows cover.
    void browseTo(int vehicle) {
        while (Mainmenu2::carNumber(*engine) < vehicle)
            EXPECT_TRUE(press("GaragePanel/RightArrow"));
        while (Mainmenu2::carNumber(*engine) > vehicle)
            EXPECT_TRUE(press("GaragePanel/LeftArrow"));
    }
    std::string price() { return ui("GaragePanel/PriceTag/Price")->getComponent<engine::Text>()->text; }
    /// Only the vehicle on show is active, with its price or its select button.
    void expectShown(int vehicle, bool owned, const std::string& priceText) {
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(active("Car" + std::to_string(i)), i == vehicle) << i;
        EXPECT_EQ(uiActive("GaragePanel/SelectButton"), owned);
        EXPECT_EQ(uiActive("GaragePanel/BuyButton"), !owned);
        EXPECT_EQ(uiActive("GaragePanel/PriceTag"), !owned);
        // The text is compared even while the tag is hidden: an owned vehicle is expected to have
        // an empty price.
        EXPECT_EQ(price(), priceText);
    }
};

TEST(Garage, BrowsingShowsPricesAndClampsAtBothEndsWithTheArrows) {
    Garage g;
    g.expectShown(1, true, "");
    EXPECT_FALSE(g.uiActive("GaragePanel/LeftArrow"));
    // At an end of the range the arrow is hidden and also refuses the press, so the number cannot
    // leave 1 to 5.
    EXPECT_FALSE(g.press("GaragePanel/LeftArrow"));

    // Indexed by vehicle number minus one; the first entry is empty because vehicle 1 is owned
    // from the start.
    const char* prices[] = {"", "3000 COINS", "5000 COINS", "6000 COINS", "8000 COINS"};
    for (int v = 2; v <= 5; ++v) {
        ASSERT_TRUE(g.press("GaragePanel/RightArrow"));
        EXPECT_EQ(Mainmenu2::carNumber(*g), v);
        EXPECT_EQ(Mainmenu2::Instance(*g)->carindex, v);
        EXPECT_TRUE(g.uiActive("GaragePanel/LeftArrow"));
        g.expectShown(v, false, prices[v - 1]);
    }
    EXPECT_FALSE(g.uiActive("GaragePanel/RightArrow"));
    EXPECT_FALSE(g.press("GaragePanel/RightArrow"));
    EXPECT_EQ(Mainmenu2::carNumber(*g), 5);

    g.browseTo(2);
    EXPECT_TRUE(g.uiActive("GaragePanel/RightArrow"));
    EXPECT_TRUE(g.uiActive("GaragePanel/LeftArrow"));
    ASSERT_TRUE(g.press("GaragePanel/LeftArrow"));
    EXPECT_FALSE(g.uiActive("GaragePanel/LeftArrow"));
    g.expectShown(1, true, "");
}

TEST(Garage, BuyingPaysThePriceAndOwnsTheVehicle) {
    // Exactly the price of vehicle 3, so this also checks that a balance equal to the price is
    // enough and leaves 0.
    Garage g(5000);
    g.browseTo(3);
    ASSERT_TRUE(g.press("GaragePanel/BuyButton"));
    EXPECT_EQ(g.pref(keys::Coin), 0);
    // The key's number trails the vehicle's by one: vehicle 3 is stored under Truck2.
    EXPECT_EQ(g.pref(keys::Truck2), 1);
    g.expectShown(3, true, "");
    EXPECT_TRUE(g.uiActive("GaragePanel/PopUpSuccess"));
    // Stops one frame short of the notice's two seconds; the single frame that follows must take
    // it down.
    g.driver.advance(2 - kStep);
    EXPECT_TRUE(g.uiActive("GaragePanel/PopUpSuccess"));
    g.driver.frame();
    EXPECT_FALSE(g.uiActive("GaragePanel/PopUpSuccess"));
    EXPECT_TRUE(g.press("GaragePanel/SelectButton")); // goes on to the modes with vehicle 3
    EXPECT_EQ(Mainmenu2::carNumber(*g), 3);
}

TEST(Garage, TooFewCoinsShowsTheNoticeAndStoresNothing) {
    // One coin below the price of vehicle 4.
    Garage g(5999);
    g.browseTo(4);
    ASSERT_TRUE(g.press("GaragePanel/BuyButton"));
    EXPECT_EQ(g.pref(keys::Coin), 5999);
    // Asks for the key itself, since pref() returns 0 both for an absent key and for a stored 0.
    EXPECT_FALSE(g->prefs().hasKey(keys::Truck3));
    g.expectShown(4, false, "6000 COINS");
    EXPECT_TRUE(g.uiActive("GaragePanel/PopUpEnough"));
    EXPECT_FALSE(g.uiActive("GaragePanel/PopUpSuccess"));
    g.driver.advance(2);
    EXPECT_FALSE(g.uiActive("GaragePanel/PopUpEnough"));
}

TEST(Garage, VehiclesFourAndFiveShareOneOwnershipKey) {
    for (int bought : {4, 5}) {
        SCOPED_TRACE(bought);
        Garage g(8000);
        g.browseTo(bought);
        ASSERT_TRUE(g.press("GaragePanel/BuyButton"));
        EXPECT_EQ(g.pref(keys::Truck3), 1);
        // Vehicle 4 costs 6000 and leaves 2000 of the 8000; vehicle 5 costs all 8000.
        EXPECT_EQ(g.pref(keys::Coin), bought == 4 ? 2000 : 0);
        int other = bought == 4 ? 5 : 4;
        g.browseTo(other);
        g.expectShown(other, true, "");
    }
}

TEST(Garage, StoredOwnershipShowsAtOnceAndTheMenuAlwaysReopensOnVehicleOne) {
    Garage g(0, [](engine::PreferenceStore& p) { p.setInt(keys::Truck1, 1); });
    g.browseTo(2);
    g.expectShown(2, true, "");
    g.browseTo(3);
    // Loaded while vehicle 3 is on show, so the 1 expected below cannot be left over from
    // browsing.
    g->scenes().loadScene(1);
    g.driver.frames(2);
    EXPECT_EQ(Mainmenu2::carNumber(*g), 1);
    EXPECT_EQ(Mainmenu2::Instance(*g)->carindex, 1);
    EXPECT_TRUE(g.active("Car1"));
    EXPECT_FALSE(g.active("Car3"));
}

TEST(Garage, EachWheelButtonRestylesTheFourWheelsOfTheVehicleOnShow) {
    Garage g;
    g.browseTo(2);
    ASSERT_TRUE(g.press("GaragePanel/WheelPicker/Wheel7"));
    EXPECT_EQ(g.pref(keys::Wheel), 7);
    ASSERT_TRUE(WheelPicker::Instance(*g));
    const WheelPicker& picker = *WheelPicker::Instance(*g);
    for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
        // Buttons and the stored number count from 1, the picker's lists from 0: Wheel7 is entry
        // 6.
        auto* shown = g.object(std::string("Car2/") + wheel + "/Rim")->getComponent<engine::MeshRenderer>();
        EXPECT_EQ(shown->shape, picker.Wheels[6]) << wheel;
        EXPECT_EQ(shown->material.name, picker.WheelMat[6].name) << wheel;
        auto* hidden = g.object(std::string("Car1/") + wheel + "/Rim")->getComponent<engine::MeshRenderer>();
        EXPECT_NE(hidden->material.name, picker.WheelMat[6].name) << wheel;
    }
    for (int k = 1; k <= 9; ++k) {
        ASSERT_TRUE(g.press("GaragePanel/WheelPicker/Wheel" + std::to_string(k)));
        EXPECT_EQ(g.pref(keys::Wheel), k);
        // One wheel is enough here, as the four were compared above.
        EXPECT_EQ(g.object("Car2/RR/Rim")->getComponent<engine::MeshRenderer>()->material.name,
                  picker.WheelMat[static_cast<std::size_t>(k - 1)].name);
    }
}

TEST(Garage, TheCoinBalanceShowsOnTheMenuAndInTheGarageAsItChanges) {
    Garage g(5000);
    auto balance = [&](const std::string& panel) {
        return g.ui(panel + "/CoinBalance/Amount")->getComponent<engine::Text>()->text;
    };
    EXPECT_TRUE(g.uiActive("GaragePanel/CoinBalance"));
    // The label puts a space before the number.
    EXPECT_EQ(balance("GaragePanel"), " 5000");
    g.browseTo(3);
    ASSERT_TRUE(g.press("GaragePanel/BuyButton"));
    g.driver.frame();
    EXPECT_EQ(balance("GaragePanel"), " 0");
    g.pressAndSettle("GaragePanel/BackButton");
    EXPECT_TRUE(g.uiActive("MainMenuPanel/CoinBalance"));
    ASSERT_TRUE(g.press("MainMenuPanel/FreeCoinsButton"));
    g.driver.frame();
    EXPECT_EQ(balance("MainMenuPanel"), " 1000");
}

} // namespace
