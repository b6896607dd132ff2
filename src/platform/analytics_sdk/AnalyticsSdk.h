#pragma once
// What the game needs of an analytics SDK: log an event by name, without parameters.

#include <string_view>

namespace analytics {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    /// Throws std::exception (with a description) when the event cannot be logged.
    virtual void logEvent(std::string_view name) = 0;
};

} // namespace analytics
