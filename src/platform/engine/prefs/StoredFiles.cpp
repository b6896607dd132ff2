/*
 * Mirrors the regular files of one directory into a key-value text storage and puts them back from
 * there. restore() joins the stored pieces of each file, writes them ahead of whatever the
 * directory holds, and fills files_, the record of what is stored. keep() then compares the
 * directory with that record and passes changed files through keepFile(), append() and write(), so
 * growth costs only the last piece and any new ones. restore() belongs before the first keep():
 * with files_ empty, a file counts as new and is written from piece 0 over the stored ones. A
 * refused write sacrifices the logs first, and a second refusal ends all keeping.
 */
#include "platform/engine/prefs/StoredFiles.h"

#include "platform/engine/NumberParser.h"
#include "platform/engine/PrivateFiles.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A stored name becomes a single path component under dir_. A slash or ".." would lead out of that
// directory, and a NUL would cut the path short at the system call.
bool plainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

/// The bytes of a file from `from` to its end.
std::optional<std::string> readFrom(const fs::path& path, std::uintmax_t from) {
    std::ifstream in(path, std::ios::binary);
    // A file that did not open fails here too, so the caller can tell unreadable from empty.
    if (!in.seekg(static_cast<std::streamoff>(from)))
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return text;
}

/// Makes the file hold `text` in place, so that whoever has it open for appending (the game's
/// log, say) goes on at its new end.
bool rewriteInPlace(const fs::path& path, std::string_view text) {
    std::FILE* file = openPrivateAppend(path);
    if (!file)
        return false;
    bool written =
        ::ftruncate(::fileno(file), 0) == 0 && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a failed write; it also flushes the
    // buffer, so a late write error shows up here.
    return std::fclose(file) == 0 && written;
}

} // namespace

StoredFiles::StoredFiles(fs::path dir, TextStorage& storage, Log& log, std::function<void()> refused)
    : dir_(std::move(dir)), storage_(storage), log_(log), refused_(std::move(refused)) {}

// restore() splits this key at its last dot, so names may contain dots: "game.log" with 12 ends in
// "game.log.12" and comes apart the same way.
std::string StoredFiles::item(const std::string& name, long long number) const {
    return std::string(itemPrefix) + name + "." + std::to_string(number);
}

void StoredFiles::restore() {
    // The inner map sorts pieces by number, not as text, so piece 10 follows piece 9; gaps left by
    // dropped pieces do no harm.
    std::map<std::string, std::map<long long, std::string>> found;
    for (const std::string& key : storage_.keys()) {
        if (key.rfind(itemPrefix, 0) != 0)
            continue;
        std::string rest = key.substr(itemPrefix.size());
        std::size_t dot = rest.rfind('.');
        std::optional<long long> number;
        if (dot != std::string::npos)
            number = parseLong(std::string_view(rest).substr(dot + 1));
        // Only the names this class writes: one text, one piece.
        if (!number || *number < 0 || std::to_string(*number) != rest.substr(dot + 1) ||
            !plainName(std::string_view(rest).substr(0, dot))) {
            keepAside(key, rest);
            continue;
        }
        if (auto text = storage_.read(key))
            found[rest.substr(0, dot)][*number] = std::move(*text);
    }
    for (auto& [name, pieces] : found) {
        fs::path path = dir_ / name;
        Kept kept;
        std::string text;
        for (auto& [number, piece] : pieces) {
            text += piece;
            kept.pieces.push_back({number, piece.size()});
            kept.last = piece;
        }
        std::error_code ec;
        std::uintmax_t had = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
        // A missing or empty file counts as empty text, but a failed read gives nullopt and skips
        // the rewrite, which would otherwise truncate bytes nobody has read.
        std::optional<std::string> now = had > 0 ? readFrom(path, 0) : std::string();
        if (!now || !rewriteInPlace(path, text + *now)) {
            log_.error("files: cannot write " + path.string() + " back from the browser's storage");
            continue;
        }
        note(kept, path);
        kept.size = text.size(); // what the file held already is stored on the next keep()
        files_.insert_or_assign(name, std::move(kept));
    }
}

void StoredFiles::keepAside(const std::string& item, const std::string& rest) {
    std::optional<std::string> text = storage_.read(item);
    if (!text)
        return;
    // The qualifier is needed because the member of the same name hides the free function.
    if (auto aside = engine::keepAside(storage_, item, *text, std::string(brokenPrefix) + rest)) {
        log_.error("files: the stored entry '" + item + "' cannot be read; kept aside as '" + *aside + "'");
    } else {
        log_.error("files: the stored entry '" + item + "' cannot be read; left where it is");
    }
}

void StoredFiles::keep() {
    if (stopped_)
        return;
    std::error_code ec;
    std::set<std::string, std::less<>> present;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_regular_file(ec))
            continue;
        std::string name = it->path().filename().string();
        present.insert(name);
        keepFile(name, it->path());
        if (stopped_)
            return;
    }
    if (ec)
        return; // a directory that cannot be listed now is no reason to forget its files
    // Reached only after a complete listing, so a name not in `present` is no longer a regular
    // file in the directory and its pieces go.
    for (auto it = files_.begin(); it != files_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        dropAll(it->first, it->second);
        it = files_.erase(it);
    }
}

void StoredFiles::keepFile(const std::string& name, const fs::path& path) {
    if (logsGone_ && isLog(name))
        return;
    struct stat now {};
    std::error_code ec;
    if (::stat(path.c_str(), &now) != 0)
        return;
    const auto size = static_cast<std::uintmax_t>(now.st_size);
    const auto written = fs::last_write_time(path, ec);
    auto found = files_.find(name);
    if (found != files_.end() && found->second.inode == now.st_ino && found->second.size == size &&
        found->second.written == written)
        return;
    // The logs only ever grow; anything else (a consent answer replaced whole) is kept anew.
    const bool appended =
        found != files_.end() && found->second.inode == now.st_ino && size > found->second.size;
    // The read comes before dropAll(), so a file that cannot be read now keeps its stored pieces.
    Kept& kept = files_[name];
    std::optional<std::string> text = readFrom(path, appended ? kept.size : 0);
    if (!text)
        return;
    if (!appended)
        dropAll(name, kept);
    if (!append(name, kept, *text))
        return;
    std::size_t total = 0;
    for (const Piece& piece : kept.pieces)
        total += piece.size;
    bool dropped = false;
    // Whole pieces go from the front, and the last one stays even if it alone exceeds the cap.
    // With a cap of 10 and pieces of 6, 4 and 3 bytes, the total of 13 falls to 7, and the file is
    // then cut to its last 7 bytes. Later pieces keep their numbers.
    while (total > fileCap && kept.pieces.size() > 1) {
        storage_.erase(item(name, kept.pieces.front().number));
        total -= kept.pieces.front().size;
        kept.pieces.pop_front();
        dropped = true;
    }
    // The directory's copy keeps the same lines: the pieces are the end of the file.
    if (dropped)
        if (auto tail = readFrom(path, size - total); !tail || !rewriteInPlace(path, *tail))
            log_.error("files: cannot shorten " + path.string());
    // Taken after any shortening, so that our own rewrite does not look like a change on the next
    // pass.
    note(kept, path);
}

bool StoredFiles::append(const std::string& name, Kept& kept, std::string_view text) {
    if (text.empty())
        return true;
    if (kept.pieces.empty())
        kept.pieces.push_back({0, 0});
    kept.last += text;
    // Full pieces end at a line end; a line longer than a piece stays whole.
    while (kept.last.size() > pieceSize) {
        // Were pieceSize 10, "abcd\nefgh\nij" would be cut after the newline at index 9, giving a
        // full piece of 10 bytes and "ij" as the new last piece. Without a newline in the first 10
        // bytes, the cut moves to the next one after them.
        std::size_t cut = kept.last.rfind('\n', pieceSize - 1);
        if (cut == std::string::npos)
            cut = kept.last.find('\n', pieceSize);
        // Nothing would follow the cut, so the text stays as the last piece and no empty piece is
        // started.
        if (cut == std::string::npos || cut + 1 == kept.last.size())
            break;
        std::string head = kept.last.substr(0, cut + 1);
        if (!write(name, kept.pieces.back().number, head))
            return false;
        kept.pieces.back().size = head.size();
        kept.pieces.push_back({kept.pieces.back().number + 1, 0});
        kept.last.erase(0, cut + 1);
    }
    kept.pieces.back().size = kept.last.size();
    return write(name, kept.pieces.back().number, kept.last);
}

void StoredFiles::dropAll(const std::string& name, Kept& kept) {
    for (const Piece& piece : kept.pieces)
        storage_.erase(item(name, piece.number));
    kept.pieces.clear();
    kept.last.clear();
}

// On false the caller must return without touching its pieces: when `name` is a log, dropLogs()
// may just have cleared the very Kept that append() is working on. Other files get one retry in
// the space the logs gave up. If that fails too, stopped_ makes every later keep() return at once,
// so refused_ is not called again.
bool StoredFiles::write(const std::string& name, long long number, const std::string& text) {
    if (storage_.write(item(name, number), text))
        return true;
    dropLogs();
    if (isLog(name))
        return false;
    if (storage_.write(item(name, number), text))
        return true;
    stopped_ = true;
    if (refused_)
        refused_();
    return false;
}

bool StoredFiles::dropLogs() {
    if (logsGone_)
        return false;
    // From here on keepFile() skips logs, so the freed space is not filled with them again.
    logsGone_ = true;
    bool dropped = false;
    for (auto& [file, kept] : files_)
        if (isLog(file) && !kept.pieces.empty()) {
            dropAll(file, kept);
            dropped = true;
        }
    if (dropped)
        log_.error("files: the browser's storage is full; the logs are no longer kept, progress still is");
    return dropped;
}

bool StoredFiles::isLog(const std::string& name) {
    return name.ends_with(".log");
}

// Records the inode, size and write time that keepFile() compares to skip unchanged files and to
// tell growth from replacement. When stat fails, the earlier values stay.
void StoredFiles::note(Kept& kept, const fs::path& path) {
    struct stat now {};
    std::error_code ec;
    if (::stat(path.c_str(), &now) != 0)
        return;
    kept.inode = now.st_ino;
    kept.size = static_cast<std::uintmax_t>(now.st_size);
    kept.written = fs::last_write_time(path, ec);
}

} // namespace engine
