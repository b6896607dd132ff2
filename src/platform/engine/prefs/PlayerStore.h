#pragma once
// The store of the player's progress on this platform: the SQLite file in the data directory on
// the desktop (SqlitePreferenceStore), the page's local storage in the browser
// (BrowserPreferenceStore).

#include "platform/engine/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace engine {

/// Opens the player's store; `log` receives its error lines and must outlive it.
std::unique_ptr<PreferenceStore> openPlayerStore(const std::filesystem::path& dataDir, Log& log);

} // namespace engine
