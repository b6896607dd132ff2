#pragma once
// A private X server for window tests and benchmarks: Xvfb picks a free display itself
// (-displayfd), so runs in parallel never collide. DISPLAY is set for the process.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class Xvfb {
public:
    /// Starts the server with one screen of `screen` ("WIDTHxHEIGHTxDEPTH"); check running()
    /// (false when Xvfb is not installed or fails).
    explicit Xvfb(const std::string& screen = "1920x1920x24") {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        char buffer[32] = {};
        std::size_t got = 0;
        while (got < sizeof buffer - 1) {
            ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0 || buffer[got + static_cast<std::size_t>(n) - 1] == '\n') {
                got += n > 0 ? static_cast<std::size_t>(n) : 0;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        close(fds[0]);
        if (got == 0) {
            stop();
            return;
        }
        display_ = ":" + std::string(buffer, got - (buffer[got - 1] == '\n' ? 1 : 0));
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() { stop(); }

    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    /// True when an Xvfb binary is on the PATH.
    static bool installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

private:
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace testing_support
