#pragma once
// Lets a button open or close a panel: the operation "SetActive" (1 or 0) on the panel itself.

#include "platform/engine/Component.h"

namespace scenes {

class PanelSwitch : public engine::Component {
public:
    PanelSwitch();
};

} // namespace scenes
