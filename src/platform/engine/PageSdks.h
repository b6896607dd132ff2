#pragma once
// The SDKs of the page the game runs in, where the page has them: its consent platform
// (__tcfapi), the ad-break API with banner elements for its display ad tag, and its analytics
// hook or collector. The desktop and headless builds have no page: every field stays empty and
// the game keeps its simulated SDKs, as it does for whatever a page lacks.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/consent_sdk/ConsentSdk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

struct PageSdkChoice {
    /// "adbreak": the page's ad-break API; "simulated": never; empty: the ad-break API when ads
    /// are on and the page defines adBreak.
    std::string adProvider;
    bool adsOn = true;
    /// The ads audit log ("ads.log"), and who is told once when it cannot be written.
    std::filesystem::path adLog;
    std::function<void(const std::string&)> onLogProblem;
};

struct PageSdks {
    std::unique_ptr<consent::ConsentSdk> consent;
    std::unique_ptr<ads::AdNetwork> ads;
    std::unique_ptr<analytics::AnalyticsSdk> analytics;
};

/// What the page offers. The page's ad network asks `engine.consent()` at every call, whichever
/// consent SDK the engine is given. Called once, on the main thread.
PageSdks pageSdks(Engine& engine, const PageSdkChoice& choice);

} // namespace engine
