#pragma once
// Scripted runs for automated play-testing: one command a line, run against a headless game the
// way a UI-automation tool drives one.
//
//   wait SECONDS | frames N                  let the game run
//   press PATH | slide PATH VALUE            use a button or slider at an object path
//   button NAME | tap X Y                    a virtual button goes down; a tap at a screen point
//   pause | resume | network on|off          what the system does to the game
//   expect active PATH | expect inactive PATH
//   expect text PATH TEXT | expect pref KEY VALUE | expect scene NAME
//   expect log TEXT                          a log line since the last expect contains TEXT
//   dump                                     print the live hierarchy
//   say TEXT                                 write TEXT to the game's log (a tour's narration)
//   end                                      end the run here
//   # comment
//
// Object paths are names from the scene root separated by '/'.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string verb;              // "expect text", "press", ...
    std::vector<std::string> args; // words after the verb; the last one keeps any spaces of TEXT
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    /// "line N: ..." when the script is not well formed.
    std::optional<std::string> error;
};

ScriptParse parseScript(std::istream& in);
ScriptParse parseScript(const std::string& text);

} // namespace app
