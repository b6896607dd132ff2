#include "platform/ads_sdk/AdAuditLog.h"

#include <cstdio>
#include <utility>

namespace ads {

void AdAuditLog::open(const std::filesystem::path& path, engine::AppendFile::ProblemHandler onProblem,
                      const std::string& start) {
    if (!path.empty() && file_.open(path, std::move(onProblem)))
        file_.write("0.000 start " + start + '\n');
}

void AdAuditLog::note(double now, const std::string& text) {
    if (!file_.isOpen())
        return;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", now);
    file_.write(std::string(time) + ' ' + text + '\n');
}

void AdAuditLog::event(double now, const char* event, AdFormat format, const std::string& unit, int id,
                       const std::string& detail) {
    note(now, std::string(event) + ' ' + std::string(formatName(format)) + ' ' + (unit.empty() ? "-" : unit) +
                  " #" + std::to_string(id) + (detail.empty() ? "" : " ") + detail);
}

std::string AdAuditLog::requestDetail(const AdRequest& request, const std::string& first) {
    std::string detail = first;
    for (auto& [key, value] : request.extras)
        detail += (detail.empty() ? "" : " ") + key + "=" + value;
    return detail;
}

std::string AdAuditLog::slotName(AdSize size, AdPosition position) {
    std::string kind =
        size.kind == AdSize::Kind::Smart ? "smart"
        : size.kind == AdSize::Kind::AnchoredAdaptive
            ? (size.width == AdSize::FullWidth ? "adaptive" : "adaptive-" + std::to_string(size.width))
            : std::to_string(size.width) + "x" + std::to_string(size.height);
    return std::string(positionName(position)) + "-" + kind;
}

} // namespace ads
