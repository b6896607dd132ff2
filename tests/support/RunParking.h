#pragma once
// Runs the parking executable as a player or a CI job would, with a fresh data directory.

#include <filesystem>
#include <string>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

/// A temporary directory removed when this goes out of scope.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

/// Runs `parking --data-dir DIR ARGS` (ARGS go through the shell, quoted as needed), feeding
/// `input` on standard input.
RunResult runParking(const std::string& args, const std::filesystem::path& dataDir,
                     const std::string& input = "");

/// The whole of a file, byte for byte (empty when it cannot be read).
std::string readBytes(const std::filesystem::path& path);

/// Writes `text` to a file in `dir` and returns its path.
std::filesystem::path writeFile(const std::filesystem::path& dir, const std::string& name,
                                const std::string& text);

} // namespace testing_support
