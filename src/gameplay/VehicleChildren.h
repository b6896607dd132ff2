#pragma once
// The children of a player vehicle that the game reaches by position, in the order the scene
// data builds them.

#include <cstddef>

namespace gameplay::vehicleChild {

/// The parked view: a glow around the vehicle standing in the finish bay and the camera that
/// shows it while the driving camera is off.
constexpr std::size_t ParkedView = 0;
/// The camera of the driver's own view.
constexpr std::size_t OwnView = 1;
/// The idle engine sound, silenced when a hit fails the run.
constexpr std::size_t EngineSound = 3;
constexpr std::size_t IndicatorLeft = 6;
constexpr std::size_t IndicatorRight = 7;
/// The running engine sound, on once the player drives.
constexpr std::size_t EngineRunning = 9;

} // namespace gameplay::vehicleChild
