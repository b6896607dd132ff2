/*
 * Leaves the level-complete panel for the main menu by starting an ad-gated sequence whose last
 * step loads the scene.
 */
#include "core/HomeComp.h"

#include "ads/AdsManager.h"
#include "core/AdGatedWait.h"
#include "platform/engine/Engine.h"

HomeComp::HomeComp() {
    operation("HomeBtnComp", [this] { HomeBtnComp(); });
}

void HomeComp::HomeBtnComp() {
    startSequence(core::adGatedSequence(engine())({
        .before =
            [this] {
                if (CompAdsPanel)
                    CompAdsPanel->setActive(true);
            },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.15,
        .finally = [this] { engine().scenes().loadScene("MainMenu"); },
        .placement = "complete-home",
    }));
    // These two calls belong to the press itself and do not wait for the sequence's 1.5 s.
    engine().time().setTimeScale(1);
    withAds(engine(), &AdsManager::hideAdmobBottomLeftBanner);
}
