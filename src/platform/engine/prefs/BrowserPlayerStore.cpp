/*
 * Restores the stored files once the base constructor has tried the storage, and skips both
 * restoring and storing after a refusal.
 */
#include "platform/engine/prefs/BrowserPlayerStore.h"

namespace engine {

BrowserPlayerStore::BrowserPlayerStore(TextStorage& storage, const std::filesystem::path& dataDir, Log& log)
    : BrowserPreferenceStore(storage, log), files_(dataDir, storage, log, [this] { keepInMemory(); }) {
    if (persistent())
        files_.restore();
}

void BrowserPlayerStore::flush() {
    if (persistent())
        files_.keep();
}

} // namespace engine
