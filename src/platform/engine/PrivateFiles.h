#pragma once
// Files of the player's data directory: owner-only (0600, directories 0700) whatever the
// umask, and replaced whole so that a crash never leaves half a file. A symbolic link in a
// file's place is never followed: the game's files are its own, not what a link points to.

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Creates `path` as an empty owner-only file when nothing is there; leaves anything else be.
void createPrivateFile(const std::filesystem::path& path);

/// Why a file of ours was refused when a symbolic link stands in its place.
inline constexpr const char* linkRefused = "a symbolic link, which the game does not follow";

/// Opens `path` for appending, created owner-only when missing; nullptr (errno set) on failure,
/// ELOOP for a symbolic link.
std::FILE* openPrivateAppend(const std::filesystem::path& path);

/// Makes `path` hold exactly `contents`: written to an owner-only temporary file beside it,
/// synced, then renamed over it (a link there is replaced, its target left alone). Returns
/// why it failed, or an empty text.
std::string replacePrivateFile(const std::filesystem::path& path, std::string_view contents);

/// Removes the temporary files replacePrivateFile() left beside `path` when a kill interrupted
/// it, once they are a minute old (a younger one may be another copy's write in progress).
void removeStaleTemporaries(const std::filesystem::path& path);

/// The whole of a small file, or nullopt with `error` set (ENOENT: nothing there, ELOOP: a link).
std::optional<std::string> readSmallFile(const std::filesystem::path& path, int& error);

/// Where a damaged `file` is kept: "<file>.broken-<UTC time>", numbered "-2", "-3", ... while that
/// name, or that name with one of `sideSuffixes`, is taken. Damaged data is kept, never deleted.
std::filesystem::path brokenName(const std::filesystem::path& file,
                                 std::initializer_list<std::string_view> sideSuffixes = {});

/// "<what> <path>: <reason>" for the log, from errno or a reason text.
std::string fileProblem(std::string_view what, const std::filesystem::path& path, int error);

} // namespace engine
