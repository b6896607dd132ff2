/*
 * Holds one append handle and turns the first failure to open or write into a single sentence for
 * the handler passed to open; later failures stay silent until open is called again, and write
 * does nothing while no file is open.
 */
#include "platform/engine/AppendFile.h"

#include "platform/engine/PrivateFiles.h"

#include <cerrno>

namespace engine {

AppendFile::~AppendFile() {
    if (file_)
        std::fclose(file_);
}

bool AppendFile::open(const std::filesystem::path& path, ProblemHandler onProblem) {
    if (file_)
        std::fclose(file_);
    path_ = path;
    onProblem_ = std::move(onProblem);
    reported_ = false;
    errno = 0;
    file_ = openPrivateAppend(path);
    if (!file_)
        report("cannot open", errno ? errno : EIO);
    return file_ != nullptr;
}

void AppendFile::write(std::string_view text) {
    if (!file_)
        return;
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // The flush comes first in the condition so that it runs even after a short fwrite.
    if (std::fflush(file_) != 0 || !written) {
        int error = errno ? errno : EIO;
        std::clearerr(file_);
        report("cannot write", error);
    }
}

void AppendFile::report(std::string_view action, int error) {
    if (reported_)
        return;
    reported_ = true; // before the handler: it may write to this very file
    if (onProblem_)
        onProblem_(fileProblem(action, path_, error) + "; its lines are not kept");
}

} // namespace engine
