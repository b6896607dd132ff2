#pragma once
// Scene wiring: lets a button switch its own object off when pressed ("Hide").

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace scenes {

class SelfHide : public engine::Component {
public:
    SelfHide() {
        operation("Hide", [this] { gameObject().setActive(false); });
    }
};

} // namespace scenes
