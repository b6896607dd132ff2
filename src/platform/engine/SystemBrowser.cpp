#include "platform/engine/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

extern char** environ;

namespace engine {

namespace {

// Openers started earlier; each is reaped once it has exited, so none lingers as a zombie.
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinished() {
    std::erase_if(running(), [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace

bool openInSystemBrowser(const std::string& url, const std::string& program) {
    reapFinished();
    std::string name = program, address = url;
    char* argv[] = {name.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    running().push_back(pid);
    return true;
}

} // namespace engine
