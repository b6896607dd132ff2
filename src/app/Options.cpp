/*
 * Turns the command line into an Options value, or into the first error met. One table holds the
 * name, help and action of each option, and both the parser and the help text read it, so a new
 * row serves both. The words prefs and levels open subcommands with rules of their own: prefs
 * takes all the words after it, while levels, unless it generates, lets ordinary options follow.
 * Options that exclude each other are checked after the loop, because they may come in any order.
 */
#include "app/Options.h"

#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "levels/Daily.h"
#include "platform/engine/NumberParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <iomanip>

namespace app {

namespace {

// One option of the command line. A switch gets an empty value, and apply may already have written
// to the Options when it returns an error, so the result is of use only if no error is set.
struct OptionRow {
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* help;
    // Applies the value; returns an error text, or "" when it is good.
    std::function<std::string(Options&, const std::string&)> apply;
};

// Numbers go through the engine's one strict parser: whole text, finite, in range.
bool parseNumber(const std::string& s, int& out) {
    auto v = engine::parseInt(s);
    // Writes `out` only on success, so a refused text leaves the caller's variable as it was.
    return v ? (out = *v, true) : false;
}

// The type of `out` picks the overload, so a row chooses its parser by the variable it declares.
bool parseNumber(const std::string& s, long& out) {
    auto v = engine::parseLong(s);
    return v ? (out = static_cast<long>(*v), true) : false;
}

bool parseNumber(const std::string& s, double& out) {
    auto v = engine::parseDouble(s);
    return v ? (out = *v, true) : false;
}

// Seeds use the whole unsigned range, which the signed parser cannot hold.
bool parseNumber(const std::string& s, std::uint64_t& out) {
    // from_chars stops at the first character it cannot use, so the end pointer has to be
    // compared: "12x" stores 12 but is refused. A minus sign is refused too, as the type is
    // unsigned, and a number too large comes back as an error code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The fastest and slowest steps at which the game's timed sequences and physics still play as
// on a phone; a longer step skips through triggers, a shorter one only makes runs slow.
constexpr double kMinStep = 0.001, kMaxStep = 0.1;
// Far beyond any run, and small enough that seconds / step stays a frame count.
constexpr double kMaxSeconds = 1e9;

// Gives an empty text when the value is allowed, as apply does, so a row can return it directly.
// The match is exact, case included; a miss lists the words, as in "expected one of on|test|off".
std::string choice(const std::string& value, std::initializer_list<const char*> allowed) {
    std::string list;
    for (const char* a : allowed) {
        if (value == a)
            return {};
        list += list.empty() ? a : std::string("|") + a;
    }
    return "expected one of " + list;
}

// "VALUE" for every ad format, or "FORMAT=VALUE,..." for some; each VALUE in [min, max].
std::string perAdFormat(const std::string& text, double min, double max, const std::string& range,
                        std::array<std::optional<double>, ads::kFormatCount>& out) {
    double all;
    // A text that is one number as a whole sets every format; anything else is read as a list,
    // where each item needs its own name.
    if (parseNumber(text, all)) {
        if (all < min || all > max)
            return "expected " + range;
        out.fill(all);
        return {};
    }
    std::size_t begin = 0;
    // The `<=` gives a trailing comma one more, empty item, which is then refused, and an empty
    // text likewise. In "banner=0.5,app-open=1", 21 characters long, the items end at 10 and 21,
    // and begin goes 0, 11, 22, which ends the loop.
    while (begin <= text.size()) {
        std::size_t end = std::min(text.find(',', begin), text.size());
        std::string item = text.substr(begin, end - begin);
        std::size_t eq = item.find('=');
        // Without an equals sign the whole item is looked up as a name, but the test below refuses
        // it whether or not it is one.
        auto format = ads::formatFromName(item.substr(0, eq == std::string::npos ? item.size() : eq));
        double v;
        if (eq == std::string::npos || !format)
            return "expected VALUE or FORMAT=VALUE,... with FORMAT one of "
                   "banner|interstitial|rewarded|rewarded-interstitial|app-open";
        if (!parseNumber(item.substr(eq + 1), v) || v < min || v > max)
            return "expected " + range + " for " + item.substr(0, eq);
        // Formats not named keep what they had, and a format named twice keeps the later value.
        out[static_cast<std::size_t>(*format)] = v;
        begin = end + 1;
    }
    return {};
}

const std::vector<OptionRow>& table() {
    // Built on the first call and kept for the run. The order of the rows is the order of the
    // help, and names have to differ, since the lookup keeps the last row that matches.
    static const std::vector<OptionRow> rows = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, auto&) {
             o.help = true;
             return "";
         }},
        {"--headless", nullptr, "run without a window on a fixed step of simulated time",
         [](Options& o, auto&) {
             o.headless = true;
             return "";
         }},
        {"--autoplay", nullptr, "headless: play a scripted tour (on a fresh data dir unless --data-dir)",
         [](Options& o, auto&) {
             // Sets headless as well, which the screenshot check at the end of parseOptions relies
             // on.
             o.autoplay = o.headless = true;
             return "";
         }},
        {"--autoplay-miss", "N", "autoplay: the zig-zag bot misses the N-th corner",
         [](Options& o, const std::string& v) {
             int n;
             // These lambdas return std::string on every path because a lambda without a stated
             // return type cannot mix it with a string literal.
             if (!parseNumber(v, n) || n < 1)
                 return std::string("expected a corner number from 1");
             // Turns on autoplay by itself, so --autoplay need not be given too.
             o.autoplayMiss = n;
             o.autoplay = o.headless = true;
             return std::string();
         }},
        {"--script", "FILE", "headless: run a test script (- for standard input)",
         [](Options& o, const std::string& v) {
             o.script = v;
             o.headless = true;
             return "";
         }},
        {"--monkey", "N", "headless: play N seeded random events, checking invariants every frame",
         [](Options& o, const std::string& v) {
             long n;
             if (!parseNumber(v, n) || n < 1)
                 return std::string("expected a number of events from 1");
             o.monkey = n;
             o.headless = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "where saved progress and logs live",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return "";
         }},
        {"--seed", "N", "seed of the random source, to replay a run",
         [](Options& o, const std::string& v) {
             std::uint64_t s;
             if (!parseNumber(v, s))
                 return std::string("expected a whole number");
             o.seed = s;
             return std::string();
         }},
        {"--offline", nullptr, "the network is unreachable",
         [](Options& o, auto&) {
             o.offline = true;
             return "";
         }},
        {"--device-ram", "MB", "the device's memory in MB (below 2048 runs without ads)",
         [](Options& o, const std::string& v) {
             int mb;
             if (!parseNumber(v, mb) || mb < 0)
                 return std::string("expected a whole number of megabytes");
             o.deviceRam = mb;
             return std::string();
         }},
        {"--ads", "on|test|off", "advertising: on, on with test ads, or off",
         [](Options& o, const std::string& v) {
             auto e = choice(v, {"on", "test", "off"});
             // A word outside the list also lands on On here, but the error text returned next
             // stops the parse.
             o.ads = v == "test" ? AdsMode::Test : v == "off" ? AdsMode::Off : AdsMode::On;
             return e;
         }},
        {"--ad-provider", "simulated|adbreak",
         "in the browser: the simulated network, or the page's ad-break API (the default with --ads=on when "
         "the "
         "page defines adBreak)",
         [](Options& o, const std::string& v) {
             auto e = choice(v, {"simulated", "adbreak"});
             o.adProvider = v;
             return e;
         }},
        {"--ad-fill", "RATE|FORMAT=RATE,...", "share of ad loads that find an ad, 0 to 1 (default 1)",
         [](Options& o, const std::string& v) {
             return perAdFormat(v, 0, 1, "a share from 0 to 1", o.adFill);
         }},
        {"--ad-latency", "S|FORMAT=S,...", "seconds an ad load takes (default 0.5)",
         [](Options& o, const std::string& v) {
             return perAdFormat(v, 0, 3600, "seconds from 0 to 3600", o.adLatency);
         }},
        {"--consent", "accept|decline|update-error|form-error", "the consent step's outcome",
         [](Options& o, const std::string& v) {
             auto e = choice(v, {"accept", "decline", "update-error", "form-error"});
             // Falls back to Accept for an unknown word; the error in `e` is what refuses it.
             o.consent = v == "decline"        ? ConsentChoice::Decline
                         : v == "update-error" ? ConsentChoice::UpdateError
                         : v == "form-error"   ? ConsentChoice::FormError
                                               : ConsentChoice::Accept;
             return e;
         }},
        {"--analytics", "ok|fail", "the analytics service works or fails",
         [](Options& o, const std::string& v) {
             o.analyticsFail = v == "fail";
             return choice(v, {"ok", "fail"});
         }},
        {"--frames", "N", "end after N frames",
         [](Options& o, const std::string& v) {
             long n;
             // Zero is accepted here, unlike the event count of --monkey, which starts at 1.
             if (!parseNumber(v, n) || n < 0)
                 return std::string("expected a whole number of frames");
             o.frames = n;
             return std::string();
         }},
        {"--seconds", "S", "end after S seconds of simulated time",
         [](Options& o, const std::string& v) {
             double s;
             // At the shortest step the upper bound comes to 1e9 / 0.001 = 1e12 frames, which a
             // double still holds exactly.
             if (!parseNumber(v, s) || s < 0 || s > kMaxSeconds)
                 return std::string("expected a number of seconds from 0 to 1e9");
             o.seconds = s;
             return std::string();
         }},
        {"--step", "S", "headless frame step in seconds (default 1/60)",
         [](Options& o, const std::string& v) {
             double s;
             if (!parseNumber(v, s) || s < kMinStep || s > kMaxStep)
                 return std::string("expected seconds from 0.001 to 0.1");
             o.step = s;
             return std::string();
         }},
        {"--scene", "NAME|INDEX", "go on from the main menu straight to that scene",
         [](Options& o, const std::string& v) {
             o.scene = v;
             return "";
         }},
        {"--level", "MODE:LEVEL[:VEHICLE]|ID",
         "start a level from the main menu (mode 1-2, level and vehicle 1-5; or an id of parking levels)",
         [](Options& o, const std::string& v) {
             LevelChoice c;
             // Ids beyond the five start with a letter: "street:3", "daily:2027-01-04".
             if (!v.empty() && std::isalpha(static_cast<unsigned char>(v[0]))) {
                 // The id is stored unchecked, as finding it takes the engine; levelProblem
                 // reports one that does not resolve.
                 o.level = LevelChoice{2, core::kLevelFromData, 1, v};
                 return std::string();
             }
             // The parts are filled in order through these pointers, so a vehicle left out keeps
             // the default of LevelChoice.
             int* parts[] = {&c.mode, &c.level, &c.vehicle};
             std::size_t start = 0, n = 0;
             // start moves one past each colon, and past the end of the text after the last part.
             // For "2:3" it goes 0, 2, 4 with n = 2, and 4 is beyond the length 3. For "2:3:" it
             // stops at 4, still within the text, so an empty vehicle is read and refused.
             for (; n < 3 && start <= v.size(); ++n) {
                 std::size_t end = v.find(':', start);
                 if (end == std::string::npos)
                     end = v.size();
                 if (!parseNumber(v.substr(start, end - start), *parts[n]))
                     return std::string("expected MODE:LEVEL or MODE:LEVEL:VEHICLE");
                 start = end + 1;
             }
             // Too few parts leave n below 2; a fourth part or a colon after the third leaves
             // start inside the text, as in "1:2:3:4", where start is 6 and the length 7.
             if (n < 2 || start <= v.size())
                 return std::string("expected MODE:LEVEL or MODE:LEVEL:VEHICLE");
             if (c.mode < 1 || c.mode > 2 || c.level < 1 || c.level > 5 || c.vehicle < 1 || c.vehicle > 5)
                 return std::string("mode is 1 or 2, level and vehicle 1 to 5");
             o.level = c;
             return std::string();
         }},
        {"--level-file", "FILE", "play a level file (in a window it loads again when the file changes)",
         [](Options& o, const std::string& v) {
             // The prefix marks the id as a path, which is how levelProblem tells the two options
             // apart. Both options write the same field, so the later one on the command line
             // wins.
             o.level = LevelChoice{2, core::kLevelFromData, 1, std::string(levels::kFilePrefix) + v};
             return std::string();
         }},
        {"--date", "YYYY-MM-DD", "the day whose daily level is today's (default: today, UTC)",
         [](Options& o, const std::string& v) {
             // Checked here so that later users of the date can parse it again without handling a
             // failure.
             if (!levels::parseDate(v))
                 return std::string("expected a date YYYY-MM-DD");
             o.date = v;
             return std::string();
         }},
        {"--screenshot", "FILE", "window: write a PNG of the window at the end and exit",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return "";
         }},
    };
    return rows;
}

// A word that names an option ("--x" or "--x=..."); "-" (standard input) and "-5" are values.
bool isOption(const std::string& word) {
    // The length test keeps a bare "--" out, so that it can end the options of prefs.
    return word.size() > 2 && word.rfind("--", 0) == 0;
}

// The words after "prefs": its own option --data-dir DIR (before or among the words), and
// after "--" only words. Any other option is an error, never a key or a value.
void parsePrefsWords(const std::vector<std::string>& args, std::size_t first, ParseResult& result) {
    // Collected apart from the result and handed over only at the end, so an error leaves
    // prefsCommand untouched.
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t j = first; j < args.size(); ++j) {
        const std::string& word = args[j];
        if (optionsEnded || !isOption(word)) {
            // Only the first "--" is dropped; a later one is a word like any other. "set -- --x 1"
            // gives the words set, --x and 1.
            if (word == "--" && !optionsEnded)
                optionsEnded = true;
            else
                words.push_back(word);
            continue;
        }
        if (word == "--data-dir") {
            // Refuses a following option as the directory, so a forgotten value does not swallow
            // the next option.
            if (j + 1 >= args.size() || isOption(args[j + 1])) {
                result.error = "--data-dir needs a value: DIR";
                return;
            }
            result.options.dataDir = args[++j];
        } else if (word.rfind("--data-dir=", 0) == 0 && word.size() > 11) {
            // 11 is the length of "--data-dir=". With nothing after the equals sign the test above
            // fails and the word is reported as unknown.
            result.options.dataDir = word.substr(11);
        } else {
            result.error =
                "unknown option '" + word + "' for prefs (put -- before a key or value that starts with --)";
            return;
        }
    }
    result.options.prefsCommand = std::move(words);
}

} // namespace

// Reads from left to right and returns at the first error, with the options before it already
// applied. A row given twice is applied twice, so for a plain value the later one stands.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "prefs") {
            // Options before the word prefs still count, among them --data-dir. Returning here
            // skips the checks on combined options below.
            parsePrefsWords(args, i + 1, result);
            return result;
        }
        if (arg == "levels") {
            result.options.levelsCommand = true;
            if (i + 1 < args.size() && args[i + 1] == "generate") {
                // Takes every remaining word, options included, so anything but exactly three is
                // an error and a --date for the listing cannot follow.
                result.options.generate.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 2, args.end());
                if (result.options.generate.size() != 3)
                    result.error = "levels generate takes WORLD DIFFICULTY(0-11) SEED";
                return result;
            }
            if (i + 1 < args.size() && args[i + 1] == "daily") {
                // The length is tested before the word is read, so a missing count and one that is
                // not a number both end as an empty optional.
                const auto days = i + 2 < args.size() ? engine::parseInt(args[i + 2]) : std::nullopt;
                if (!days || *days < 1 || *days > 3660) {
                    result.error = "levels daily takes DAYS (1-3660)";
                    return result;
                }
                result.options.provenDays = *days;
                // Steps over "daily" and its count; the loop's own increment steps over "levels".
                // Options after them, such as --date, are then read as usual.
                i += 2;
            }
            continue;
        }
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--ad-fill=banner=0.5" gives the value
        // "banner=0.5". The value has to be copied before arg is cut short.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Kept apart from the value because "--help=" has an inline value that is empty, and a
            // switch has to refuse that too.
            inlineValue = true;
        }
        const OptionRow* row = nullptr;
        for (auto& s : table())
            if (arg == s.name)
                row = &s;
        if (!row) {
            // Shows the word as typed, since arg may have lost its value by now.
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        if (row->valueName && !inlineValue) {
            // A separate value may be "-" or "-5" but not look like an option; the inline form has
            // no such limit, so "--script=--x" passes "--x" on.
            if (i + 1 >= args.size() || isOption(args[i + 1])) {
                result.error = std::string(row->name) + " needs a value: " + row->valueName;
                return result;
            }
            // Advances past the value, or the next turn would read it as an option.
            value = args[++i];
        } else if (!row->valueName && inlineValue) {
            result.error = std::string(row->name) + " takes no value";
            return result;
        }
        // The row does its own range checks; any text it returns is put after the option's name
        // and the value.
        if (std::string e = row->apply(result.options, value); !e.empty()) {
            result.error = "bad value '" + value + "' for " + row->name + ": " + e;
            return result;
        }
    }
    // The monkey plays its own events until its count is reached: an option that would end or
    // steer the run as well would be silently ignored.
    const Options& o = result.options;
    // Names are reported in this order, not in that of the command line. --autoplay-miss is caught
    // through the autoplay flag it sets, and --level-file through the level, so the message names
    // --autoplay or --level for them. Headless is not listed, as --monkey sets it itself.
    const std::pair<bool, const char*> notWithMonkey[] = {
        {o.frames.has_value(), "--frames"}, {o.seconds.has_value(), "--seconds"},
        {o.script.has_value(), "--script"}, {o.autoplay, "--autoplay"},
        {o.level.has_value(), "--level"},   {o.scene.has_value(), "--scene"},
    };
    for (auto [given, name] : notWithMonkey)
        if (o.monkey && given) {
            result.error = std::string("--monkey cannot be used with ") + name +
                           ": the monkey plays until its N events are done";
            return result;
        }
    // A headless run has no window to picture; saying nothing would look like a lost file.
    if (result.options.headless && result.options.screenshot)
        result.error = "--screenshot needs a window: it cannot be used with --headless, --autoplay, "
                       "--autoplay-miss, --script or --monkey";
    // The error may have been set just above, so callers have to look at it before they use the
    // options.
    return result;
}

void printHelp(std::ostream& out) {
    out << "Usage: parking [options]\n"
           "       parking prefs [--data-dir DIR] list | get KEY | set [--] KEY VALUE\n"
           "       parking levels [--date YYYY-MM-DD]   (one line per level: id, world, name, lesson)\n\n"
           "Options:\n";
    for (auto& s : table()) {
        std::string left = std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
        // Pads the left part to 52 columns without ever cutting it. The longest row, --consent,
        // takes 50 and leaves two spaces before its help; a longer one would need a wider column.
        out << std::left << std::setw(52) << left << s.help << '\n';
    }
}

} // namespace app
