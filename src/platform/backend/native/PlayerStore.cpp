/*
 * Opens the player's preferences as an SQLite store under the data directory, handing ownership to
 * the caller.
 */
#include "platform/engine/prefs/PlayerStore.h"

#include "platform/engine/prefs/SqlitePreferenceStore.h"

namespace engine {

std::unique_ptr<PreferenceStore> openPlayerStore(const std::filesystem::path& dataDir, Log& log) {
    return std::make_unique<SqlitePreferenceStore>(dataDir / SqlitePreferenceStore::fileName, log);
}

} // namespace engine
