#pragma once
// The home button of the level-complete panel: back to the main menu behind an interstitial.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class HomeComp : public engine::Component {
public:
    HomeComp();
    /// The covering ad panel.
    engine::Ref<engine::GameObject> CompAdsPanel;
    void HomeBtnComp();
};
