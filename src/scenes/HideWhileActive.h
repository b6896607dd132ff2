#pragma once
// Keeps the listed widgets hidden while the watched object is active: the menu's buttons wait
// behind the intro, so the intro screen shows only the intro and its own buttons.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace scenes {

class HideWhileActive : public engine::Component {
public:
    engine::Ref<engine::GameObject> watched;
    std::vector<engine::Ref<engine::GameObject>> widgets;

    // On enable as well, so a panel that comes up with the watched object on never shows them.
    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }

private:
    void apply();
};

} // namespace scenes
