/*
 * Matches a named child's active state to ad readiness on every late update; no live ads manager
 * counts as not ready.
 */
#include "scenes/ShowWhenRewardReady.h"

#include "ads/AdsManager.h"
#include "platform/engine/GameObject.h"

namespace scenes {

void ShowWhenRewardReady::lateUpdate() {
    engine::GameObject* b = gameObject().find(button);
    if (!b)
        return;
    AdsManager* ads = AdsManager::live(engine());
    const bool ready = ads && ads->CheckIfAdmobRewardVideoRewardInterIsLoaded();
    if (b->activeSelf() != ready)
        b->setActive(ready);
}

} // namespace scenes
