#pragma once
// The gameplay scene's controller. So far only what the ad manager's reward hook reaches.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GamePlay2 : public engine::Component {
public:
    /// The live controller, set on creation; not cleared when its scene unloads.
    static engine::Ref<GamePlay2> Instance;

    /// Grants the reward the controller asked for before it showed a rewarded ad.
    virtual void GiveReward();

    static void resetStatics() { Instance.reset(); }
};
