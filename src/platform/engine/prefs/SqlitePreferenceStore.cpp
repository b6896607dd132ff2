#include "platform/engine/prefs/SqlitePreferenceStore.h"

#include "platform/engine/PrivateFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// Marks our files, so another program's database is not mistaken for an empty store.
constexpr int applicationId = 0x50726b31;
constexpr int schemaVersion = 1;
constexpr int busyTimeoutMs = 5000;
// SQLite's longest path on this platform, its terminating byte included; "-wal" must fit too.
constexpr std::size_t longestPath = 512;

const std::string createSchema = R"sql(
CREATE TABLE prefs (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),
    value NOT NULL
) WITHOUT ROWID;
PRAGMA application_id = )sql" + std::to_string(applicationId) +
                                 ";\nPRAGMA user_version = " + std::to_string(schemaVersion) + ";\n";

// Why a store could not be opened; `damaged` when the file itself is the problem and may be
// moved aside (a store of a newer version is not damaged: that version still reads it).
struct OpenError : std::runtime_error {
    OpenError(const std::string& what, bool fileDamaged) : std::runtime_error(what), damaged(fileDamaged) {}
    bool damaged;
};

// Held while a copy of the game checks, moves aside and creates the store, so that a copy
// starting alongside never judges (or moves) a file that another is replacing.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::filesystem::path& dir)
        : fd_(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~DirectoryLock() {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int fd_;
};

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void fail(sqlite3* db, int code) {
    throw OpenError(sqlite3_errmsg(db), isDamage(code));
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        // A table of ours without the expected columns is as unusable as a corrupt one.
        throw OpenError(sqlite3_errmsg(db), true);
    }
    return Statement(s);
}

void exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc);
}

// The first column of the first row of a query that the store runs on open.
std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement s(raw);
    if (rc != SQLITE_OK)
        fail(db, rc);
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return text ? text : "";
    }
    if (rc != SQLITE_DONE)
        fail(db, rc);
    return "";
}

// Two copies switching a new file to WAL at once: SQLite refuses one at once instead of waiting.
void enterWal(sqlite3* db) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    for (;;) {
        int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return;
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
            fail(db, rc);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

enum class Identity { Ours, Empty, Newer, Foreign };

// One statement, so that it sees one state of a file that another copy may be creating.
Identity identify(sqlite3* db) {
    static const std::string sql = "SELECT CASE WHEN a.application_id = " + std::to_string(applicationId) +
                                   " AND u.user_version = " + std::to_string(schemaVersion) +
                                   " THEN 'ours' WHEN a.application_id = " + std::to_string(applicationId) +
                                   " AND u.user_version > " + std::to_string(schemaVersion) +
                                   " THEN 'newer' WHEN a.application_id = 0 AND u.user_version = 0"
                                   " AND (SELECT count(*) FROM sqlite_schema) = 0 THEN 'empty' END"
                                   " FROM pragma_application_id a, pragma_user_version u";
    std::string seen = queryText(db, sql.c_str());
    return seen == "ours"    ? Identity::Ours
           : seen == "empty" ? Identity::Empty
           : seen == "newer" ? Identity::Newer
                             : Identity::Foreign;
}

// Our table with the columns the statements use, checked before anything is written.
bool hasOurLayout(sqlite3* db) {
    return queryText(db, "SELECT group_concat(name, ',') FROM "
                         "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)") == "key,type,value";
}

// A read-only URI for `file`: the characters a URI gives a meaning are escaped.
std::string readOnlyUri(const std::string& file, bool immutable) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else
            uri += c;
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

constexpr const char* memoryName = ":memory:";

// False for a non-empty file that does not start as every SQLite database does. Checked before
// SQLite opens it, because SQLite would remove the side files of a file it cannot read.
bool hasDatabaseHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return true; // missing: SQLite creates it, or reports why it cannot
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == 0 ||
           (in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

// Renames the store and its side files to a name not yet taken; returns the new name.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    fs::path target = engine::brokenName(file, {"-wal"});
    fs::rename(file, target);
    for (std::string_view side : {"-wal", "-shm"}) {
        std::error_code missing;
        fs::rename(withSuffix(file, side), withSuffix(target, side), missing);
    }
    return target;
}

} // namespace

struct SqlitePreferenceStore::Connection {
    Database db;
    Statement version, all, one, upsert, erase;
};

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::connect(const std::string& name,
                                                                                  Access access) {
    const bool onDisk = name != memoryName;
    const bool readOnly = access == Access::ReadOnly;
    // A link's target is not ours to use as the store: the link is moved aside, as damage is.
    std::error_code ec;
    if (onDisk && !readOnly && std::filesystem::is_symlink(name, ec))
        throw OpenError(std::string(linkRefused), true);
    if (onDisk && !readOnly) {
        const std::size_t length = std::filesystem::absolute(name, ec).string().size();
        if (length + std::strlen("-wal") >= longestPath)
            throw OpenError("its path is " + std::to_string(length) + " bytes, more than the " +
                                std::to_string(longestPath - 1 - std::strlen("-wal")) +
                                " SQLite can open; choose a shorter --data-dir",
                            false);
    }
    if (onDisk && !hasDatabaseHeader(name))
        throw OpenError("not an SQLite database", true);
    if (onDisk && !readOnly)
        createPrivateFile(name); // SQLite gives its -wal and -shm files the same mode
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(
        name.c_str(), &raw,
        (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
            SQLITE_OPEN_NOFOLLOW,
        nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        throw OpenError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), false);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    if (!readOnly && sqlite3_db_readonly(raw, "main") == 1)
        throw OpenError("the file is read-only", false);

    // Only reads until the file is known to be ours or empty: a damaged, foreign or newer file,
    // or our table with another layout, stays exactly as it was.
    if (std::string check = queryText(raw, "PRAGMA quick_check"); check != "ok")
        throw OpenError("integrity check: " + check, true);
    Identity identity = identify(raw);
    if (identity == Identity::Foreign)
        throw OpenError("not a preference store", true);
    if (identity == Identity::Newer)
        throw OpenError("made by a newer version of the game", false);
    if (identity == Identity::Ours && !hasOurLayout(raw))
        throw OpenError("the prefs table has other columns", true);
    if (readOnly && identity == Identity::Empty)
        throw OpenError("an empty file that cannot be written", false);

    if (!readOnly)
        enterWal(raw);
    if (!readOnly)
        exec(raw, "PRAGMA synchronous = NORMAL");
    if (identity == Identity::Empty) {
        // Another copy of the game may be creating the same store right now.
        exec(raw, "BEGIN IMMEDIATE");
        if (identify(raw) == Identity::Empty)
            exec(raw, createSchema.c_str());
        exec(raw, "COMMIT");
        if (identify(raw) != Identity::Ours)
            throw OpenError("not a preference store", true);
    }

    auto c = std::make_unique<SqlitePreferenceStore::Connection>();
    c->version = prepare(raw, "PRAGMA data_version");
    c->all = prepare(raw, "SELECT key, type, value FROM prefs ORDER BY key");
    c->one = prepare(raw, "SELECT key, type, value FROM prefs WHERE key = ?1");
    c->upsert = prepare(raw, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    c->erase = prepare(raw, "DELETE FROM prefs WHERE key = ?1");
    c->db = std::move(db);
    return c;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
    open();
}

void SqlitePreferenceStore::open() {
    DirectoryLock lock(file_.parent_path());
    const std::string name = file_.string();
    std::string problem;
    try {
        connection_ = connect(name, Access::ReadWrite);
        writable_ = true;
    } catch (const OpenError& e) {
        problem = "Preference store " + name + " could not be " + (e.damaged ? "read" : "opened") + " (" +
                  e.what() + ")";
        if (e.damaged) {
            try {
                problem += "; moved aside to " + moveAside(file_).string();
                connection_ = connect(name, Access::ReadWrite);
                writable_ = true;
            } catch (const std::exception& again) {
                problem += std::string("; no new store could be made (") + again.what() + ")";
            }
        } else {
            // A read-only file or directory: the progress in it is still the player's to see.
            for (bool immutable : {false, true}) {
                try {
                    connection_ = connect(readOnlyUri(name, immutable), Access::ReadOnly);
                    break;
                } catch (const OpenError&) {
                }
            }
        }
    }
    readsFile_ = connection_ != nullptr;
    if (!connection_)
        connection_ = connect(memoryName, Access::ReadWrite);
    if (problem.empty())
        return;
    writeReported_ = !writable_; // that line already says that progress is not kept
    log_.error(problem + (writable_    ? "; starting with defaults"
                          : readsFile_ ? "; reading it only, progress will not be kept this run"
                                       : "; starting with defaults, kept in memory only this run"));
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::reportWriteFailure(std::string_view action) {
    // Once a run: from here on the values that could not be written live in memory.
    if (writeReported_)
        return;
    writeReported_ = true;
    log_.error("Preference store " + file_.string() + ": " + std::string(action) + " failed (" +
               sqlite3_errmsg(connection_->db.get()) + "); progress will not be kept this run");
}

void SqlitePreferenceStore::reportFailure(std::string_view action) const {
    // One line per failing spell, not one per frame.
    if (failing_)
        return;
    failing_ = true;
    log_.error("Preference store " + file_.string() + ": " + std::string(action) + " failed (" +
               sqlite3_errmsg(connection_->db.get()) + ")");
}

namespace {

// One stored row as a value; nullopt for a row that does not hold what its type says.
std::optional<PrefValue> rowValue(sqlite3_stmt* s) {
    auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    std::string_view type = typeText ? typeText : "";
    int stored = sqlite3_column_type(s, 2);
    if (type == "int" && stored == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return PrefValue(static_cast<std::int32_t>(v));
    } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
        return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
    } else if (type == "text" && stored == SQLITE_TEXT) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        return PrefValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
    }
    return std::nullopt;
}

// An empty view may have no data pointer, which SQLite would store as NULL rather than "".
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Resets a statement when the step is over, whatever way it ends.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

} // namespace

void SqlitePreferenceStore::refresh() const {
    sqlite3_stmt* v = connection_->version.get();
    std::int64_t version = 0;
    {
        ResetOnExit reset{v};
        if (sqlite3_step(v) != SQLITE_ROW)
            return reportFailure("reading");
        version = sqlite3_column_int64(v, 0);
    }
    // data_version changes only with other connections' commits; our own writes patch the snapshot.
    if (loaded_ && version == version_)
        return;

    sqlite3_stmt* all = connection_->all.get();
    ResetOnExit reset{all};
    std::map<std::string, PrefValue, std::less<>> fresh;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        if (auto value = rowValue(all)) {
            auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            fresh.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(all, 0))), *value);
        }
    }
    if (rc != SQLITE_DONE)
        return reportFailure("reading");
    for (auto& [key, value] : unsaved_) {
        if (value)
            fresh.insert_or_assign(key, *value);
        else
            fresh.erase(key);
    }
    snapshot_ = std::move(fresh);
    version_ = version;
    loaded_ = true;
    failing_ = false;
}

std::optional<PrefValue> SqlitePreferenceStore::get(std::string_view key) const {
    refresh();
    auto it = snapshot_.find(key);
    if (it == snapshot_.end())
        return std::nullopt;
    return it->second;
}

std::vector<PrefEntry> SqlitePreferenceStore::entries() const {
    refresh();
    std::vector<PrefEntry> out;
    out.reserve(snapshot_.size());
    for (auto& [k, v] : snapshot_)
        out.push_back({k, v});
    return out;
}

bool SqlitePreferenceStore::writeRow(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* s = connection_->upsert.get();
    ResetOnExit reset{s};
    bindText(s, 1, key);
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, *f);
    } else {
        auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 2, "text", -1, SQLITE_STATIC);
        bindText(s, 3, text);
    }
    return sqlite3_step(s) == SQLITE_DONE;
}

void SqlitePreferenceStore::set(std::string_view key, const PrefValue& value) {
    // SQLite would store NaN as NULL, a row no read can use: the key keeps its value.
    if (auto* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        log_.error("Preference store: NaN for " + std::string(key) + " is not stored");
        return;
    }
    if (!writeRow(key, value)) {
        reportWriteFailure("writing");
        unsaved_.insert_or_assign(std::string(key), value);
        if (loaded_)
            snapshot_.insert_or_assign(std::string(key), value);
        return;
    }
    unsaved_.erase(std::string(key));
    if (loaded_)
        snapshot_.insert_or_assign(std::string(key), value);
}

std::optional<std::int32_t> SqlitePreferenceStore::add(std::string_view key, std::int32_t delta,
                                                       std::int32_t floor) {
    // The read and the write in one write transaction: another copy's add waits for this one.
    sqlite3* db = connection_->db.get();
    if (unsaved_.find(key) == unsaved_.end() &&
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        std::int32_t current = 0;
        bool ok = false;
        {
            sqlite3_stmt* one = connection_->one.get();
            ResetOnExit reset{one};
            bindText(one, 1, key);
            int rc = sqlite3_step(one);
            if (rc == SQLITE_ROW) {
                std::optional<PrefValue> stored = rowValue(one);
                auto* i = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
                current = i ? *i : 0;
            }
            ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        }
        std::optional<std::int32_t> sum = added(current, delta, floor);
        if (ok && sum)
            ok = writeRow(key, PrefValue(*sum));
        if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            if (sum && loaded_)
                snapshot_.insert_or_assign(std::string(key), PrefValue(*sum));
            return sum;
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The file cannot take it: the balance lives on in memory, as a failed set() does.
    std::optional<std::int32_t> sum = added(getInt(key), delta, floor);
    if (sum)
        set(key, PrefValue(*sum));
    return sum;
}

bool SqlitePreferenceStore::remove(std::string_view key) {
    sqlite3_stmt* s = connection_->erase.get();
    ResetOnExit reset{s};
    bindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_DONE) {
        reportWriteFailure("removing");
        bool had = get(key).has_value();
        unsaved_.insert_or_assign(std::string(key), std::nullopt);
        if (auto it = snapshot_.find(key); loaded_ && it != snapshot_.end())
            snapshot_.erase(it);
        return had;
    }
    unsaved_.erase(std::string(key));
    if (loaded_) {
        if (auto it = snapshot_.find(key); it != snapshot_.end())
            snapshot_.erase(it);
    }
    return sqlite3_changes(connection_->db.get()) > 0;
}

} // namespace engine
