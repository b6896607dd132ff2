/*
 * Turns game happenings such as a level pause, a mode choice or an opened menu into named
 * analytics events, each paired with a log line. A public method picks a constant row of texts and
 * passes it to send, whose overload follows from the row's type. The overloads that take arguments
 * clean them with sanitise and glue the texts together with join; guarded then sends the event and
 * logs the outcome. No state is kept between calls, so the methods here need no particular order
 * among themselves.
 */
#include "analytics/AnalyticsManager.h"

#include <exception>
#include <string_view>

namespace {

// Event "<event><arg>", success line "<success><arg>".
struct OneArgEvent {
    // Rows are filled by position and all three fields have the same type, so swapped texts would
    // still compile. The views point at string literals, which live as long as the program. On
    // failure the exception's message follows the failure text, not the argument.
    std::string_view event, success, failure;
};

// Event "select_mode_<mode><infix><level>", success line
// "Analytics: SelectModeAnalytics:<mode><success><level>".
struct ModeLevelEvent {
    // The infix brings its own underscores on both sides because join adds no separators. The
    // leading "select_mode_" is not in the row; send supplies it.
    std::string_view infix, success, failure;
};

// Fixed event name and success line.
struct FixedEvent {
    std::string_view event, success, failure;
};

// With Level "12" this row gives the event "level_pause_12" and the log line "Analytics:
// LevelPauseAnalytics :12". An empty Level still sends an event, named just "level_pause_".
constexpr OneArgEvent LevelPauseRow{
    "level_pause_", "Analytics: LevelPauseAnalytics :", "Analytics: Error in LevelPauseAnalytics :"};
constexpr OneArgEvent LevelResumeRow{
    "level_resume_", "Analytics: LevelResumeAnalytics :", "Analytics: Error in LevelResumeAnalytics :"};
constexpr OneArgEvent LevelRestartRow{
    "level_restart_", "Analytics: LevelRestartAnalytics :", "Analytics: Error in LevelRestartAnalytics :"};
constexpr OneArgEvent LevelHomeRow{"level_home_", "Analytics: LevelHomeAnalytics",
                                   "Analytics: Error in LevelHomeAnalytics"};
constexpr OneArgEvent LevelCompleteRow{
    "level_complete_", "Analytics: LevelCompleteAnalytics :", "Analytics: Error in LevelCompleteAnalytics :"};
constexpr OneArgEvent LevelFailRow{
    "leve_fail_", "Analytics: LevelFailAnalytics :", "Analytics: Error in LevelFailAnalytics :"};
constexpr OneArgEvent LevelStartRow{
    "level_start_", "Analytics: LevelStartAnalytics :", "Analytics: Error in LevelStartAnalytics :"};
constexpr OneArgEvent LevelSelectRow{
    "level_select_", "Analytics: LevelSelectAnalytics :", "Analytics: Error in LevelSelectAnalytics :"};
constexpr OneArgEvent LevelNextRow{
    "level_next_", "Analytics: LevelNextAnalytics :", "Analytics: Error in LevelNextAnalytics :"};
constexpr OneArgEvent SelectVehicleRow{
    "select_vehicle_", "Analytics: SelectVehicleAnalytics:", "Analytics: Error in SelectVehicleAnalytics:"};
constexpr OneArgEvent SelectModeRow{
    "select_mode_", "Analytics: SelectModeAnalytics:", "Analytics: Error in SelectModeAnalytics:"};
constexpr OneArgEvent SelecWeatherRow{
    "select_weather_", "Analytics: SelectWeatherAnalytics:", "Analytics: Error in SelectWeatherAnalytics:"};

// Mode "2" and level "7" give the event "select_mode_2_level_start_7" and the log line "Analytics:
// SelectModeAnalytics:2SelectedLevelAnalytics:7".
constexpr ModeLevelEvent ModeLevelStartRow{
    "_level_start_", "SelectedLevelAnalytics:", "Analytics: Error in SelectMode&LevelAnalytics:"};
constexpr ModeLevelEvent ModeLevelSelectRow{
    "_level_select_", "SelectLevelAnalytics:", "Analytics: Error in SelectMode&LevelAnalytics:"};
constexpr ModeLevelEvent ModeLevelPauseRow{
    "_level_pause_", "LevelPauseAnalytics :", "Analytics: Error in ModeLevelPauseAnalytics :"};
constexpr ModeLevelEvent ModeLevelCompleteRow{
    "_level_complete_", "LevelCompleteAnalytics :", "Analytics: Error in ModeLevelCompleteAnalytics :"};
constexpr ModeLevelEvent ModeLevelFailRow{
    "_leve_fail_", "LevelFailAnalytics :", "Analytics: Error in ModeLevelFailAnalytics :"};

constexpr FixedEvent SplashRow{
    "splash_scene", "Analytics: SplashSceneAnalytics:", "Analytics: Error in SplashSceneAnalytics:"};
constexpr FixedEvent MainMenuRow{"main_menu",
                                 "Analytics: MainMenuAnalytics:", "Analytics: Error in MainMenuAnalytics:"};
constexpr FixedEvent ExitRow{"Exit", "Analytics: ExitAnalytics:", "Analytics: Error in ExitAnalytics:"};
constexpr FixedEvent SettingRow{"Setting",
                                "Analytics: SettingAnalytics:", "Analytics: Error in SettingAnalytics:"};
constexpr FixedEvent DefaultSettingRow{
    "DefaultSetting", "Analytics: DefaultSettingAnalytics:", "Analytics: Error in DefaultSettingAnalytics:"};

// Replaces each pair of adjacent dots with one underscore, scanning from the left; a single dot
// stays. So "1.5" is unchanged, "a..b" becomes "a_b", and "..." becomes "_." because the third dot
// has no partner left.
std::string sanitise(std::string_view text) {
    std::string out;
    // The result is never longer than the input, so this one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the look at the next character, so a dot at the very end is
        // copied as it is.
        if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '.') {
            out += '_';
            // Skips the second dot of the pair; otherwise it could be copied or paired again with
            // a third.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Concatenates the parts in order with nothing between them. The result owns its text, so the
// views need to stay valid only during the call.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts)
        out += p;
    return out;
}

// Analytics must never break the screen that reports it: every failure becomes a log line.
template <class Build> void guarded(engine::Engine& e, std::string_view failure, Build build) {
    try {
        // The texts are built inside the try, so an exception while joining them is handled like
        // one from sending. Both exist before the event goes out: if building fails, nothing is
        // sent.
        auto [event, success] = build();
        e.analytics().logEvent(event);
        // Reached only when logEvent returned without throwing.
        e.log().info(success);
    } catch (const std::exception& error) {
        // Failures are logged at the same info level as successes, so only the text tells them
        // apart.
        e.log().info(join({failure, error.what()}));
    } catch (...) {
        // A thrown object not derived from std::exception has no message to read, hence the fixed
        // text.
        e.log().info(join({failure, "unknown error"}));
    }
}

void send(engine::Engine& e, const OneArgEvent& row, const std::string& arg) {
    std::string a = sanitise(arg);
    // Capturing by reference is fine because guarded runs the lambda before it returns, while the
    // cleaned string is still alive.
    guarded(e, row.failure, [&] { return std::pair{join({row.event, a}), join({row.success, a})}; });
}

// Mode and level are cleaned separately, before joining, so a dot ending one part can't pair with
// a dot from its neighbour.
void send(engine::Engine& e, const ModeLevelEvent& row, const std::string& mode, const std::string& level) {
    std::string m = sanitise(mode);
    std::string l = sanitise(level);
    guarded(e, row.failure, [&] {
        // This prefix also stands in SelectModeRow; changing it in one place only would split the
        // mode events over two naming schemes.
        return std::pair{join({"select_mode_", m, row.infix, l}),
                         join({"Analytics: SelectModeAnalytics:", m, row.success, l})};
    });
}

void send(engine::Engine& e, const FixedEvent& row) {
    // Copies the fixed texts into strings, so guarded receives the same kind of pair as from the
    // other overloads.
    guarded(e, row.failure, [&] { return std::pair{std::string(row.event), std::string(row.success)}; });
}

} // namespace

void AnalyticsManager::LevelPause(engine::Engine& e, const std::string& Level) {
    send(e, LevelPauseRow, Level);
}
void AnalyticsManager::LevelResume(engine::Engine& e, const std::string& Level) {
    send(e, LevelResumeRow, Level);
}
void AnalyticsManager::LevelRestart(engine::Engine& e, const std::string& Level) {
    send(e, LevelRestartRow, Level);
}
void AnalyticsManager::LevelHome(engine::Engine& e, const std::string& Level) {
    send(e, LevelHomeRow, Level);
}
void AnalyticsManager::LevelComplete(engine::Engine& e, const std::string& Level) {
    send(e, LevelCompleteRow, Level);
}
void AnalyticsManager::LevelFail(engine::Engine& e, const std::string& Level) {
    send(e, LevelFailRow, Level);
}
void AnalyticsManager::LevelStart(engine::Engine& e, const std::string& Level) {
    send(e, LevelStartRow, Level);
}
void AnalyticsManager::LevelSelect(engine::Engine& e, const std::string& Level) {
    send(e, LevelSelectRow, Level);
}
void AnalyticsManager::LevelNext(engine::Engine& e, const std::string& Level) {
    send(e, LevelNextRow, Level);
}
void AnalyticsManager::SelectVehicle(engine::Engine& e, const std::string& VehicleIndex) {
    send(e, SelectVehicleRow, VehicleIndex);
}
void AnalyticsManager::SelectMode(engine::Engine& e, const std::string& modeIndex) {
    send(e, SelectModeRow, modeIndex);
}
void AnalyticsManager::SelecWeather(engine::Engine& e, const std::string& weatherIndex) {
    send(e, SelecWeatherRow, weatherIndex);
}

// The mode goes first here and in the other four mode-and-level methods. Both are plain strings,
// so swapped arguments would compile and report the wrong pair.
void AnalyticsManager::ModeLevelStart(engine::Engine& e, const std::string& modeIndex,
                                      const std::string& levelIndex) {
    send(e, ModeLevelStartRow, modeIndex, levelIndex);
}
void AnalyticsManager::ModeLevelSelect(engine::Engine& e, const std::string& modeIndex,
                                       const std::string& levelIndex) {
    send(e, ModeLevelSelectRow, modeIndex, levelIndex);
}
void AnalyticsManager::ModeLevelPause(engine::Engine& e, const std::string& modeIndex,
                                      const std::string& levelIndex) {
    send(e, ModeLevelPauseRow, modeIndex, levelIndex);
}
void AnalyticsManager::ModeLevelComplete(engine::Engine& e, const std::string& modeIndex,
                                         const std::string& levelIndex) {
    send(e, ModeLevelCompleteRow, modeIndex, levelIndex);
}
void AnalyticsManager::ModeLevelFail(engine::Engine& e, const std::string& modeIndex,
                                     const std::string& levelIndex) {
    send(e, ModeLevelFailRow, modeIndex, levelIndex);
}

// Events without an argument have nothing to clean or join: the row's name is sent unchanged.
void AnalyticsManager::Splash(engine::Engine& e) {
    send(e, SplashRow);
}
void AnalyticsManager::MainMenu(engine::Engine& e) {
    send(e, MainMenuRow);
}
void AnalyticsManager::Exit(engine::Engine& e) {
    send(e, ExitRow);
}
void AnalyticsManager::Setting(engine::Engine& e) {
    send(e, SettingRow);
}
void AnalyticsManager::DefaultSetting(engine::Engine& e) {
    send(e, DefaultSettingRow);
}
