#pragma once
// Everything the desktop keeps in the data directory, kept in the browser's own storage: the
// preferences (BrowserPreferenceStore) and the directory's files (StoredFiles: the consent
// answer, the logs), which are written back before the game reads them and stored at the end
// of every frame. One storage: when it is full the logs give way (their pieces go and they are
// kept no more); once it still refuses, preferences and files alike live on in memory, with one
// error line and the engine's one notice on screen.

#include "platform/engine/prefs/BrowserPreferenceStore.h"
#include "platform/engine/prefs/StoredFiles.h"

#include <filesystem>

namespace engine {

class BrowserPlayerStore : public BrowserPreferenceStore {
public:
    /// Reads the preferences and writes the stored files back into `dataDir`; `storage` and
    /// `log` must outlive the store.
    BrowserPlayerStore(TextStorage& storage, const std::filesystem::path& dataDir, Log& log);

    /// Stores what changed in the data directory.
    void flush() override;

private:
    /// The logs give way to the progress.
    bool makeRoom() override { return files_.dropLogs(); }

    StoredFiles files_;
};

} // namespace engine
