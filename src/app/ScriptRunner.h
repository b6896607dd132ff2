#pragma once
// Runs parsed script commands against a headless game, between frames. Waits do not block:
// the runner says when it wants the next frame and the run loop drives the frames.

#include "app/Script.h"
#include "platform/backend/HeadlessDriver.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace app {

class ScriptRunner {
public:
    enum class State { Running, Finished, Ended, Failed };

    ScriptRunner(engine::Engine& engine, std::vector<ScriptCommand> commands, std::ostream& out);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Runs commands until one needs frames to pass, or the script is done. Call before every
    /// frame; returns the state after it.
    State resume();
    State state() const { return state_; }
    /// The failure message ("line N: ..."), when Failed.
    const std::string& failure() const { return failure_; }

private:
    bool execute(const ScriptCommand& cmd);
    bool fail(const ScriptCommand& cmd, const std::string& why);
    void dump();

    engine::Engine& engine_;
    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    std::size_t next_ = 0;
    double resumeAt_ = 0; // unscaled time a wait ends at
    long framesLeft_ = 0; // frames a "frames" command still waits
    std::shared_ptr<std::vector<std::string>> logSinceExpect_;
    State state_ = State::Running;
    std::string failure_;
};

} // namespace app
