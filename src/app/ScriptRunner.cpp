/*
 * Carries out parsed commands one after another until one of them needs frames to pass. resume is
 * the entry point: it first checks whether a pending "frames" or "wait" is over, then feeds
 * commands to execute, which acts on the engine or compares its state with what the script
 * expects. The position and the pending wait live in members, so each call picks up where the last
 * one stopped. Once the state leaves Running it stays as it is, and later calls just return it.
 */
#include "app/ScriptRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberParser.h"
#include "platform/engine/ui/Widgets.h"

#include <sstream>

namespace app {

namespace {

// Arguments were checked when the script was read.
float number(const std::string& word) {
    return engine::parseFloat(word).value_or(0.0f);
}

// Floats print with the stream's default format, so 2.0f reads "2" here, and a script has to
// expect "2" rather than the "2.0" that the prefs command prints.
std::string describe(const engine::PrefValue& v) {
    std::ostringstream s;
    std::visit([&](auto&& x) { s << x; }, v);
    return s.str();
}

} // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::vector<ScriptCommand> commands, std::ostream& out)
    : engine_(engine), commands_(std::move(commands)), out_(out),
      logSinceExpect_(std::make_shared<std::vector<std::string>>()) {
    // The log may outlive this runner: its listener shares the buffer rather than the runner.
    engine_.log().addListener(
        [buffer = logSinceExpect_](const engine::LogLine& l) { buffer->push_back(l.text); });
}

ScriptRunner::State ScriptRunner::resume() {
    if (state_ != State::Running)
        return state_;
    // After "frames 3" the next two calls count down to 2 and 1 and return; the third reaches 0
    // and goes on to the next command, so three frames have passed. "frames 0" does not wait at
    // all.
    if (framesLeft_ > 0) {
        --framesLeft_;
        if (framesLeft_ > 0)
            return state_;
    }
    // The small tolerance lets a wait end on the intended frame when the sum of many frame steps
    // lands a rounding error below the target.
    if (engine_.time().unscaledTime() + 1e-7 < resumeAt_)
        return state_;
    while (next_ < commands_.size() && state_ == State::Running) {
        // The position moves on before the command runs, so a command that starts a wait is not
        // run again when the wait is over.
        const ScriptCommand& cmd = commands_[next_++];
        if (!execute(cmd))
            return state_;
        // A wait at the very end of the script returns here as well, so its frames still play
        // before the state becomes Finished.
        if (framesLeft_ > 0 || engine_.time().unscaledTime() + 1e-7 < resumeAt_)
            return state_;
    }
    if (state_ == State::Running)
        state_ = State::Finished;
    return state_;
}

// Returns false so that execute can record the failure and stop in a single return statement.
bool ScriptRunner::fail(const ScriptCommand& cmd, const std::string& why) {
    state_ = State::Failed;
    failure_ = "line " + std::to_string(cmd.line) + ": " + cmd.verb + ": " + why;
    return false;
}

// Returns false only when the run is over, with state_ already set to Failed or Ended. Starting a
// wait returns true; resume notices it from framesLeft_ and resumeAt_.
bool ScriptRunner::execute(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    auto object = [&](const std::string& path) { return engine_.find(path); };
    const std::string& v = cmd.verb;

    if (v == "wait") {
        // Unscaled time keeps a wait running while the game has its time scale at 0, as in a pause
        // menu.
        resumeAt_ = engine_.time().unscaledTime() + number(a[0]);
    } else if (v == "frames") {
        framesLeft_ = engine::parseInt(a[0]).value_or(0);
    } else if (v == "press" || v == "slide") {
        engine::GameObject* o = object(a[0]);
        if (!o)
            return fail(cmd, "no object at " + a[0]);
        if (v == "press") {
            auto* button = o->getComponent<engine::Button>();
            if (!button)
                return fail(cmd, a[0] + " is not a button");
            button->press(); // an inactive or unpressable button takes nothing, as for a player
        } else {
            auto* slider = o->getComponent<engine::Slider>();
            if (!slider)
                return fail(cmd, a[0] + " is not a slider");
            // A slider that is inactive or not interactable is left unchanged, and the script goes
            // on without a failure.
            if (slider->isActiveAndEnabled() && slider->interactable)
                slider->setValue(number(a[1]));
        }
    } else if (v == "button") {
        engine_.input().pressButton(a[0]);
    } else if (v == "tap") {
        engine_.input().tap({number(a[0]), number(a[1])});
    } else if (v == "pause" || v == "resume") {
        engine_.notifyApplicationPause(v == "pause");
    } else if (v == "network") {
        engine_.device().setInternetReachability(
            a[0] == "on" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                         : engine::NetworkReachability::NotReachable);
    } else if (v == "dump") {
        dump();
    } else if (v == "say") {
        engine_.log().info(a[0]);
    } else if (v == "end") {
        state_ = State::Ended;
        return false;
    } else {
        // Expectations: each one starts a fresh window for "expect log".
        auto logWindow = std::move(*logSinceExpect_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly. The vector
        // object itself stays, because the log listener shares it.
        logSinceExpect_->clear();
        if (v == "expect active" || v == "expect inactive") {
            engine::GameObject* o = object(a[0]);
            if (!o)
                return fail(cmd, "no object at " + a[0]);
            bool want = v == "expect active";
            if (o->activeInHierarchy() != want)
                return fail(cmd, "expected " + a[0] + " to be " + (want ? "active" : "inactive") +
                                     ", found it " + (want ? "inactive" : "active"));
        } else if (v == "expect text") {
            engine::GameObject* o = object(a[0]);
            if (!o)
                return fail(cmd, "no object at " + a[0]);
            auto* text = o->getComponent<engine::Text>();
            if (!text)
                return fail(cmd, a[0] + " has no text");
            if (text->text != a[1])
                return fail(cmd, "expected text '" + a[1] + "', found '" + text->text + "'");
        } else if (v == "expect pref") {
            auto value = engine_.prefs().get(a[0]);
            // A script can check that a key is missing with "expect pref KEY (absent)".
            std::string found = value ? describe(*value) : "(absent)";
            if (found != a[1])
                return fail(cmd, "expected " + a[0] + " = " + a[1] + ", found " + found);
        } else if (v == "expect scene") {
            if (engine_.activeScene().name() != a[0])
                return fail(cmd, "expected scene " + a[0] + ", found " + engine_.activeScene().name());
        } else if (v == "expect log") {
            // Only lines since the previous expectation of any kind are searched. After "say
            // hello", "expect log hello" passes, but repeating it at once fails, because the first
            // one took the line.
            for (auto& line : logWindow)
                if (line.find(a[0]) != std::string::npos)
                    return true;
            return fail(cmd, "expected a log line containing '" + a[0] + "', found " +
                                 (logWindow.empty() ? std::string("no log lines")
                                                    : "'" + logWindow.back() + "' last"));
        }
    }
    return true;
}

void ScriptRunner::dump() {
    out_ << "-- scene " << engine_.activeScene().name() << " --\n";
    // Inactive objects are marked with an empty box, so a dump also shows why an "expect active"
    // failed.
    engine_.forEachObject([&](engine::GameObject& o) {
        out_ << (o.activeInHierarchy() ? "[x] " : "[ ] ") << o.path();
        if (o.tag() != "Untagged")
            out_ << "  tag=" << o.tag();
        if (auto* t = o.getComponent<engine::Text>())
            out_ << "  text=\"" << t->text << '"';
        if (auto* b = o.getComponent<engine::Button>(); b && !b->interactable)
            out_ << "  (not pressable)";
        out_ << '\n';
    });
}

} // namespace app
