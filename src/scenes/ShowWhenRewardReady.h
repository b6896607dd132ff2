#pragma once
// Shows a rewarded-ad button (a child of this widget, by name) only while a rewarded ad can be
// shown, so a player is never offered what then turns out to be unavailable.

#include "platform/engine/Component.h"

#include <string>

namespace scenes {

class ShowWhenRewardReady : public engine::Component {
public:
    std::string button;

    void lateUpdate() override;
};

} // namespace scenes
