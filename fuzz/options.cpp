// Any command line (one argument a line): options or a clear error, never a crash; the prefs
// words behind it are checked too.
#include "app/Options.h"
#include "app/PrefsCommand.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    app::ParseResult parsed = app::parseOptions(args);
    if (parsed.error)
        return 0;
    const app::Options& o = parsed.options;
    // Every number that was taken is one the game can run with.
    if (!std::isfinite(o.step) || o.step <= 0 || (o.seconds && !std::isfinite(*o.seconds)))
        std::abort();
    for (auto& v : o.adFill)
        if (v && !(*v >= 0 && *v <= 1))
            std::abort();
    if (o.prefsCommand)
        (void)app::checkPrefsCommand(*o.prefsCommand);
    return 0;
}
