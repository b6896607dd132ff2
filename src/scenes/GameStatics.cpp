#include "scenes/GameStatics.h"

#include "ads/AdsManager.h"
#include "gameplay/ClashCounting.h"
#include "menu/Mainmenu2.h"

namespace scenes {

void resetGameStatics() {
    AdsManager::resetStatics();
}

} // namespace scenes
