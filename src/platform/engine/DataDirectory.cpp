/*
 * Picks the directory for saved data, from the caller's override or the environment, and makes
 * sure it exists. Each failure becomes one sentence in error, and the later steps are skipped once
 * ec is set.
 */
#include "platform/engine/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace engine {

namespace {

std::optional<std::filesystem::path> absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    std::filesystem::path p(value);
    // Relative values are ignored, as the XDG base directory rules ask.
    if (!p.is_absolute())
        return std::nullopt;
    return p;
}

// Why a variable gives no directory, for the error line.
std::string unusable(const char* name) {
    // Called after absoluteFromEnv has refused the variable, so a value that is set and not empty
    // must be relative.
    const char* value = std::getenv(name);
    if (!value)
        return std::string(name) + " is not set";
    if (!*value)
        return std::string(name) + " is empty";
    return std::string(name) + " is not an absolute path ('" + value + "')";
}

std::optional<std::filesystem::path> defaultDirectory() {
    if (auto xdg = absoluteFromEnv("XDG_DATA_HOME"))
        return *xdg / "parking";
    if (auto home = absoluteFromEnv("HOME"))
        return *home / ".local" / "share" / "parking";
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path>
prepareDataDirectory(const std::optional<std::filesystem::path>& override, std::string& error) {
    auto dir = override ? override : defaultDirectory();
    // An empty override is an error of its own and does not fall back to the environment.
    if (!dir || dir->empty()) {
        error = override ? "no data directory: --data-dir is empty"
                         : "no data directory: " + unusable("XDG_DATA_HOME") + " and " + unusable("HOME") +
                               "; pass --data-dir DIR";
        return std::nullopt;
    }
    std::error_code ec;
    // Without dropping the trailing slash, the parent of "a/b/" would be "a/b" itself;
    // create_directories would make it with the default mode, and mkdir would then find it
    // existing.
    std::filesystem::path made = dir->filename().empty() ? dir->parent_path() : *dir; // "a/b/"
    if (made.has_parent_path())
        std::filesystem::create_directories(made.parent_path(), ec);
    // Owner-only when it is made here, whatever the umask; an existing one keeps its mode.
    if (!ec && ::mkdir(made.c_str(), 0700) == 0)
        ::chmod(made.c_str(), 0700);
    else if (!ec && errno != EEXIST)
        ec = std::error_code(errno, std::generic_category());
    // EEXIST also comes back when a plain file has the name, so the kind is checked here.
    if (!ec && !std::filesystem::is_directory(*dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = "cannot create the data directory " + dir->string() + ": " + ec.message();
        return std::nullopt;
    }
    return dir;
}

} // namespace engine
