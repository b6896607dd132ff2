#pragma once
// Every preference key of the parking game and its menus. The zig-zag keys are settings of the
// zig-zag objects and live with them.

namespace keys {
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Truck1 = "Truck1";
inline constexpr const char* Truck2 = "Truck2";
inline constexpr const char* Truck3 = "Truck3";
inline constexpr const char* count1 = "count1";
inline constexpr const char* levelsTwo = "levelsTwo";
inline constexpr const char* levels = "levels";
inline constexpr const char* startpanel = "startpanel";
inline constexpr const char* sound = "sound";
inline constexpr const char* control = "control";
inline constexpr const char* volume = "volume";
inline constexpr const char* coins = "coins";
inline constexpr const char* Wheel = "Wheel";
inline constexpr const char* Weather = "Weather";
} // namespace keys
