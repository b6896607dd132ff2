#pragma once
// Reading a level file (TOML). A level file holds one level; README.md's "Writing a level"
// section is the reference for its fields. A file that cannot be played is an error naming the
// file, the line and what is wrong, never a half-read level.

#include "levels/Level.h"

#include <optional>
#include <string>
#include <string_view>

namespace levels {

struct LevelError {
    std::string file;
    int line = 0; ///< 0 when the fault has no line (an unreadable file)
    std::string what;
    /// "file:line: what".
    std::string text() const;
};

struct ReadResult {
    std::optional<Level> level;
    std::optional<LevelError> error;
};

/// Reads the text of a level file; `file` names it in errors and in the level.
ReadResult readLevel(std::string_view text, const std::string& file);
/// Reads a level file from disk.
ReadResult readLevelFile(const std::string& path);

/// The checks a level passes whether read or generated: a bay, a route ending in it, everything
/// on the ground. The first fault found, if any.
std::optional<LevelError> checkLevel(const Level& level);

} // namespace levels
