#pragma once
// Shows a widget's child "Base" only while the widget's animation plays: a message that pops up
// when its clip starts and is gone when it ends (UI layout ignores the clip's scale).

#include "platform/engine/Component.h"

namespace scenes {

class ShowWhilePlaying : public engine::Component {
public:
    void lateUpdate() override;
};

} // namespace scenes
