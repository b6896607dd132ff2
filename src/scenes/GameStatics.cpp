#include "scenes/GameStatics.h"

#include "ads/AdsManager.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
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
}

} // namespace scenes
