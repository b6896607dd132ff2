// Any text as the VALUE of `prefs set`, and as a number: refused or typed, and a number read
// back from its own text is the same number.
#include "app/PrefsCommand.h"
#include "platform/engine/NumberParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)app::checkPrefsCommand({"set", "key", text});
    if (auto f = engine::parseFloat(text)) {
        if (!std::isfinite(*f) || engine::parseFloat(engine::formatFloat(*f)) != *f)
            std::abort();
    }
    if (auto d = engine::parseDouble(text)) {
        if (!std::isfinite(*d) || engine::parseDouble(engine::formatDouble(*d)) != *d)
            std::abort();
    }
    (void)engine::parseInt(text);
    return 0;
}
