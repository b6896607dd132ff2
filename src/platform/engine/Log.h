#pragma once
// The game's log: normal and error lines, to stderr, a file, and listeners (tests, scripts).

#include "platform/engine/AppendFile.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Debug lines are the game's bare diagnostics: in the file and to listeners, never echoed.
enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Echo every line to a stream, e.g. stderr (error lines prefixed "ERROR: "); nullptr: none.
    void setEcho(std::FILE* stream) { echo_ = stream; }
    /// Appends every line to a file as well; returns false when it cannot be opened. A file
    /// that cannot be opened or written is one error line (to the echo and the listeners).
    bool openFile(const std::string& path);
    /// Keeps every line in memory for lines() (tests).
    void setCapture(bool capture) { capture_ = capture; }
    const std::vector<LogLine>& lines() const { return lines_; }
    void clearCaptured() { lines_.clear(); }
    /// True when a captured line contains `fragment`.
    bool contains(std::string_view fragment) const;
    /// Called for every line, on the thread that writes it.
    void addListener(std::function<void(const LogLine&)> listener) {
        listeners_.push_back(std::move(listener));
    }

private:
    std::FILE* echo_ = nullptr;
    bool capture_ = false;
    AppendFile file_;
    std::vector<LogLine> lines_;
    std::vector<std::function<void(const LogLine&)>> listeners_;
};

} // namespace engine
