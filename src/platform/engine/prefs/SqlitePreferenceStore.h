#pragma once
// The preference store on disk: one SQLite file, shared safely by every copy of the game.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Each write is its own autocommit statement in WAL mode, so it is durable against a process
/// kill once the call returns, and concurrent processes never lose each other's writes.
/// Reads come from a snapshot of the table that is reloaded whenever another connection has
/// committed since (SQLite's data_version).
///
/// Opening holds a lock on the directory, so that of several copies starting at once only one
/// checks, moves aside or creates the file at a time. A file that is not a readable store of
/// ours is renamed to "<file>.broken-<UTC time>" (with its -wal and -shm files) and an empty
/// store takes its place; a store of a newer version, or one that can only be read, is left
/// as it is and read when it can be. Every such event is one error line. A value that cannot
/// be written is kept in memory for this run (one error line per failing spell), and a NaN
/// float is never stored. New files are owner-only (0600) whatever the umask.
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
    std::optional<std::int32_t> add(std::string_view key, std::int32_t delta, std::int32_t floor) override;
    std::vector<PrefEntry> entries() const override;

    /// False when the file could not be used or written, and some values live in memory only.
    bool persistent() const override { return writable_ && unsaved_.empty(); }
    bool losingWrites() const override { return !persistent(); }
    /// True when the values were read from the file (perhaps a read-only one).
    bool holdsSavedData() const override { return readsFile_; }

private:
    struct Connection;
    enum class Access { ReadWrite, ReadOnly };

    /// Opens a store, creating its table in an empty file; throws when it cannot be used.
    static std::unique_ptr<Connection> connect(const std::string& name, Access access);
    void open();
    void refresh() const;
    void reportFailure(std::string_view action) const;
    /// Writes one row; false when SQLite refused it.
    bool writeRow(std::string_view key, const PrefValue& value);
    void reportWriteFailure(std::string_view action);

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<Connection> connection_;
    bool writable_ = false;
    bool readsFile_ = false;
    mutable bool failing_ = false;
    bool writeReported_ = false;
    mutable bool loaded_ = false;
    mutable std::int64_t version_ = 0;
    mutable std::map<std::string, PrefValue, std::less<>> snapshot_;
    /// Changes that only live in memory, laid over every reload of the snapshot.
    std::map<std::string, std::optional<PrefValue>, std::less<>> unsaved_;
};

} // namespace engine
