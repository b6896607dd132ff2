#pragma once
// Sets up the chosen level: its objects, the vehicle's start pose, the level label and, in car
// parking, the intro camera. Also the level-complete panel's Next button.

#include "gameplay/SceneRefs.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Widgets.h"

#include <vector>

class LevelSelection : public engine::Component {
public:
    LevelSelection();

    static engine::Ref<LevelSelection>& Instance(engine::Engine& engine);

    using ObjectRef = gameplay::ObjectRef;
    /// Entry i: the objects of level i + 1.
    std::vector<ObjectRef> Mode1Levels, Mode2Levels;
    /// Entry i: the vehicle's start pose in level i + 1.
    std::vector<ObjectRef> PlayerPosMode1, PlayerPosMode2;
    ObjectRef Mode1, Mode2, Ground;
    /// The level-complete panel and the ad panel that covers it while an interstitial opens.
    ObjectRef CmpPnl, CmpAdsPnl;
    engine::Ref<engine::Text> Levelno;

    /// Stores Instance and sets the level up 0.01 s later, once the vehicle is chosen.
    void awake() override;
    void selectLevel();
    void NextBtnAds();

private:
    void setUpMode(const ObjectRef& root, const std::vector<ObjectRef>& levels,
                   const std::vector<ObjectRef>& poses);
    void startIntro();
};
