#pragma once
// How this run serves ads (--ads), as an engine extension: the app sets it before the boot scene
// is built, and the boot scene's builder gives its ad manager the flags its scene data would.

namespace ads {

struct AdsDeployment {
    /// Every load uses the test unit of its format (`AdsManager::ShowTestAds`).
    bool testAds = false;
    /// No advertising at all, as on a low-end device (`AdsManager::advertisingOff`).
    bool off = false;
};

} // namespace ads
