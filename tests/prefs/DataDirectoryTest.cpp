/*
 * Checks where engine::prepareDataDirectory puts the data directory and what it reports when it
 * cannot make one. A table of cases sets XDG_DATA_HOME and HOME for one row at a time, calls the
 * function with or without an override, then compares either the returned path or the error text.
 * A second test puts a plain file in the way of the directory.
 */
#include "platform/engine/DataDirectory.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    // The old value is saved on the first call for a name and not again, so a second call cannot
    // replace it with a value the test itself set. A null value clears the variable.
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct Case {
    const char* name;
    std::optional<std::string> override, xdg, home;
    std::optional<std::string> expected; // relative to the temporary directory; nullopt: an error
    const char* says = "";               // what the error says is wrong
};

TEST(DataDirectory, ChoosesTheOverrideThenXdgThenHomeAndCreatesIt) {
    const std::vector<Case> cases = {
        {"override wins", "given/deep/dir", "xdg", "home", "given/deep/dir"},
        {"xdg data home", std::nullopt, "xdg", "home", "xdg/parking"},
        {"relative xdg is ignored", std::nullopt, "relative", "home", "home/.local/share/parking"},
        {"empty xdg is ignored", std::nullopt, "", "home", "home/.local/share/parking"},
        {"neither set", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "XDG_DATA_HOME is not set and HOME is not set"},
        {"home relative", std::nullopt, std::nullopt, "relative", std::nullopt,
         "XDG_DATA_HOME is not set and HOME is not an absolute path ('relative')"},
        {"home empty", std::nullopt, "", "", std::nullopt, "XDG_DATA_HOME is empty and HOME is empty"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir tmp;
        // Makes a case's path absolute under the temporary directory; an unset value, "" and
        // "relative" go through unchanged, because they are the inputs under test.
        auto under = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
            if (!p || p->empty() || *p == "relative")
                return p;
            return (tmp.path / *p).string();
        };
        ScopedEnv env;
        // The string behind c_str() is a temporary that lives to the end of the statement, which
        // is long enough because setenv copies it.
        env.set("XDG_DATA_HOME", under(c.xdg) ? under(c.xdg)->c_str() : nullptr);
        env.set("HOME", under(c.home) ? under(c.home)->c_str() : nullptr);
        std::string error;
        auto override = under(c.override);
        auto dir =
            engine::prepareDataDirectory(override ? std::optional<fs::path>(*override) : std::nullopt, error);
        if (!c.expected) {
            EXPECT_FALSE(dir);
            // Whichever variable is at fault, the message must also mention --data-dir.
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(dir) << error;
        EXPECT_EQ(*dir, tmp.path / *c.expected);
        EXPECT_TRUE(fs::is_directory(*dir));
    }
}

TEST(DataDirectory, AFileInTheWayIsAClearError) {
    testing_support::TempDir tmp;
    std::ofstream(tmp.path / "taken") << "x";
    // The first path is the file itself; the second needs that file as its parent directory.
    for (const fs::path& p : {tmp.path / "taken", tmp.path / "taken" / "below"}) {
        std::string error;
        EXPECT_FALSE(engine::prepareDataDirectory(p, error));
        EXPECT_NE(error.find("cannot create the data directory " + p.string()), std::string::npos) << error;
    }
}

} // namespace
