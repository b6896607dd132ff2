#pragma once
// `parking prefs`: list, read and write the player's saved preferences from the command line.

#include <filesystem>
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
/// 1 when `get` finds no such key or the store cannot be used, 2 for a malformed command
/// (unknown sub-command, empty key, missing or extra words, a number out of its type's range).
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

} // namespace app
