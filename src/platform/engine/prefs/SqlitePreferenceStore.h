#pragma once
// The preference store on disk: one SQLite file, shared safely by every copy of the game.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Each write is its own autocommit statement in WAL mode, so it is durable against a process
/// kill once the call returns, and concurrent processes never lose each other's writes.
/// Reads come from a snapshot of the table that is reloaded whenever another connection has
/// committed since (SQLite's data_version). A file that is not a readable store of ours is
/// renamed to "<file>.broken-<UTC time>" (with its -wal and -shm files), one error line is
/// logged, and an empty store takes its place. When no file can be used at all, the store
/// keeps values in memory for this run and says so in that one line.
class SqlitePreferenceStore : public PreferenceStore {
public:
    /// The file's name inside the player's data directory.
    static constexpr std::string_view fileName = "prefs.sqlite3";

    /// Opens or creates `file`; `log` receives error lines and must outlive the store.
    SqlitePreferenceStore(std::filesystem::path file, Log& log);
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    std::optional<PrefValue> get(std::string_view key) const override;
    void set(std::string_view key, const PrefValue& value) override;
    bool remove(std::string_view key) override;
    std::vector<PrefEntry> entries() const override;

    /// False when the file could not be used and values live in memory only.
    bool persistent() const override { return persistent_; }

private:
    struct Connection;

    /// Opens a store, creating its table in an empty file; throws when it cannot be used.
    static std::unique_ptr<Connection> connect(const std::string& name);
    void refresh() const;
    void reportFailure(std::string_view action) const;

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<Connection> connection_;
    bool persistent_ = false;
    mutable bool failing_ = false;
    mutable bool loaded_ = false;
    mutable std::int64_t version_ = 0;
    mutable std::map<std::string, PrefValue, std::less<>> snapshot_;
};

} // namespace engine
