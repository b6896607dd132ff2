#pragma once
// How long the opening of each level takes: the driving-school cut-scenes and the car-parking
// intro camera moves, level 1 first.

#include <array>

namespace gameplay {

struct CutSceneTiming {
    double beforeInstruction; ///< camera move before the panel and voice
    double instructionShown;  ///< how long the panel stays
    double afterInstruction;  ///< before the driving camera returns
};

inline constexpr std::array<CutSceneTiming, 5> kCutScenes = {{
    {2, 11, 2},
    {3, 12, 5},
    {3, 10, 3},
    {1, 8, 2},
    {1, 7, 7},
}};
/// From the driving camera's return to the start button.
inline constexpr double kCutSceneToStartButton = 2.5;

/// How long each intro camera shows before the black cover.
inline constexpr std::array<double, 5> kIntroCameraWaits = {6, 8, 8, 11, 10.5};
inline constexpr double kIntroBlackScreen = 1;
inline constexpr double kIntroToStartButton = 3;

} // namespace gameplay
