#pragma once
// A log file of the data directory, appended to line by line: created owner-only, flushed after
// every line, and loud once when it cannot be opened or written (a directory in its place, a
// read-only file, a dangling link, a full disk), quiet after that.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AppendFile {
public:
    /// Told the one problem sentence of this file ("cannot write ads.log ...: No space left").
    using ProblemHandler = std::function<void(const std::string&)>;

    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();

    /// Opens (or creates) `path`; false, after telling `onProblem`, when it cannot.
    bool open(const std::filesystem::path& path, ProblemHandler onProblem);
    bool isOpen() const { return file_ != nullptr; }
    /// Appends `text` as it is (the caller ends its lines) and flushes.
    void write(std::string_view text);

private:
    void report(std::string_view action, int error);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    ProblemHandler onProblem_;
    bool reported_ = false;
};

} // namespace engine
