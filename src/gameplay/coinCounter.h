#pragma once
// The coin balance on screen, refreshed every frame.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

class coinCounter : public engine::Component {
public:
    engine::Ref<engine::Text> CoinText;

    void awake() override { show(); }
    void update() override { show(); }

private:
    void show();
};
