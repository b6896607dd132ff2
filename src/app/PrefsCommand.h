#pragma once
// `parking prefs`: list, read and write the player's saved preferences from the command line.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// Runs the words after "prefs" on the store in `dataDir` (which must exist):
///   list            every entry, sorted by key
///   get KEY         that entry
///   set KEY VALUE   stores VALUE as an int when it is an integer literal, as a float when it
///                   is a decimal number (1.5, -2e3, 7.), else as text; prints the entry stored
/// Entries print as "KEY<TAB>TYPE<TAB>VALUE", control characters escaped. Returns 0 on success,
/// 1 when `get` finds no such key, the store cannot be read, or `set` cannot write, 2 for a malformed command
/// (unknown sub-command, empty key, missing or extra words, a number out of its type's range).
/// The whole message (with usage) when the words are malformed, checked before anything is
/// made on disk; nullopt when they are good.
std::optional<std::string> checkPrefsCommand(const std::vector<std::string>& args);

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

} // namespace app
