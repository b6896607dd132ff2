#pragma once
// Our stand-in for an analytics SDK. Every event goes to a durable local event log,
// "events.log" in the data directory, one line per event:
//   time (UTC, ISO-8601 with milliseconds) TAB session id TAB event name
// The name is escaped (\\ \t \n \r \xNN) so that one event is always exactly one line.

#include "platform/analytics_sdk/AnalyticsSdk.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

struct AnalyticsSettings {
    /// Directory of the event log; empty keeps the events in memory only.
    std::filesystem::path dataDir;
    /// Every event call fails, as when the service cannot be reached.
    bool fail = false;
};

/// The event name as it is written into the event log: backslash, tab, newline, CR and every
/// other control byte escaped, everything else unchanged.
std::string escapeEventName(std::string_view name);

class SimulatedAnalyticsSdk : public AnalyticsSdk {
public:
    explicit SimulatedAnalyticsSdk(AnalyticsSettings settings = {});
    SimulatedAnalyticsSdk(const SimulatedAnalyticsSdk&) = delete;
    SimulatedAnalyticsSdk& operator=(const SimulatedAnalyticsSdk&) = delete;
    ~SimulatedAnalyticsSdk() override;

    /// Appends the event to the log and flushes it; throws std::runtime_error when failing is
    /// configured or the log cannot be written.
    void logEvent(std::string_view name) override;

    /// Names of the events logged so far by this instance, unescaped, in order.
    const std::vector<std::string>& events() const { return events_; }
    /// 16 hex digits, random per instance.
    const std::string& sessionId() const { return sessionId_; }
    /// The event log's path; empty in memory-only mode.
    const std::filesystem::path& logPath() const { return logPath_; }

private:
    void openLog();

    AnalyticsSettings settings_;
    std::filesystem::path logPath_;
    std::string sessionId_;
    std::FILE* file_ = nullptr;
    std::vector<std::string> events_;
};

} // namespace analytics
