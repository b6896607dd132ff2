/*
 * Creates, appends to, replaces and reads files through POSIX descriptors, since the open flags
 * decide atomically whether a file is new and whether a link stands in its place. Replacement goes
 * through a temporary sibling with a random suffix, and a separate sweep recognises leftovers by
 * that same name pattern, so the two must change together. Failures come back as errno values or
 * their text, and no state is kept between calls.
 */
#include "platform/engine/PrivateFiles.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr mode_t ownerOnly = 0600;

// Opens with O_CREAT; a file made by this call gets exactly `ownerOnly`, past the umask. A link
// in the file's place is refused (ELOOP): its target is outside what the game may write.
int openCreating(const std::filesystem::path& path, int flags) {
    // O_EXCL tells a file made here from one already there, so only a new file has its mode set.
    // The umask can only take bits away: under 0277 the 0600 would arrive as 0400 without the
    // fchmod.
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, ownerOnly);
    if (fd >= 0) {
        ::fchmod(fd, ownerOnly);
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    // Without O_CREAT, a file removed between the two opens gives ENOENT instead of being made
    // with an unset mode.
    return ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
}

} // namespace

void createPrivateFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, ownerOnly);
    if (fd >= 0) {
        ::fchmod(fd, ownerOnly);
        ::close(fd);
    }
}

std::FILE* openPrivateAppend(const std::filesystem::path& path) {
    int fd = openCreating(path, O_WRONLY | O_APPEND);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose() closes it; only a failed fdopen
    // leaves it to be closed here.
    std::FILE* file = ::fdopen(fd, "a");
    if (!file)
        ::close(fd);
    return file;
}

std::string replacePrivateFile(const std::filesystem::path& path, std::string_view contents) {
    // The temporary sits in the target's directory because rename() cannot cross file systems.
    // mkstemp overwrites the six X's in place, so `temp` then holds the real name.
    std::string temp = path.string() + ".new-XXXXXX";
    int fd = ::mkstemp(temp.data()); // mkstemp makes it 0600
    if (fd < 0)
        return std::strerror(errno);
    ::fchmod(fd, ownerOnly);
    const char* at = contents.data();
    std::size_t left = contents.size();
    int error = 0;
    while (left > 0 && !error) {
        ssize_t n = ::write(fd, at, left);
        // A short write advances `at` and goes round again; EINTR matches neither branch and
        // simply retries.
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0) {
            at += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // Syncing before the rename keeps a crash from leaving the final name on data that never
    // reached the disk. Each later step keeps the first error, while close runs regardless.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    return {};
}

void removeStaleTemporaries(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string prefix = path.filename().string() + ".new-";
    std::error_code ec;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // The exact length keeps longer names out: for "save.dat" the prefix has 13 characters, so
        // only names of 19 match.
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 && it->is_regular_file(ignored) &&
            fs::last_write_time(it->path(), ignored) < stale)
            fs::remove(it->path(), ignored);
    }
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, int& error) {
    error = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        // Zero bytes means end of file, so an empty file yields an empty string, not nullopt.
        if (n == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > (1u << 20))
            break; // no answer of ours is this long
    }
    ::close(fd);
    return contents;
}

std::string fileProblem(std::string_view what, const std::filesystem::path& path, int error) {
    // O_NOFOLLOW's ELOOP reads "Too many levels of symbolic links", which is not what happened.
    return std::string(what) + " " + path.string() + ": " +
           (error == ELOOP ? linkRefused : std::strerror(error));
}

std::filesystem::path brokenName(const std::filesystem::path& file,
                                 std::initializer_list<std::string_view> sideSuffixes) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string base = file.string() + ".broken-" + stamp;
    auto taken = [&](const std::string& name) {
        if (std::filesystem::exists(name))
            return true;
        for (std::string_view side : sideSuffixes)
            if (std::filesystem::exists(name + std::string(side)))
                return true;
        return false;
    };
    std::string name = base;
    // Each number is added to `base`, not to the last try, giving "-2" then "-3" rather than
    // "-2-3".
    for (int n = 2; taken(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

} // namespace engine
