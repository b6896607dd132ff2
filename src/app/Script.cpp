/*
 * Turns script text into a list of checked commands, one for each line that is neither blank nor a
 * comment. parseScript looks the verb up in grammar, reads the arguments in the shapes listed
 * there and stops at the first line that does not fit. The result is either the complete list or
 * an error with no commands, which lets ScriptRunner index and convert arguments without checking
 * them again.
 */
#include "app/Script.h"

#include "platform/engine/NumberParser.h"

#include <map>
#include <sstream>

namespace app {

namespace {

// The runner reads these as floats (positions, slider values, seconds), so they must fit one.
bool isNumber(const std::string& s) {
    return engine::parseFloat(s).has_value();
}

bool isCount(const std::string& s) {
    auto v = engine::parseInt(s);
    return v && *v >= 0;
}

enum class Arg { Word, Number, Count, OnOff, Text };

// Each verb with the shape of its arguments; a Text argument takes the rest of the line.
const std::map<std::string, std::vector<Arg>>& grammar() {
    // A new verb also needs a branch in ScriptRunner::execute, whose last branch takes any verb
    // not named before it for an expectation. Text must stand last in a list, because it leaves no
    // words for a later argument.
    static const std::map<std::string, std::vector<Arg>> g = {
        {"wait", {Arg::Number}},
        {"frames", {Arg::Count}},
        {"press", {Arg::Word}},
        {"slide", {Arg::Word, Arg::Number}},
        {"button", {Arg::Word}},
        {"tap", {Arg::Number, Arg::Number}},
        {"pause", {}},
        {"resume", {}},
        {"network", {Arg::OnOff}},
        {"expect active", {Arg::Word}},
        {"expect inactive", {Arg::Word}},
        {"expect text", {Arg::Word, Arg::Text}},
        {"expect pref", {Arg::Word, Arg::Text}},
        {"expect scene", {Arg::Text}},
        {"expect log", {Arg::Text}},
        {"dump", {}},
        {"say", {Arg::Text}},
        {"end", {}},
    };
    return g;
}

std::string trim(const std::string& s) {
    // getline has already removed the newline; the \r covers files with CRLF line ends.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

ScriptParse parseScript(std::istream& in) {
    ScriptParse result;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
            // Commands from earlier lines are dropped, so half a script cannot be run by mistake.
            result.commands.clear();
        };
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "expect") {
            std::string what;
            words >> what;
            // The two words form one grammar key. A bare "expect" becomes "expect " with a
            // trailing space, which matches no key and is reported as unknown.
            verb += " " + what;
        }
        auto it = grammar().find(verb);
        if (it == grammar().end()) {
            fail("unknown command");
            return result;
        }
        ScriptCommand cmd{lineNo, verb, {}};
        for (Arg shape : it->second) {
            std::string word;
            if (shape == Arg::Text) {
                // For "expect text Menu/Title Hello World" the Word argument has taken Menu/Title,
                // and this reads "Hello World" with its inner space.
                std::getline(words >> std::ws, word);
                word = trim(word);
            } else {
                words >> word;
            }
            bool ok = shape == Arg::Text     ? !word.empty()
                      : shape == Arg::Number ? isNumber(word)
                      : shape == Arg::Count  ? isCount(word)
                      : shape == Arg::OnOff  ? (word == "on" || word == "off")
                                             : !word.empty();
            if (!ok) {
                fail(word.empty() ? "missing argument" : "bad argument '" + word + "'");
                return result;
            }
            cmd.args.push_back(word);
        }
        std::string extra;
        if (words >> extra) {
            fail("unexpected '" + extra + "'");
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParse parseScript(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

} // namespace app
