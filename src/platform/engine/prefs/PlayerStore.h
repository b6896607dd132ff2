#pragma once
// The store of the player's progress on this platform: the SQLite file in the data directory on
// the desktop (SqlitePreferenceStore); in the browser the page's local storage, which keeps the
// data directory's other files too (BrowserPlayerStore).

#include "platform/engine/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace engine {

/// Opens the player's store; `log` receives its error lines and must outlive it. In the browser
/// this also writes the files kept from the last visit back into `dataDir`: open it before
/// anything reads them (the consent answer, the logs past the game's own).
std::unique_ptr<PreferenceStore> openPlayerStore(const std::filesystem::path& dataDir, Log& log);

} // namespace engine
