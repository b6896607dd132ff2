#include "platform/engine/Log.h"

#include <algorithm>

namespace engine {

Log::~Log() {
    if (file_)
        std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "ERROR: " : "";
    if (echo_ && level != LogLevel::Debug) {
        std::fprintf(echo_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(echo_);
    }
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
    LogLine line{level, std::string(text)};
    for (auto& l : listeners_)
        l(line);
    if (capture_)
        lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

} // namespace engine
