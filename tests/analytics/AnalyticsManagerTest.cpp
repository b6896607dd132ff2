/*
 * Checks that every AnalyticsManager call in the table turns its arguments into one event name,
 * passes it to the installed SDK and writes one log line, for success or for failure. The table
 * holds the expected texts, and the first test runs each row against a working and then a failing
 * SDK. Further tests cover the rewriting of double dots, exceptions of different types and an
 * engine without an SDK. The tests compare the whole captured log, so it has to be cleared after
 * an SDK is installed and before the call under test.
 */
#include "analytics/AnalyticsManager.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

using analytics::AnalyticsSettings;
using analytics::SimulatedAnalyticsSdk;

namespace {

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Installs a fresh SDK and forgets earlier log lines.
    SimulatedAnalyticsSdk& install(bool fail = false) {
        // With an empty data directory the simulated SDK keeps its events in memory only, so these
        // tests leave no files behind.
        auto sdk = std::make_unique<SimulatedAnalyticsSdk>(AnalyticsSettings{.dataDir = {}, .fail = fail});
        // The reference is taken before the pointer is moved away. From then on the engine owns
        // the SDK, so the reference must not be used after the next install.
        SimulatedAnalyticsSdk& ref = *sdk;
        t->setAnalytics(std::move(sdk));
        // Clearing comes last, so that a line written while the SDK is being replaced cannot get
        // into the comparison.
        t.log->clearCaptured();
        return ref;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (auto& l : t.log->lines()) {
            // The level is checked on each line read, which makes it a rule that failure lines,
            // too, are logged as Info and not as errors.
            EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
            out.push_back(l.text);
        }
        return out;
    }
    testing_support::TestEngine t;
};

// One row of the table. The failure text is only a prefix, because the message of the exception is
// appended to it.
struct Case {
    const char* operation;
    std::function<void(engine::Engine&)> call;
    std::string event, success, failurePrefix;
};

using AM = AnalyticsManager;

// The texts are compared exactly, and their spaces, colons and capitals differ from row to row, so
// a new row cannot be worked out from its neighbours. ModeLevelStart and ModeLevelSelect share one
// failure prefix; only their events and success lines tell them apart.
const std::vector<Case> everyOperation = {
    {"LevelPause", [](auto& e) { AM::LevelPause(e, "Zig_Zag"); }, "level_pause_Zig_Zag",
     "Analytics: LevelPauseAnalytics :Zig_Zag", "Analytics: Error in LevelPauseAnalytics :"},
    {"LevelResume", [](auto& e) { AM::LevelResume(e, "Zig_Zag"); }, "level_resume_Zig_Zag",
     "Analytics: LevelResumeAnalytics :Zig_Zag", "Analytics: Error in LevelResumeAnalytics :"},
    {"LevelRestart", [](auto& e) { AM::LevelRestart(e, "3"); }, "level_restart_3",
     "Analytics: LevelRestartAnalytics :3", "Analytics: Error in LevelRestartAnalytics :"},
    {"LevelHome", [](auto& e) { AM::LevelHome(e, "3"); }, "level_home_3", "Analytics: LevelHomeAnalytics3",
     "Analytics: Error in LevelHomeAnalytics"},
    {"LevelComplete", [](auto& e) { AM::LevelComplete(e, "Zig_Zag"); }, "level_complete_Zig_Zag",
     "Analytics: LevelCompleteAnalytics :Zig_Zag", "Analytics: Error in LevelCompleteAnalytics :"},
    {"LevelFail", [](auto& e) { AM::LevelFail(e, "Zig_Zag"); }, "leve_fail_Zig_Zag",
     "Analytics: LevelFailAnalytics :Zig_Zag", "Analytics: Error in LevelFailAnalytics :"},
    {"LevelStart", [](auto& e) { AM::LevelStart(e, "2"); }, "level_start_2",
     "Analytics: LevelStartAnalytics :2", "Analytics: Error in LevelStartAnalytics :"},
    {"LevelSelect", [](auto& e) { AM::LevelSelect(e, "2"); }, "level_select_2",
     "Analytics: LevelSelectAnalytics :2", "Analytics: Error in LevelSelectAnalytics :"},
    {"LevelNext", [](auto& e) { AM::LevelNext(e, "4"); }, "level_next_4", "Analytics: LevelNextAnalytics :4",
     "Analytics: Error in LevelNextAnalytics :"},
    {"SelectVehicle", [](auto& e) { AM::SelectVehicle(e, "1"); }, "select_vehicle_1",
     "Analytics: SelectVehicleAnalytics:1", "Analytics: Error in SelectVehicleAnalytics:"},
    {"SelectMode", [](auto& e) { AM::SelectMode(e, "Driving_School"); }, "select_mode_Driving_School",
     "Analytics: SelectModeAnalytics:Driving_School", "Analytics: Error in SelectModeAnalytics:"},
    {"SelecWeather", [](auto& e) { AM::SelecWeather(e, "2"); }, "select_weather_2",
     "Analytics: SelectWeatherAnalytics:2", "Analytics: Error in SelectWeatherAnalytics:"},
    {"ModeLevelStart", [](auto& e) { AM::ModeLevelStart(e, "Driving_School", "1"); },
     "select_mode_Driving_School_level_start_1",
     "Analytics: SelectModeAnalytics:Driving_SchoolSelectedLevelAnalytics:1",
     "Analytics: Error in SelectMode&LevelAnalytics:"},
    {"ModeLevelSelect", [](auto& e) { AM::ModeLevelSelect(e, "Car_Parking", "5"); },
     "select_mode_Car_Parking_level_select_5",
     "Analytics: SelectModeAnalytics:Car_ParkingSelectLevelAnalytics:5",
     "Analytics: Error in SelectMode&LevelAnalytics:"},
    {"ModeLevelPause", [](auto& e) { AM::ModeLevelPause(e, "Car_Parking", "3"); },
     "select_mode_Car_Parking_level_pause_3",
     "Analytics: SelectModeAnalytics:Car_ParkingLevelPauseAnalytics :3",
     "Analytics: Error in ModeLevelPauseAnalytics :"},
    {"ModeLevelComplete", [](auto& e) { AM::ModeLevelComplete(e, "Car_Parking", "2"); },
     "select_mode_Car_Parking_level_complete_2",
     "Analytics: SelectModeAnalytics:Car_ParkingLevelCompleteAnalytics :2",
     "Analytics: Error in ModeLevelCompleteAnalytics :"},
    {"ModeLevelFail", [](auto& e) { AM::ModeLevelFail(e, "Driving_School", "4"); },
     "select_mode_Driving_School_leve_fail_4",
     "Analytics: SelectModeAnalytics:Driving_SchoolLevelFailAnalytics :4",
     "Analytics: Error in ModeLevelFailAnalytics :"},
    {"Splash", [](auto& e) { AM::Splash(e); }, "splash_scene",
     "Analytics: SplashSceneAnalytics:", "Analytics: Error in SplashSceneAnalytics:"},
    {"MainMenu", [](auto& e) { AM::MainMenu(e); }, "main_menu",
     "Analytics: MainMenuAnalytics:", "Analytics: Error in MainMenuAnalytics:"},
    {"Exit", [](auto& e) { AM::Exit(e); }, "Exit",
     "Analytics: ExitAnalytics:", "Analytics: Error in ExitAnalytics:"},
    {"Setting", [](auto& e) { AM::Setting(e); }, "Setting",
     "Analytics: SettingAnalytics:", "Analytics: Error in SettingAnalytics:"},
    {"DefaultSetting", [](auto& e) { AM::DefaultSetting(e); }, "DefaultSetting",
     "Analytics: DefaultSettingAnalytics:", "Analytics: Error in DefaultSettingAnalytics:"},
};

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsEventAndWritesItsLineOrOnlyItsFailureLine) {
    // Stops at once when a row is lost or added without changing this count, since the loop alone
    // would not notice a missing operation.
    ASSERT_EQ(everyOperation.size(), 22u);
    for (const Case& c : everyOperation) {
        SCOPED_TRACE(c.operation);
        auto& sdk = install();
        c.call(*t);
        // Comparing whole vectors also rules out a second event or an extra log line from the same
        // call.
        EXPECT_EQ(sdk.events(), std::vector<std::string>{c.event});
        EXPECT_EQ(lines(), std::vector<std::string>{c.success});

        // The same call now meets an SDK that throws. The success line must be absent, so it may
        // be written only once the event has been accepted.
        auto& failing = install(true);
        c.call(*t);
        EXPECT_TRUE(failing.events().empty());
        // For LevelHome, whose prefix has no colon, this gives "Analytics: Error in
        // LevelHomeAnalyticsanalytics service unavailable".
        EXPECT_EQ(lines(), std::vector<std::string>{c.failurePrefix + "analytics service unavailable"});
    }
}

TEST_F(AnalyticsManagerTest, TwoDotsBecomeOneUnderscoreLeftToRightWithoutOverlap) {
    struct Sanitised {
        std::string in, out;
    };
    // Pairs are taken from the left and never share a dot. In "1...2" the first two dots become
    // the underscore and the third stays, giving "1_.2", while "1....2" holds two pairs and gives
    // "1__2". A single dot and an empty string pass unchanged.
    for (const auto& [in, out] : std::vector<Sanitised>{
             {"1..2", "1_2"}, {"1...2", "1_.2"}, {"1....2", "1__2"}, {"..", "_"}, {".", "."}, {"", ""}}) {
        SCOPED_TRACE(in);
        auto& sdk = install();
        AM::SelectVehicle(*t, in);
        EXPECT_EQ(sdk.events(), std::vector<std::string>{"select_vehicle_" + out});
        // The log line carries the rewritten text too, not the argument as it was passed.
        EXPECT_EQ(lines(), std::vector<std::string>{"Analytics: SelectVehicleAnalytics:" + out});
    }
}

TEST_F(AnalyticsManagerTest, BothArgumentsOfAModeLevelEventAreSanitised) {
    auto& sdk = install();
    // The arguments become "Car_Parking." and "_.3". The double underscore in the event is the
    // separator after "select" followed by the one that replaced two dots.
    AM::ModeLevelSelect(*t, "Car..Parking.", "...3");
    EXPECT_EQ(sdk.events(), std::vector<std::string>{"select_mode_Car_Parking._level_select__.3"});
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "Analytics: SelectModeAnalytics:Car_Parking.SelectLevelAnalytics:_.3"});
}

// An SDK whose logEvent raises whatever the test has put in, for errors that the simulated SDK
// does not produce. The function must be set before an event is sent, because calling an empty
// std::function throws an error of its own.
struct ThrowingSdk : analytics::AnalyticsSdk {
    std::function<void()> raise;
    void logEvent(std::string_view) override { raise(); }
};

TEST_F(AnalyticsManagerTest, AnyErrorBecomesTheFailureLineAndNeverReachesTheCaller) {
    struct Raised {
        const char* what;
        std::function<void()> raise;
        std::string line;
    };
    const std::vector<Raised> errors = {
        {"runtime error", [] { throw std::runtime_error("quota exceeded"); },
         "Analytics: Error in LevelPauseAnalytics :quota exceeded"},
        {"not a std::exception", [] { throw 42; }, "Analytics: Error in LevelPauseAnalytics :unknown error"},
    };
    for (const auto& r : errors) {
        SCOPED_TRACE(r.what);
        auto sdk = std::make_unique<ThrowingSdk>();
        // The exception is chosen before the move, as the local pointer is empty afterwards.
        sdk->raise = r.raise;
        t->setAnalytics(std::move(sdk));
        t.log->clearCaptured();
        EXPECT_NO_THROW(AM::LevelPause(*t, "Zig_Zag"));
        EXPECT_EQ(lines(), std::vector<std::string>{r.line});
    }
}

TEST_F(AnalyticsManagerTest, WithoutAnInstalledSdkOnlyTheFailureLineIsWritten) {
    // The fixture installs no SDK by itself, so this test must not call install. The manager has
    // to treat the missing SDK like any other failure.
    t.log->clearCaptured();
    EXPECT_NO_THROW(AM::Exit(*t));
    EXPECT_EQ(lines(),
              std::vector<std::string>{"Analytics: Error in ExitAnalytics:no analytics SDK installed"});
}

} // namespace
