// Every stored file of the data directory in every damaged form a player's machine can leave
// it in: the game starts, says so in one error line, keeps the damaged data aside or leaves it
// untouched, and keeps the progress made afterwards.

#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// The same number stands as text in the setpriv command below. Change both together, or the run
// will not own the files handed to it.
constexpr uid_t kNobody = 65534;

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// the function returns.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Root may write anything, so a read-only file only means something to another user: as root,
// the run happens as "nobody", who then owns the data directory.
RunResult runAsPlayer(const std::string& args, const fs::path& dir) {
    // The paths are quoted, but args is not, so the shell splits it into separate words.
    std::string command = std::string("'") + PARKING_BINARY + "' --data-dir '" + dir.string() + "' " + args;
    if (geteuid() == 0) {
        // Done before every run, because files the test wrote as root since the last one need
        // handing over too. lchown changes a link itself and not its target, so a file outside the
        // directory keeps its owner.
        for (auto& e : fs::recursive_directory_iterator(dir))
            lchown(e.path().c_str(), kNobody, kNobody);
        lchown(dir.c_str(), kNobody, kNobody);
        command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    }
    RunResult result;
    // Error output is joined to standard output, so callers find error lines and printed values in
    // one string. Input is empty, so nothing can wait for a key.
    FILE* pipe = popen((command + " </dev/null 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // Read to the end before pclose, since closing the pipe early could kill a run that is still
    // printing.
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    int status = pclose(pipe);
    // A run ended by a signal gets the shell's own numbering, so signal 11 gives 139 and cannot be
    // taken for success.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Counts the marker rather than lines, so the result is a number of lines as long as each carries
// the marker once.
int errorLines(const std::string& output) {
    int n = 0;
    for (std::size_t at = output.find("ERROR: "); at != std::string::npos;
         at = output.find("ERROR: ", at + 1))
        ++n;
    return n;
}

// A first run that leaves every file in place with some progress in the store.
void playOnce(const fs::path& dir, const fs::path& script) {
    // The ASSERT macros need a function returning void, and they leave only this function when
    // they fail.
    auto r = runAsPlayer("prefs set Coin 1234", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = runAsPlayer("--headless --script '" + script.string() + "'", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A healthy run must log no error, so that errors counted after the damage come from the
    // damage.
    ASSERT_EQ(errorLines(r.output), 0) << r.output;
}

// Opening creates a missing file, which the wrong-layout form relies on after removing the real
// one.
void sqlite(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What must have become of the damaged file: moved to a ".broken-" name with the same bytes, left
// as it was, kept as the beginning of a longer file, or written anew. For the last, the file
// itself is not checked further.
enum class Kept { Aside, Untouched, Appended, Replaced };

struct Form {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const Form empty{"empty", [](const fs::path& f) { writeBytes(f, ""); }};
// The added byte keeps a file that had content from becoming empty, which is a form of its own.
// Nine bytes become 9 / 2 + 1 = 5.
const Form truncated{"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 1); }};
// The bytes are all the letter Z with no line end, so this is neither a SQLite header nor a line
// of text that ends.
const Form garbage{"garbage", [](const fs::path& f) { writeBytes(f, std::string(5000, '\x5a')); }};
const Form directory{"a directory", [](const fs::path& f) {
                         fs::remove(f);
                         fs::create_directory(f);
                     }};
const Form readOnly{"read-only", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); }};
// The target's directory is missing as well, so opening the link for writing cannot create the
// target.
const Form dangling{"a dangling link", [](const fs::path& f) {
                        fs::remove(f);
                        fs::create_symlink(f.parent_path() / "nowhere" / "gone", f);
                    }};
// A file of someone else's that the link points to, beside the data directory.
fs::path outsideOf(const fs::path& f) {
    // The name is added to the directory's own path, so consent.txt in /tmp/x gives
    // /tmp/x-outside-consent.txt, a sibling that is not removed along with the directory.
    return f.parent_path().string() + "-outside-" + f.filename().string();
}
const Form outsideLink{"a link to a file outside", [](const fs::path& f) {
                           fs::copy_file(f, outsideOf(f));
                           // Readable by others, so the player can read it when the test runs as
                           // root, and so a run that tightened permissions through the link would
                           // be caught.
                           fs::permissions(outsideOf(f), fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read | fs::perms::others_read);
                           fs::remove(f);
                           fs::create_symlink(outsideOf(f), f);
                       }};
// This is a sound SQLite database with its header fields set, so the damage lies in the table
// alone.
const Form wrongLayout{"the wrong table layout", [](const fs::path& f) {
                           fs::remove(f);
                           sqlite(f, "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA application_id = "
                                     "1349675825; PRAGMA user_version = 1;");
                       }};
// Only the version in the header changes; the table and its rows stay as they were.
const Form newer{"a newer version", [](const fs::path& f) { sqlite(f, "PRAGMA user_version = 2"); }};

// The form is held by reference and later compared by address, so a case must name one of the
// constants above. A temporary would be gone by the time the case runs.
struct Case {
    const char* file;
    const Form& form;
    int errors;
    Kept kept;
    /// The progress made in the damaged run is on disk afterwards (else it was kept in memory).
    bool progressKept;
};

TEST(DamagedFiles, TheGameStartsSaysSoOnceKeepsTheDamageAndTheNewProgress) {
    TempDir scripts;
    auto script = testing_support::writeFile(scripts.path, "start.txt",
                                             "wait 3\n"
                                             "expect scene MainMenu\n"
                                             "press MainMenu/StartPanel/StartButton\n"
                                             "expect pref startpanel 1\n");
    // The run may happen as another user, who has to get into this directory to read the script.
    fs::permissions(scripts.path, fs::perms::all);
    // An empty database counts as a new one, hence no error. Where the store's file stays
    // untouched, new progress has nowhere to go, so progressKept is false. Damage to the consent
    // file never costs progress, as the store itself is whole.
    const std::vector<Case> cases = {
        {"prefs.sqlite3", empty, 0, Kept::Replaced, true},
        {"prefs.sqlite3", truncated, 1, Kept::Aside, true},
        {"prefs.sqlite3", garbage, 1, Kept::Aside, true},
        {"prefs.sqlite3", wrongLayout, 1, Kept::Aside, true},
        {"prefs.sqlite3", newer, 1, Kept::Untouched, false},
        {"prefs.sqlite3", directory, 1, Kept::Untouched, false},
        {"prefs.sqlite3", readOnly, 1, Kept::Untouched, false},
        {"prefs.sqlite3", dangling, 1, Kept::Aside, true},
        {"prefs.sqlite3", outsideLink, 1, Kept::Aside, true},
        {"consent.txt", empty, 0, Kept::Replaced, true},
        {"consent.txt", truncated, 1, Kept::Aside, true},
        {"consent.txt", garbage, 1, Kept::Aside, true},
        {"consent.txt", directory, 1, Kept::Untouched, true},
        {"consent.txt", readOnly, 0, Kept::Untouched, true},
        {"consent.txt", dangling, 1, Kept::Replaced, true},
        {"consent.txt", outsideLink, 1, Kept::Replaced, true},
    };
    std::vector<Case> all = cases;
    for (const char* log : {"ads.log", "parking.log"}) {
        // A log is only added to, so damaged content in it is no error.
        for (const Form* form : {&empty, &truncated, &garbage})
            all.push_back({log, *form, 0, Kept::Appended, true});
        // These forms keep the log from being opened for writing: one error line, and the run goes
        // on without that log.
        for (const Form* form : {&directory, &readOnly, &dangling, &outsideLink})
            all.push_back({log, *form, 1, Kept::Untouched, true});
    }
    // Analytics failures are the manager's own lines, not errors: the run goes on without them.
    all.push_back({"events.log", outsideLink, 0, Kept::Untouched, true});
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.form.name);
        TempDir dir;
        playOnce(dir.path, script);
        const fs::path file = dir.path / c.file;
        // The first run already set startpanel, so without this the final check would pass on old
        // progress. It has to come before the damage, while the file is still a database that can
        // be changed.
        sqlite(dir.path / "prefs.sqlite3", "DELETE FROM prefs WHERE key = 'startpanel'");
        c.form.damage(file);
        const bool wasLink = fs::is_symlink(file);
        // is_regular_file follows links, so for the outside link these are the target's bytes. A
        // directory or a dangling link gives an empty string.
        const std::string before = fs::is_regular_file(file) ? readBytes(file) : "";
        // symlink_status looks at the link itself, not at what it points to.
        const auto mode = fs::symlink_status(file).permissions();
        const fs::path outside = outsideOf(file);
        const std::string outsideBefore = readBytes(outside);

        // The script's own "expect pref startpanel 1" must hold even where nothing can be saved,
        // since the value is then kept in memory.
        auto r = runAsPlayer("--headless --script '" + script.string() + "'", dir.path);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(errorLines(r.output), c.errors) << r.output;

        // Directory order is not fixed, so a write-ahead file moved along with the database is
        // left out; otherwise front() might be that file and not the damaged one.
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind(std::string(c.file) + ".broken-", 0) == 0 &&
                e.path().extension() != ".sqlite3-wal")
                aside.push_back(e.path());
        switch (c.kept) {
        case Kept::Aside:
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(readBytes(aside.front()), before) << "moved aside exactly as it was";
            break;
        case Kept::Untouched:
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(fs::is_symlink(file), wasLink);
            EXPECT_EQ(fs::symlink_status(file).permissions(), mode);
            if (fs::is_regular_file(file)) {
                EXPECT_EQ(readBytes(file), before);
            }
            break;
        case Kept::Appended:
            // Finding the old bytes at position 0 means they are still the beginning of the file.
            // For the empty form this holds for any content.
            EXPECT_EQ(readBytes(file).rfind(before, 0), 0u) << "lines are added after the damage";
            break;
        case Kept::Replaced:
            break;
        }
        // A separate process sees only what reached the disk. The output must match exactly, so a
        // warning printed beside the value also counts as progress not kept.
        auto saved = runAsPlayer("prefs get startpanel", dir.path);
        EXPECT_EQ(saved.exitCode == 0 && saved.output == "startpanel\tint\t1\n", c.progressKept)
            << saved.output;
        if (&c.form == &outsideLink) {
            EXPECT_NE(r.output.find("a symbolic link, which the game does not follow"), std::string::npos)
                << r.output;
            EXPECT_EQ(readBytes(outside), outsideBefore) << "the link's target is never written";
            EXPECT_EQ(fs::status(outside).permissions() & fs::perms::others_read, fs::perms::others_read);
            // It lies beside the temporary directory, so it has to be removed here.
            fs::remove(outside);
        }
    }
}

// A kill while the consent answer was being replaced leaves its temporary file: the next start
// removes it once it is old enough not to be another copy's write in progress.
TEST(DamagedFiles, StaleTemporaryConsentFilesAreRemovedAtStart) {
    TempDir dir;
    // Creates the data directory's files first, so that the second run differs only by the two
    // leftovers.
    auto r = runAsPlayer("--headless --seconds 1", dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path old = dir.path / "consent.txt.new-Ab12Cd", fresh = dir.path / "consent.txt.new-Xy34Zw";
    writeBytes(old, "accep");
    writeBytes(fresh, "decl");
    // Only the age differs between the two files in a way that matters. Handing them to the player
    // changes the owner but not the time of last writing, so the two hours survive until the run.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    r = runAsPlayer("--headless --seconds 1", dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh)) << "a copy may be writing it right now";
    EXPECT_EQ(errorLines(r.output), 0) << r.output;
}

// A data directory the player may read but not write: the saved progress is shown, the run
// keeps what it writes in memory, and the prefs command reads it.
TEST(DamagedFiles, AReadOnlyDataDirectoryShowsTheSavedProgress) {
    TempDir dir;
    auto r = runAsPlayer("prefs set Coin 4321", dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* name : {"consent.txt", "ads.log", "parking.log", "events.log"})
        fs::remove(dir.path / name); // what a run would create is refused as well
    // Taken before the directory is closed, to compare with the store byte for byte at the end.
    const std::string store = readBytes(dir.path / "prefs.sqlite3");
    // Files can be listed and opened but none created or removed, so this has to follow the
    // removals above.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    // The script cannot go into the closed directory, and the process id keeps test runs at the
    // same time from sharing one file.
    auto script = testing_support::writeFile(fs::temp_directory_path(),
                                             "parking-readonly-" + std::to_string(getpid()) + ".txt",
                                             "wait 3\n"
                                             "expect pref Coin 4321\n"
                                             "press MainMenu/StartPanel/StartButton\n"
                                             "expect pref startpanel 1\n");
    fs::permissions(script, fs::perms::all);
    r = runAsPlayer("--headless --script '" + script.string() + "'", dir.path);
    fs::remove(script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("reading it only, progress will not be kept"), std::string::npos) << r.output;
    auto get = runAsPlayer("prefs get Coin", dir.path);
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_NE(get.output.find("reading it only"), std::string::npos) << "said on stderr: " << get.output;
    EXPECT_NE(get.output.find("Coin\tint\t4321\n"), std::string::npos) << get.output;
    auto list = runAsPlayer("prefs list", dir.path);
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("Coin\tint\t4321\n"), std::string::npos) << list.output;
    // A write that cannot be kept must fail openly, unlike the two reads above.
    EXPECT_EQ(runAsPlayer("prefs set Coin 1", dir.path).exitCode, 1);
    // Without write permission the temporary directory's contents could not be deleted afterwards.
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(readBytes(dir.path / "prefs.sqlite3"), store);
}

// Whatever the umask, nothing of the player's is readable by others.
TEST(DamagedFiles, EveryFileOfTheDataDirectoryIsOwnerOnly) {
    TempDir parent;
    const fs::path dir = parent.path / "data";
    // The umask is set inside the shell that system() starts, so the test process keeps its own.
    // With a umask of 000 the permissions on disk are exactly those the game asked for. The
    // directory does not exist yet, so the game has to create it itself.
    std::string command = "umask 000; '" + std::string(PARKING_BINARY) + "' --data-dir '" + dir.string() +
                          "' --headless --autoplay --seconds 20 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(e.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << e.path();
    }
    // Keeps the loop from passing on an empty or nearly empty directory.
    EXPECT_GE(files, 5);
}

} // namespace
