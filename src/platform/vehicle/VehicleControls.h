#pragma once
// The on-screen driving controls as one UI group: it shows the controls of the current type.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {

class GameObject;

/// On the root of the on-screen controls. Every frame it shows `touchButtons` (the left and
/// right buttons) with the touch-screen type and `steeringWheel` with the steering wheel type;
/// what is in neither list (pedals, dashboard) is always shown.
class VehicleControls : public Component {
public:
    std::vector<Ref<GameObject>> touchButtons;
    std::vector<Ref<GameObject>> steeringWheel;

    void onEnable() override { show(); }
    void update() override { show(); }

private:
    void show();
};

} // namespace engine
