#pragma once
// The dashboard's buttons: gear, headlights and indicators of the player's vehicle. Each is
// bound to a UI button through its operation and has a hook the game extends.

#include "platform/engine/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

/// Operation "ChangeGear": first gear to reverse and back.
class GearButton : public Component {
public:
    GearButton();
    /// Does nothing while there is no player's vehicle.
    void press();

protected:
    /// Runs after each change with the gear chosen.
    virtual void onGearChanged(VehicleController& /*vehicle*/, Gear /*gear*/) {}
};

/// Operation "ChangeHeadlights": off, low beam, low and high beam, off again.
class HeadlightButton : public Component {
public:
    HeadlightButton();
    void press();

protected:
    virtual void onHeadlightsChanged(VehicleController& /*vehicle*/, Headlights /*lights*/) {}
};

/// Operation "ChangeIndicator": its side's indicator on, or, when that one is on, both off.
class IndicatorButton : public Component {
public:
    /// Left or Right.
    Indicators side = Indicators::Left;

    IndicatorButton();
    void press();

protected:
    virtual void onIndicatorsChanged(VehicleController& /*vehicle*/, Indicators /*indicators*/) {}
};

} // namespace engine
