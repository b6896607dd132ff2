// The levels beyond the five as a player reaches them: the level panel's "MORE LEVELS" and
// "TODAY", a world's page, a level from a file played, paid and rated, Next within the world,
// a level's own light under the weather buttons.
#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "app/LevelsCommand.h"
#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "gameplay/looks/WeatherLook.h"
#include "levels/Catalogue.h"
#include "levels/Ramp.h"
#include "platform/engine/ui/Widgets.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace gameplay_tests;

namespace {

// Adds the walk through the menu and the autopilot's drive to the gameplay fixture. A test sets
// its prefs or date first, goes to the level panel, picks a level and then drives; tests about a
// level's look or its file skip the menu and use startLevel.
class WorldsTest : public GameplayTest {
protected:
    // Reads the button's state without pressing it. All three must hold: the component exists, it
    // is interactable, and the object and its parents are active.
    bool pressable(const std::string& path) {
        auto* b = obj(path).getComponent<engine::Button>();
        return b && b->interactable && obj(path).activeInHierarchy();
    }
    std::string text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
    // Goes from scene 0 to the car-parking level panel by button presses. A failed ASSERT in a
    // helper returns from the helper only, so the calling test carries on and may report further
    // failures.
    void toLevelPanel() {
        g.driver.start(0);
        ASSERT_TRUE(g.runUntilScene("MainMenu"));
        g.driver.frames(2);
        press("MainMenu/StartPanel/StartButton");
        pressWhenShown("MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
        // press() fails at once if the button takes no press, unlike pressWhenShown, so this fixed
        // wait has to be long enough for PlayButton to be ready.
        g.driver.advance(4.6);
        press("MainMenu/MainMenuPanel/PlayButton");
        pressWhenShown("MainMenu/GaragePanel/SelectButton");
        pressWhenShown("MainMenu/ModeSelectionPanel/CarParkingButton");
        ASSERT_TRUE(g.driver.runUntil([&] { return active("MainMenu/Mode2Panel"); }, 10));
        g.driver.advance(1);
    }
    // Expects a level to be loading or loaded already. The autopilot is created in the active
    // scene, so Gameplay has to be that scene first; 5 hits left at the end means that nothing was
    // struck.
    void driveToCompletion() {
        ASSERT_TRUE(g.runUntilScene("Gameplay", 20));
        e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 150));
        EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    }
};

TEST_F(WorldsTest, TheFirstWorldOpensAfterTheFiveAndItsLevelsPayAndRateUnderTheirOwnKeys) {
    // The pref holds the highest open level of the five, one past the last completed: 2 after
    // level 1, 3 after level 2. So 6 says that all five are done.
    e().prefs().setInt(keys::levelsTwo, 6);
    toLevelPanel();
    press("MainMenu/Mode2Panel/MoreLevelsButton");
    EXPECT_FALSE(active("MainMenu/Mode2Panel"));
    EXPECT_EQ(text("MainMenu/WorldPanel/Title"), "CAR PARK");
    EXPECT_TRUE(pressable("MainMenu/WorldPanel/Tile1"));
    EXPECT_EQ(text("MainMenu/WorldPanel/Tile1/Name"), "1 FIRST LINES");
    // Three hollow stars: the level is open but not yet rated.
    EXPECT_EQ(text("MainMenu/WorldPanel/Tile1/Stars"), "\u2606\u2606\u2606");
    // The next world waits for its stars.
    press("MainMenu/WorldPanel/NextButton");
    EXPECT_EQ(text("MainMenu/WorldPanel/Title"), "THE STREET");
    EXPECT_FALSE(pressable("MainMenu/WorldPanel/Tile1"));
    EXPECT_TRUE(obj("MainMenu/WorldPanel/Tile1/Lock").activeSelf());
    press("MainMenu/WorldPanel/PreviousButton");
    press("MainMenu/WorldPanel/Tile1");

    driveToCompletion();
    EXPECT_EQ(core::selection(e()).levelId, "carpark:1");
    EXPECT_EQ(text("Canvas/LevelInfo/LevelLabel"), "1");
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2000);
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 6) << "the five's progress is theirs alone";
    // The rating is read a second after the panel shows, not in the same moment.
    g.driver.advance(1);
    EXPECT_GE(levels::bestStars(e(), "carpark:1"), 1);
    // Ratings of these levels go by id, so no key built from a level number may appear.
    EXPECT_FALSE(e().prefs().hasKey("best_stars_level6"));

    // Both levels play in the Gameplay scene, so its name cannot show that Next worked. The count
    // of finished loads can, provided it is taken before the press.
    const int loads = e().scenes().loadsCompleted();
    press("Canvas/LevelComplete/CmpPnl/Next");
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() > loads; }, 5));
    EXPECT_EQ(core::selection(e()).levelId, "carpark:2");
    driveToCompletion();
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 4000);
}

TEST_F(WorldsTest, BeforeTheFiveAreDoneTheFirstWorldIsClosed) {
    // One short of the 6 that opens the first world: level 5 can be played but has not been
    // completed.
    e().prefs().setInt(keys::levelsTwo, 5);
    toLevelPanel();
    press("MainMenu/Mode2Panel/MoreLevelsButton");
    EXPECT_FALSE(pressable("MainMenu/WorldPanel/Tile1"));
    // The press itself has to be refused, not just the tile drawn as closed. The 3 seconds after
    // it give a wrongly started level time to show up as a scene change.
    EXPECT_FALSE(obj("MainMenu/WorldPanel/Tile1").getComponent<engine::Button>()->press());
    g.driver.advance(3);
    EXPECT_EQ(e().activeScene().name(), "MainMenu");
    press("MainMenu/WorldPanel/BackButton");
    EXPECT_TRUE(active("MainMenu/Mode2Panel"));
}

TEST_F(WorldsTest, TodaysLevelIsTheDatesAndItsStarsAreKeptForThatDate) {
    // Pins the day, so the level id and the stored keys below do not depend on when the test runs.
    e().extension<levels::DailyDate>().fixed = levels::Date{2027, 3, 14};
    toLevelPanel();
    EXPECT_EQ(text("MainMenu/Mode2Panel/TodayButton/Label"), "TODAY \u2606\u2606\u2606");
    press("MainMenu/Mode2Panel/TodayButton");
    driveToCompletion();
    EXPECT_EQ(core::selection(e()).levelId, "daily:2027-03-14");
    // The level played is the one proven in the physics before it was offered, kept for the day.
    EXPECT_TRUE(g.log->contains("Daily level 2027-03-14: attempt"));
    // rfind with position 0 can match only at the start, which makes this a prefix test: the
    // stored text begins with the date and a space.
    EXPECT_EQ(e().prefs().getString(levels::kDailyProvenKey).rfind("2027-03-14 ", 0), 0u);
    g.driver.advance(1);
    const int stars = levels::bestStars(e(), "daily:2027-03-14");
    EXPECT_GE(stars, 1);
    // The next day's date has no rating, so the stars are not shared between days.
    EXPECT_EQ(levels::bestStars(e(), "daily:2027-03-15"), 0);
    // After today's level the panel is home: the menu says the day's stars.
    press("Canvas/LevelComplete/CmpPnl/Next");
    ASSERT_TRUE(g.runUntilScene("MainMenu", 10));
    g.driver.frames(2);
    pressWhenShown("MainMenu/MainMenuPanel/PlayButton");
    pressWhenShown("MainMenu/GaragePanel/SelectButton");
    pressWhenShown("MainMenu/ModeSelectionPanel/CarParkingButton");
    ASSERT_TRUE(g.driver.runUntil([&] { return active("MainMenu/Mode2Panel"); }, 10));
    g.driver.frames(2);
    std::string shown = "TODAY ";
    // Builds the label from the rating just read, as the drive may earn 1 to 3 stars: with 2 it is
    // two filled and one hollow.
    for (int i = 0; i < 3; ++i)
        shown += i < stars ? "\u2605" : "\u2606";
    EXPECT_EQ(text("MainMenu/Mode2Panel/TodayButton/Label"), shown);
}

TEST_F(WorldsTest, ALevelFileLoadsAgainWhenItChangesAndABrokenEditFallsBackToALevelThatPlays) {
    // The process id in the name keeps test processes running side by side off each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("edited-" + std::to_string(::getpid()) + ".toml");
    std::filesystem::copy_file(levels::levelDirectory() + "/carpark/01-first-lines.toml", file,
                               std::filesystem::copy_options::overwrite_existing);
    core::selection(e()).levelId = levels::kFilePrefix + file.string();
    startLevel(2, core::kLevelFromData);
    // Installed after the level is up, so the first load is not part of the counts below.
    app::installLevelFileWatch(e(), file.string());
    g.driver.advance(1);
    // The base for the three saves: each must bring exactly one more load, to loads + 1, + 2 and +
    // 3.
    const int loads = e().scenes().loadsCompleted();
    // The designer saves a change: the level loads again, with it.
    { std::ofstream(file, std::ios::app) << "\n[[object]]\nkind = \"cone\"\nat = [-12, 0]\n"; }
    // The simulated clock does not move the file system's, and the edits follow each other quickly
    // in real time, so the write time is pushed forward by hand to make the change visible.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() == loads + 1; }, 3));
    g.driver.frame();
    EXPECT_TRUE(g.log->contains("Level file changed"));
    // The cone was appended to the end of the file, so it is the last object of the level.
    EXPECT_EQ(levels::current(e())->objects.back().at.x, -12);
    // A broken save: the error is logged and the lot's first level plays instead of a crash.
    { std::ofstream(file) << "world = \"carpark\"\n"; }
    // Writing the file sets its time back to about now, so the offset has to grow with each save:
    // 2, then 4, then 6 seconds. With 2 each time the new stamp could be nearly the same as the
    // previous one.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(4));
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() == loads + 2; }, 3));
    g.driver.frame();
    EXPECT_TRUE(g.log->contains("Level not loaded"));
    // The fallback is a numbered level, so there is no current level from data and current() gives
    // null.
    EXPECT_EQ(Mainmenu2::levelNo(e()), 1);
    EXPECT_EQ(levels::current(e()), nullptr);
    // Mended: the file's level again.
    std::filesystem::copy_file(levels::levelDirectory() + "/carpark/01-first-lines.toml", file,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(6));
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() == loads + 3; }, 3));
    g.driver.frame();
    ASSERT_NE(levels::current(e()), nullptr);
    EXPECT_EQ(Mainmenu2::levelNo(e()), core::kLevelFromData);
    std::filesystem::remove(file);
}

// A night garage is dark with its lamps lit; the weather buttons still give night and rain, and
// day brings the garage's own light back, never the open sky. A level lit by day keeps the sky
// the buttons set.
TEST_F(WorldsTest, ALevelsOwnLightStandsInForDayAndTheWeatherButtonsKeepTheirs) {
    // Counts the glows named LightPool and how many of them are switched on, skipping empty
    // entries and other glows. (2, 2) means that two exist and both are lit.
    auto lit = [&] {
        int pools = 0, shown = 0;
        for (const auto& glow :
             e().activeScene().find("WeatherLook")->getComponent<looks::WeatherLook>()->glows)
            if (glow && glow->name() == "LightPool") {
                ++pools;
                shown += glow->activeSelf();
            }
        return std::pair{pools, shown};
    };
    // Closes the settings with Ok after each choice, so the next call can open them again, and
    // runs two frames before the caller looks at the light.
    auto weather = [&](const char* button) {
        press("Canvas/SettingsBtn");
        press(std::string("Canvas/SettingPanel1/") + button);
        press("Canvas/SettingPanel1/Ok");
        g.driver.frames(2);
    };
    // Default settings serve as the yardstick for the open sky.
    const engine::RenderSettings open;
    core::selection(e()).levelId = "garage:12";
    startLevel(2, core::kLevelFromData);
    g.driver.frames(2);
    ASSERT_EQ(levels::current(e())->lighting, levels::Lighting::Night);
    // A copy, not a reference: the buttons change the engine's settings, and these values are
    // compared again after Day.
    const engine::RenderSettings garage = e().renderSettings();
    EXPECT_LT(garage.ambientIntensity, open.ambientIntensity);
    EXPECT_LT(garage.skyTop.b, open.skyTop.b * 0.5f) << "no blue sky in a basement";
    EXPECT_LT(game().DirectionalLight->intensity, 0.5f);
    EXPECT_EQ(lit(), std::pair(2, 2)) << "both lamps light their spot";
    weather("Rain");
    EXPECT_EQ(e().renderSettings().skybox, "RainSkybox");
    // Under Rain the garage gives up its dim light for the ordinary ambient level.
    EXPECT_FLOAT_EQ(e().renderSettings().ambientIntensity, open.ambientIntensity);
    EXPECT_FLOAT_EQ(game().DirectionalLight->intensity, 0.5f);
    weather("Day");
    // The skybox has the same name here as in the open lot, so the ambient and sky values are what
    // show that the garage's light came back.
    EXPECT_EQ(e().renderSettings().skybox, "DaySkybox");
    EXPECT_FLOAT_EQ(e().renderSettings().ambientIntensity, garage.ambientIntensity);
    EXPECT_FLOAT_EQ(e().renderSettings().skyTop.b, garage.skyTop.b);
    EXPECT_LT(game().DirectionalLight->intensity, 0.5f);
    EXPECT_EQ(lit().second, 2);

    // The same engine goes on to a level lit by day, so any garage light left behind would show up
    // here.
    core::selection(e()).levelId = "carpark:1";
    startLevel(2, core::kLevelFromData);
    g.driver.frames(2);
    ASSERT_EQ(levels::current(e())->lighting, levels::Lighting::Day);
    EXPECT_FLOAT_EQ(e().renderSettings().ambientIntensity, open.ambientIntensity);
    EXPECT_FLOAT_EQ(game().DirectionalLight->intensity, 1);
    // Night comes first so that Day has a change to undo.
    weather("Night");
    weather("Day");
    EXPECT_EQ(e().renderSettings().skybox, "DaySkybox");
    EXPECT_FLOAT_EQ(e().renderSettings().skyTop.b, 0.95f);
}

// The car starts on the landing of the ramp down from the floor above: it rides the slope down
// nose first to the floor, the driving camera with it, and parks as on any floor.
TEST_F(WorldsTest, TheCarRidesDownTheRampFromTheFloorAboveAndParks) {
    core::selection(e()).levelId = "garage:3";
    startLevel(2, core::kLevelFromData);
    g.driver.frames(2);
    // Copied before the autopilot exists, so it stays the starting point for the distances and
    // heights below.
    const engine::Vec3 top = car().transform().position();
    e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
    // Straight-line distance over the ground from the start. Height is left out, so the descent
    // itself adds nothing.
    auto gone = [&] {
        const engine::Vec3 p = car().transform().position();
        return std::hypot(p.x - top.x, p.z - top.z);
    };
    ASSERT_TRUE(g.driver.runUntil([&] { return gone() > 8; }, 30));
    // Past 8 units the car has to be on its way down; the full drop is checked only past 16.
    EXPECT_LT(car().transform().position().y, top.y - 0.3f);
    // For a unit vector, y is the sine of the pitch, so below -0.1 means tipped down by more than
    // about 6 degrees.
    EXPECT_LT(car().transform().forward().y, -0.1f) << "nose down the slope";
    ASSERT_TRUE(g.driver.runUntil([&] { return gone() > 16; }, 30));
    // At the bottom the car has dropped by exactly the ramp's rise and is level again, neither
    // sunk into the floor nor left tilted.
    EXPECT_NEAR(car().transform().position().y, top.y - levels::kRampRise, 0.01f);
    EXPECT_NEAR(car().transform().forward().y, 0, 1e-4f);
    // A camera still above the car shows that it was not left behind inside the slope or the
    // floor.
    EXPECT_GT(game().VehicleCam->transform().position().y, car().transform().position().y);
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 150));
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
}

} // namespace
