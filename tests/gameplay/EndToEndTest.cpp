#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "platform/engine/ui/Widgets.h"

using namespace gameplay_tests;

namespace {

// The player's way from a fresh install's main menu into car parking level 1, two completed
// levels with Next between them, and home again, where the coins and the open level buttons
// are what the rules say.
class EndToEndTest : public GameplayTest {
protected:
    bool pressable(const std::string& path) {
        auto* b = obj(path).getComponent<engine::Button>();
        return b && b->interactable && obj(path).activeInHierarchy();
    }
    /// Lets the autopilot drive the level now loaded until its completion panel shows.
    void driveToCompletion() {
        ASSERT_TRUE(g.runUntilScene("Gameplay", 20));
        e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 150));
        EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    }
};

TEST_F(EndToEndTest, FromTheMenuThroughTwoLevelsAndBackHome) {
    g.driver.start(0);
    ASSERT_TRUE(g.runUntilScene("MainMenu"));
    g.driver.frames(2);
    press("MainMenu/StartPanel/StartButton");
    pressWhenShown("MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
    g.driver.advance(4.6);
    press("MainMenu/MainMenuPanel/PlayButton");
    pressWhenShown("MainMenu/GaragePanel/SelectButton");
    pressWhenShown("MainMenu/ModeSelectionPanel/CarParkingButton");
    ASSERT_TRUE(g.driver.runUntil([&] { return active("MainMenu/Mode2Panel"); }, 10));
    g.driver.advance(1);
    EXPECT_FALSE(pressable("MainMenu/Mode2Panel/Level2"));
    press("MainMenu/Mode2Panel/Level1");

    driveToCompletion();
    EXPECT_EQ(Mainmenu2::levelNo(e()), 1);
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2000);
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 2);
    const int loads = e().scenes().loadsCompleted();
    press("Canvas/LevelComplete/CmpPnl/Next");
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() > loads; }, 5));
    EXPECT_EQ(Mainmenu2::levelNo(e()), 2);
    EXPECT_EQ(Mainmenu2::carNumber(e()), 1);

    driveToCompletion();
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 4000);
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 3);
    press("Canvas/LevelComplete/CmpPnl/Home");
    ASSERT_TRUE(g.runUntilScene("MainMenu", 5));

    // Back in the menu: the car-parking levels 2 and 3 can be chosen, 4 and 5 not yet.
    g.driver.frames(2);
    pressWhenShown("MainMenu/MainMenuPanel/PlayButton");
    pressWhenShown("MainMenu/GaragePanel/SelectButton");
    pressWhenShown("MainMenu/ModeSelectionPanel/CarParkingButton");
    ASSERT_TRUE(g.driver.runUntil([&] { return active("MainMenu/Mode2Panel"); }, 10));
    g.driver.advance(1);
    EXPECT_TRUE(pressable("MainMenu/Mode2Panel/Level2"));
    EXPECT_TRUE(pressable("MainMenu/Mode2Panel/Level3"));
    EXPECT_FALSE(pressable("MainMenu/Mode2Panel/Level4"));
    EXPECT_FALSE(pressable("MainMenu/Mode2Panel/Level5"));
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 4000);
}

TEST_F(GameplayTest, DrivingIntoAnObstacleFiveTimesFailsTheLevel) {
    startLevel(2, 1);
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 20));
    game().CamJerk();
    game().startCar();
    g.driver.frame();
    // Lined up behind the parked car to the right of the bay.
    car().transform().setPosition({5.5f, 0, 15});
    engine::Input& input = e().input();
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        input.setAxis("Vertical", 1);
        ASSERT_TRUE(g.driver.runUntil([&] { return ClashCounting::clashvalue(e()) == 5 - hit; }, 10));
        input.setAxis("Vertical", -1);
        g.driver.advance(2);
    }
    input.setAxis("Vertical", 0);
    EXPECT_FALSE(car().activeSelf());
    EXPECT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 3));
    EXPECT_TRUE(g.log->contains("Level failed"));
    EXPECT_EQ(obj("World/Mode2/Level1/ParkedRight").tag(), "Untagged");
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 0);
}

TEST_F(EndToEndTest, ARewardedAdAskedForInALevelPaysThatLevelWhenTheViewEnds) {
    g.driver.start(0);
    ASSERT_TRUE(g.runUntilScene("MainMenu"));
    g.driver.advance(7); // the rewarded ads have loaded
    Mainmenu2::modeno(e()) = 2;
    Mainmenu2::levelNo(e()) = 1;
    e().scenes().loadScene(2);
    ASSERT_TRUE(g.runUntilScene("Gameplay"));
    pressWhenShown("Canvas/SettingsBtn");
    pressWhenShown("Canvas/SettingPanel1/RewardNight");
    EXPECT_EQ(game().Rewardname, "Night");
    EXPECT_NE(e().renderSettings().skybox, "NightSkybox"); // paid when the view ends
    g.driver.advance(6);
    EXPECT_EQ(e().renderSettings().skybox, "NightSkybox");
}

} // namespace
