// What a publisher sets for the web build. Edit the values and keep the names; a page that
// defines `parkingSettings` before this file keeps its own.
"use strict";
var parkingSettings = window.parkingSettings || {
    // The ad units the game names in its requests and on its banner elements, by format. The
    // ad-break API's full-screen ads come from the ad script's own client id; these name them.
    adUnits: {
        banner: "test-unit/banner",
        interstitial: "test-unit/interstitial",
        rewarded: "test-unit/rewarded",
        "rewarded-interstitial": "test-unit/rewarded-interstitial",
        "app-open": "test-unit/app-open",
    },
    // Where analytics events go in batches (navigator.sendBeacon), unless the page defines
    // parkingAnalytics(name). Empty: the game keeps its own event log.
    collector: "",
};
