#include "platform/engine/PageSdks.h"

#include "platform/backend/web/PageAdNetwork.h"
#include "platform/backend/web/PageAnalyticsSdk.h"
#include "platform/backend/web/PageConsentSdk.h"
#include "platform/engine/Engine.h"

#include <emscripten.h>

namespace {

// The page lives as long as the tab, and so do these: what it tells the game goes to them.
consent::PageConsentSdk* pageConsent = nullptr;
ads::PageAdNetwork* pageAds = nullptr;

// clang-format off
// Under node (the headless runs) there is no page and no sdks.js.
EM_JS(int, pageHas, (const char* name), {
    return typeof parkingSdks !== "undefined" && parkingSdks.has(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, pageAnalyticsWanted, (), {
    return typeof parkingSdks !== "undefined" && parkingSdks.analyticsMode() !== "" ? 1 : 0;
});
// clang-format on

} // namespace

// What the page tells the game (sdks.js), after the task that called it.
extern "C" {

EMSCRIPTEN_KEEPALIVE void parkingPageConsent(int answer, int personalised) {
    if (pageConsent)
        pageConsent->answered(static_cast<consent::PageConsentSdk::Answer>(answer), personalised != 0);
}

EMSCRIPTEN_KEEPALIVE void parkingPageAd(int id, int event, int status) {
    if (pageAds)
        pageAds->pageEvent(id, static_cast<ads::PageAdNetwork::Event>(event), status);
}
}

namespace engine {

PageSdks pageSdks(Engine& engine, const PageSdkChoice& choice) {
    PageSdks out;
    if (pageHas("__tcfapi")) {
        auto consent = std::make_unique<consent::PageConsentSdk>(engine);
        pageConsent = consent.get();
        out.consent = std::move(consent);
    }
    bool adBreak =
        choice.adProvider == "adbreak" || (choice.adProvider.empty() && choice.adsOn && pageHas("adBreak"));
    if (adBreak) {
        ads::PageAdSettings settings{choice.adLog, choice.onLogProblem, {}};
        if (pageConsent)
            settings.personalised = [] { return pageConsent->personalised(); };
        auto network = std::make_unique<ads::PageAdNetwork>(engine, std::move(settings));
        pageAds = network.get();
        out.ads = std::move(network);
        engine.log().info("Ads: the page's ad-break API");
    }
    if (pageConsent)
        pageConsent->onAllowedChanged = [] {
            if (pageAds)
                pageAds->consentChanged();
        };
    if (pageAnalyticsWanted())
        out.analytics = std::make_unique<analytics::PageAnalyticsSdk>();
    return out;
}

} // namespace engine
