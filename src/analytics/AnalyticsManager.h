#pragma once
// The game's whole analytics vocabulary: one static operation per kind of event. Each sends one
// event, without parameters, through the engine's analytics SDK and writes one line to the
// engine's normal log: the success line, or on any failure the failure line with the error's
// text. Nothing is thrown to the caller. Callers check the network connection first.
//
// Arguments are sanitised first: every ".." becomes "_" (left to right, without overlap).

#include "platform/engine/Engine.h"

#include <string>

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // --- One argument: event "<prefix><arg>" ---------------------------------------------------
    /// Event "level_pause_<Level>".
    static void LevelPause(engine::Engine& e, const std::string& Level);
    /// Event "level_resume_<Level>".
    static void LevelResume(engine::Engine& e, const std::string& Level);
    /// Event "level_restart_<Level>".
    static void LevelRestart(engine::Engine& e, const std::string& Level);
    /// Event "level_home_<Level>".
    static void LevelHome(engine::Engine& e, const std::string& Level);
    /// Event "level_complete_<Level>".
    static void LevelComplete(engine::Engine& e, const std::string& Level);
    /// Event "leve_fail_<Level>" (spelt so: event names are fixed).
    static void LevelFail(engine::Engine& e, const std::string& Level);
    /// Event "level_start_<Level>".
    static void LevelStart(engine::Engine& e, const std::string& Level);
    /// Event "level_select_<Level>".
    static void LevelSelect(engine::Engine& e, const std::string& Level);
    /// Event "level_next_<Level>".
    static void LevelNext(engine::Engine& e, const std::string& Level);
    /// Event "select_vehicle_<VehicleIndex>".
    static void SelectVehicle(engine::Engine& e, const std::string& VehicleIndex);
    /// Event "select_mode_<modeIndex>".
    static void SelectMode(engine::Engine& e, const std::string& modeIndex);
    /// Event "select_weather_<weatherIndex>".
    static void SelecWeather(engine::Engine& e, const std::string& weatherIndex);

    // --- Mode and level: event "select_mode_<mode><infix><level>" ------------------------------
    /// Infix "_level_start_".
    static void ModeLevelStart(engine::Engine& e, const std::string& modeIndex,
                               const std::string& levelIndex);
    /// Infix "_level_select_".
    static void ModeLevelSelect(engine::Engine& e, const std::string& modeIndex,
                                const std::string& levelIndex);
    /// Infix "_level_pause_".
    static void ModeLevelPause(engine::Engine& e, const std::string& modeIndex,
                               const std::string& levelIndex);
    /// Infix "_level_complete_".
    static void ModeLevelComplete(engine::Engine& e, const std::string& modeIndex,
                                  const std::string& levelIndex);
    /// Infix "_leve_fail_" (spelt so: event names are fixed).
    static void ModeLevelFail(engine::Engine& e, const std::string& modeIndex, const std::string& levelIndex);

    // --- No argument: fixed event names ---------------------------------------------------------
    /// Event "splash_scene".
    static void Splash(engine::Engine& e);
    /// Event "main_menu".
    static void MainMenu(engine::Engine& e);
    /// Event "Exit".
    static void Exit(engine::Engine& e);
    /// Event "Setting".
    static void Setting(engine::Engine& e);
    /// Event "DefaultSetting".
    static void DefaultSetting(engine::Engine& e);
};
