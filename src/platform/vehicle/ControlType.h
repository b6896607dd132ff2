#pragma once
// The vehicle controller's on-screen control type: process-wide, chosen in the menu's settings
// and used by whatever vehicle drives next.

namespace vehicle {

class ControlType {
public:
    /// Touch-screen arrow buttons.
    static constexpr int TouchButtons = 0;
    /// Steering wheel (with its reset button).
    static constexpr int SteeringWheel = 2;

    /// The type in use; touch-screen buttons until something sets it.
    static int controlType;

    static void resetStatics() { controlType = TouchButtons; }
};

inline int ControlType::controlType = ControlType::TouchButtons;

} // namespace vehicle
