#pragma once
// Where the player's saved data (preference store, logs, SDK state) lives on this machine.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The data directory: `override` when given, else $XDG_DATA_HOME/parking (when that is an
/// absolute path), else ~/.local/share/parking. Creates it with its parents when missing,
/// itself owner-only (0700).
/// Returns nullopt and sets `error` to a sentence for the player when it cannot be made.
std::optional<std::filesystem::path>
prepareDataDirectory(const std::optional<std::filesystem::path>& override, std::string& error);

} // namespace engine
