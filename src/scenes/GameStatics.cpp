#include "scenes/GameStatics.h"

#include "ads/AdsManager.h"

namespace scenes {

void resetGameStatics() {
    AdsManager::resetStatics();
}

} // namespace scenes
