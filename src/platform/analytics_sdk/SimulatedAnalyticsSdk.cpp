/*
 * Appends each event as one escaped, time-stamped line to a log file, then remembers its name in
 * memory. The first event opens the log, so constructing the object creates no file. A failed
 * write closes the file and the next event opens it again. A name joins the in-memory list only
 * after its line has been written and flushed, so a call that throws leaves that list unchanged.
 */
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"

#include "platform/engine/PrivateFiles.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <stdexcept>

namespace analytics {

namespace {

std::string newSessionId() {
    std::random_device device;
    // The cast comes before the shift because shifting a 32-bit draw by 32 bits would be
    // undefined.
    std::uint64_t id = (std::uint64_t{device()} << 32) | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    // The remainder keeps the part within the second: 1234 ms since the epoch leaves 234, printed
    // as ".234Z".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

// A line torn by a crash would otherwise swallow the next event.
bool endsInsideALine(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's position is the file's size; a missing or empty file has no
    // torn line, and the seek below needs at least one byte.
    if (!in || in.tellg() <= 0)
        return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

[[noreturn]] void failWrite(const std::filesystem::path& path, int error) {
    throw std::runtime_error(engine::fileProblem("cannot write event log", path, error));
}

} // namespace

std::string escapeEventName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the "< 0x20"
        // test; as unsigned they stay unescaped.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                char hex[5];
                // Byte 0x1B becomes the four characters \x1B, which with the terminator fill the
                // buffer.
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out;
}

SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(AnalyticsSettings settings)
    : settings_(std::move(settings)), sessionId_(newSessionId()) {
    if (!settings_.dataDir.empty())
        logPath_ = settings_.dataDir / "events.log";
}

SimulatedAnalyticsSdk::~SimulatedAnalyticsSdk() {
    if (file_)
        std::fclose(file_);
}

void SimulatedAnalyticsSdk::openLog() {
    std::error_code ignored; // an unusable directory shows up as the open's error below
    std::filesystem::create_directories(settings_.dataDir, ignored);
    bool torn = endsInsideALine(logPath_);
    errno = 0;
    file_ = engine::openPrivateAppend(logPath_);
    if (!file_)
        failWrite(logPath_, errno);
    if (torn)
        std::fputc('\n', file_);
}

void SimulatedAnalyticsSdk::logEvent(std::string_view name) {
    if (settings_.fail)
        throw std::runtime_error("analytics service unavailable");
    if (!logPath_.empty()) {
        if (!file_)
            openLog();
        std::string line = utcNow() + '\t' + sessionId_ + '\t' + escapeEventName(name) + '\n';
        // Cleared so that an earlier call's error is not reported here; a failure that sets none
        // is reported as EIO.
        errno = 0;
        bool written =
            std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
        if (!written) {
            // Saved before fclose, which may overwrite errno.
            int error = errno ? errno : EIO;
            std::fclose(file_);
            file_ = nullptr; // reopened, and a torn line closed, on the next event
            failWrite(logPath_, error);
        }
    }
    events_.emplace_back(name);
}

} // namespace analytics
