/*
 * Registers, on construction, an operation that sets its own object's active state.
 */
#include "scenes/PanelSwitch.h"

#include "platform/engine/GameObject.h"

namespace scenes {

PanelSwitch::PanelSwitch() {
    operation<bool>("SetActive", [this](bool active) { gameObject().setActive(active); });
}

} // namespace scenes
