#pragma once
// Analytics to the page: its parkingAnalytics(name) hook when the publisher defines one, else
// batches of events sent by navigator.sendBeacon to the collector its settings name (on page
// hide too), kept in storage while offline and sent once the network is back, none twice.

#include "platform/analytics_sdk/AnalyticsSdk.h"

namespace analytics {

class PageAnalyticsSdk : public AnalyticsSdk {
public:
    /// Throws std::runtime_error with the page's words when its hook throws.
    void logEvent(std::string_view name) override;
};

} // namespace analytics
