/*
 * Sends each line to the echo stream, the file, the listeners and the in-memory capture, in that
 * order.
 */
#include "platform/engine/Log.h"

#include <algorithm>

namespace engine {

Log::~Log() = default;

bool Log::openFile(const std::string& path) {
    // The callback holds `this`, which stays valid because a Log can be neither copied nor moved.
    return file_.open(path, [this](const std::string& problem) { error("The game's log: " + problem); });
}

void Log::write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "ERROR: " : "";
    if (echo_ && level != LogLevel::Debug) {
        std::fprintf(echo_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(echo_);
    }
    // The file gets the prefix as text; listeners and captured lines get the bare text plus its
    // level.
    file_.write(std::string(prefix) + std::string(text) + '\n');
    LogLine line{level, std::string(text)};
    for (auto& l : listeners_)
        l(line);
    // Moved from only now, after the listeners have read it.
    if (capture_)
        lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

} // namespace engine
