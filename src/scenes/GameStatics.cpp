/*
 * Forwards to the resetStatics of thirteen classes from the ads, menu, gameplay and zigzag code,
 * so one call covers them together. Nothing registers itself here: a class that gains process-wide
 * state needs its own line, or its values carry over from one run to the next.
 */
#include "scenes/GameStatics.h"

#include "ads/AdsManager.h"
#include "gameplay/CameraRotateAround.h"
#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/CollisionControl2.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "gameplay/MaterialChange.h"
#include "gameplay/ObjectRotation.h"
#include "menu/LevelLockImages.h"
#include "menu/Mainmenu2.h"
#include "menu/WheelPicker.h"
#include "zigzag/ZIRShop.h"

namespace scenes {

void resetGameStatics() {
    AdsManager::resetStatics();
    Mainmenu2::resetStatics();
    WheelPicker::resetStatics();
    LevelLockImages::resetStatics();
    ZIRSkipIntro::resetStatics();
    GamePlay2::resetStatics();
    ClashCounting::resetStatics();
    CarSelection::resetStatics();
    LevelSelection::resetStatics();
    CollisionControl2::resetStatics();
    MaterialChange::resetStatics();
    ObjectRotation::resetStatics();
    CameraRotateAround::resetStatics();
}

} // namespace scenes
