#pragma once
// The files of one directory kept in a synchronous text storage as well. In the browser the data
// directory (the consent answer, the logs) lives in the page's memory and would go with it, so
// every file there is also kept in the page's local storage and written back on the next visit.
//
// A file is the items "parking.file.<name>.<n>", its text in pieces of about `pieceSize` bytes
// cut at line ends, in order of n. An append writes the last piece only. A file that grows past
// `fileCap` loses its oldest pieces, so whole lines, oldest first, in storage and in the
// directory alike. An item that does not read as a piece is kept aside under
// "parking.broken.file.<rest>" (never deleted) with one error line, and the rest is restored.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/TextStorage.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class StoredFiles {
public:
    static constexpr std::string_view itemPrefix = "parking.file.";
    static constexpr std::string_view brokenPrefix = "parking.broken.file.";
    static constexpr std::size_t pieceSize = 8 * 1024;
    static constexpr std::size_t fileCap = 128 * 1024;

    /// Keeps the files of `dir` in `storage`; both and `log` must outlive it. When the storage
    /// refuses a write the logs (*.log) give way: their pieces are dropped and they are kept no
    /// more. `refused` is told when it still refuses: from then on the files live in the
    /// directory only.
    StoredFiles(std::filesystem::path dir, TextStorage& storage, Log& log, std::function<void()> refused);

    /// Writes every stored file into the directory, ahead of what the file holds already (a log
    /// that was opened, and written to, before this).
    void restore();
    /// Stores what changed in the directory since the last call: lines appended, files
    /// replaced, made or removed.
    void keep();
    /// Makes room in a full storage: the logs' pieces go (said once), and the logs are kept no
    /// more. False when none was stored.
    bool dropLogs();

private:
    struct Piece {
        long long number;
        std::size_t size;
    };
    /// A file as it was last kept: what the directory held then and the pieces it went into.
    struct Kept {
        unsigned long long inode = 0;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        std::deque<Piece> pieces;
        std::string last; // the text of the last piece, which appends go on
    };

    void keepAside(const std::string& item, const std::string& rest);
    void keepFile(const std::string& name, const std::filesystem::path& path);
    bool append(const std::string& name, Kept& kept, std::string_view text);
    void dropAll(const std::string& name, Kept& kept);
    /// Stores a file's piece; when the storage is full the logs give way first.
    bool write(const std::string& name, long long number, const std::string& text);
    static bool isLog(const std::string& name);
    std::string item(const std::string& name, long long number) const;
    void note(Kept& kept, const std::filesystem::path& path);

    std::filesystem::path dir_;
    TextStorage& storage_;
    Log& log_;
    std::function<void()> refused_;
    bool stopped_ = false;
    bool logsGone_ = false; // dropped from the storage to make room, and kept no more
    std::map<std::string, Kept, std::less<>> files_;
};

} // namespace engine
