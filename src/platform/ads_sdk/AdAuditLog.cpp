/*
 * Formats the audit log's text and nothing more: the functions return strings, keep no state and
 * leave the writing to the caller.
 */
#include "platform/ads_sdk/AdAuditLog.h"

#include <cstdio>

namespace ads::auditlog {

std::string line(double now, const std::string& text) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", now);
    return std::string(time) + ' ' + text + '\n';
}

std::string event(const char* event, AdFormat format, const std::string& unit, int id,
                  const std::string& detail) {
    // An empty unit becomes "-" so that the words after it keep their places: "request banner -
    // #7".
    return std::string(event) + ' ' + std::string(formatName(format)) + ' ' + (unit.empty() ? "-" : unit) +
           " #" + std::to_string(id) + (detail.empty() ? "" : " ") + detail;
}

std::string requestDetail(const AdRequest& request, const std::string& first) {
    std::string detail = first;
    for (auto& [key, value] : request.extras)
        detail += (detail.empty() ? "" : " ") + key + "=" + value;
    return detail;
}

std::string slotName(AdSize size, AdPosition position) {
    // Only the FullWidth marker gives plain "adaptive"; a width already worked out, such as 360,
    // gives "adaptive-360".
    std::string kind =
        size.kind == AdSize::Kind::Smart ? "smart"
        : size.kind == AdSize::Kind::AnchoredAdaptive
            ? (size.width == AdSize::FullWidth ? "adaptive" : "adaptive-" + std::to_string(size.width))
            : std::to_string(size.width) + "x" + std::to_string(size.height);
    return std::string(positionName(position)) + "-" + kind;
}

} // namespace ads::auditlog
