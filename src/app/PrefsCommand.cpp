/*
 * Checks and carries out the words of a preferences command against the player's store. The words
 * are first matched to a table row that gives the argument names and a handler, then count, key
 * and value are checked, and only then is the store opened and the handler called. Handlers rely
 * on that order: they index their words and unpack the typed value without checking again. Typing
 * and printing are built as a pair, so a number printed by one call is read back as the same type
 * by the next.
 */
#include "app/PrefsCommand.h"

#include "platform/engine/Log.h"
#include "platform/engine/NumberParser.h"
#include "platform/engine/prefs/PlayerStore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <variant>

namespace app {

namespace {

constexpr const char* usage = "usage: parking prefs list | get KEY | set [--] KEY VALUE";

// Keeps one entry on one line whatever bytes the key or value holds.
std::string escaped(std::string_view text) {
    // The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 text, compare above
    // 0x20 and pass through unchanged.
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            // Four characters, such as \x1b, and the terminating null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

// A float always prints with a point or exponent, so `set` types it as a float again.
// Of the shortest exact texts, the plain one where it is no longer ("2000.0", not "2e+03").
std::string floatText(float f) {
    std::string s = engine::formatFloat(f);
    // For 2000 the short text is "2e+03"; zero decimals give "2000", which is no longer and parses
    // back equal, so it wins and gets ".0" below. For 1e+20 the plain form is longer at once, so
    // the exponent stays.
    if (s.find('e') != std::string::npos)
        for (int decimals = 0; decimals < 10; ++decimals) {
            char plain[64];
            int n = std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(f));
            if (n > 0 && static_cast<std::size_t>(n) > s.size())
                break;
            if (n > 0 && engine::parseFloat(plain) == f) {
                s = plain;
                break;
            }
        }
    if (std::isfinite(f) && s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

// Tabs inside a key or text value are escaped, so the two raw tabs split the line reliably into
// key, type and value.
std::string entryLine(const std::string& key, const engine::PrefValue& value) {
    struct {
        std::string operator()(std::int32_t i) const { return "int\t" + std::to_string(i); }
        std::string operator()(float f) const { return "float\t" + floatText(f); }
        std::string operator()(const std::string& s) const { return "text\t" + escaped(s); }
    } show;
    return escaped(key) + '\t' + std::visit(show, value) + '\n';
}

// False for an empty string, which is how a lone sign or an exponent without digits gets rejected
// by the callers.
bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// [+-]digits
bool isIntegerLiteral(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    return allDigits(s);
}

// [+-](digits[.digits] | .digits)[(e|E)[+-]digits], with a point or an exponent.
bool isDecimalNumber(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    // With no exponent the search gives npos, so the mantissa is the whole text and the exponent
    // is empty. Otherwise the exponent keeps its letter: "-2e3" splits into "2" and "e3".
    std::string_view mantissa = s.substr(0, s.find_first_of("eE"));
    std::string_view exponent = s.substr(mantissa.size());
    auto point = mantissa.find('.');
    if (point == std::string_view::npos && exponent.empty())
        return false;
    std::string_view whole = mantissa.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
    // One side of the point may be empty, as in "7." or ".5", but not both: "." and "e5" are text.
    if (whole.empty() && fraction.empty())
        return false;
    if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction)))
        return false;
    if (exponent.empty())
        return true;
    exponent.remove_prefix(1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
        exponent.remove_prefix(1);
    return allDigits(exponent);
}

// The value as the user typed it, or an error text.
std::variant<engine::PrefValue, std::string> typedValue(const std::string& text) {
    // Integers are tried first, and one out of range is an error rather than falling through to
    // float or text, which would silently change the type stored.
    if (isIntegerLiteral(text)) {
        auto i = engine::parseInt(text);
        if (!i)
            return "'" + text + "' is an integer outside the int range (-2147483648 to 2147483647)";
        return engine::PrefValue(std::int32_t{*i});
    }
    if (isDecimalNumber(text)) {
        auto f = engine::parseFloat(text);
        if (!f)
            return "'" + text + "' is a number outside the float range";
        return engine::PrefValue(*f);
    }
    // The explicit wrap matters: a bare string would select the error alternative of the result.
    return engine::PrefValue(text);
}

// The number of argument names is also the exact number of words the handler receives, without the
// sub-command itself.
struct Command {
    const char* name;
    std::vector<std::string> arguments;
    std::function<int(engine::PreferenceStore&, const std::vector<std::string>&, std::ostream&,
                      std::ostream&)>
        run;
};

int list(engine::PreferenceStore& store, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    for (auto& e : store.entries())
        out << entryLine(e.key, e.value);
    return 0;
}

int get(engine::PreferenceStore& store, const std::vector<std::string>& words, std::ostream& out,
        std::ostream& err) {
    auto value = store.get(words[0]);
    if (!value) {
        err << "parking prefs: no key '" << escaped(words[0]) << "'\n";
        return 1;
    }
    out << entryLine(words[0], *value);
    return 0;
}

int set(engine::PreferenceStore& store, const std::vector<std::string>& words, std::ostream& out,
        std::ostream& err) {
    auto value = std::get<engine::PrefValue>(typedValue(words[1])); // checked before the store opened
    store.set(words[0], value);
    // Reading the value back confirms the store took it; success also requires the store to report
    // itself persistent.
    if (!store.persistent() || store.get(words[0]) != value) {
        err << "parking prefs: the value could not be stored\n";
        return 1;
    }
    out << entryLine(words[0], value);
    return 0;
}

const Command* find(const std::vector<std::string>& args) {
    // Static, because callers keep the returned pointer into this table after the function ends.
    static const std::vector<Command> table = {
        {"list", {}, list},
        {"get", {"KEY"}, get},
        {"set", {"KEY", "VALUE"}, set},
    };
    for (auto& c : table)
        if (!args.empty() && args[0] == c.name)
            return &c;
    return nullptr;
}

} // namespace

std::optional<std::string> checkPrefsCommand(const std::vector<std::string>& args) {
    const Command* command = find(args);
    if (!command)
        return "parking prefs: " +
               (args.empty() ? std::string("missing sub-command")
                             : "unknown sub-command '" + escaped(args[0]) + "'") +
               "\n" + usage + '\n';
    std::vector<std::string> words(args.begin() + 1, args.end());
    const auto& names = command->arguments;
    // Indexing by the smaller count names the first word at fault: "set volume" reports "missing
    // VALUE", and "get a b" reports "unexpected 'b'".
    if (words.size() != names.size()) {
        std::string text =
            "parking prefs: " +
            (words.size() < names.size() ? "missing " + names[words.size()]
                                         : "unexpected '" + escaped(words[names.size()]) + "'") +
            "\nusage: parking prefs " + command->name;
        for (auto& n : names)
            text += ' ' + n;
        // After "--" every word is a key or a value, --data-dir too: say where it goes.
        if (words.size() > names.size() && words[names.size()].rfind("--data-dir", 0) == 0)
            text += std::string("\n--data-dir DIR goes before \"--\": parking prefs --data-dir DIR ") +
                    command->name + " -- KEY VALUE";
        return text + '\n';
    }
    if (!words.empty() && words[0].empty())
        return std::string("parking prefs: the key is empty\n");
    // Two words means `set`, the one row with two arguments; another two-argument row would have
    // its second word checked as a value too.
    if (words.size() == 2) {
        auto typed = typedValue(words[1]);
        // The problem text quotes the user's word raw, so it is escaped here on its way out.
        if (auto* problem = std::get_if<std::string>(&typed))
            return "parking prefs: " + escaped(*problem) + '\n';
    }
    return std::nullopt;
}

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    // Checked before opening, so malformed words leave the disk untouched. It also guarantees that
    // args is not empty and that find succeeds below.
    if (auto problem = checkPrefsCommand(args)) {
        err << *problem;
        return 2;
    }
    engine::Log log;
    // Attached before the store opens so that messages logged while opening reach the user; the
    // failure return below prints nothing itself.
    log.addListener([&err](const engine::LogLine& line) { err << "parking prefs: " << line.text << '\n'; });
    auto store = engine::openPlayerStore(dataDir, log);
    if (!store->holdsSavedData())
        return 1;
    return find(args)->run(*store, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

} // namespace app
