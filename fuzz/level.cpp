// Any text as a level file: either a level that passes the level checks or an error naming the
// file and what is wrong, never both or neither; and any text as a daily level's date.
#include "levels/Daily.h"
#include "levels/LevelFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const levels::ReadResult r = levels::readLevel(text, "fuzz.toml");
    if (r.level.has_value() == r.error.has_value())
        std::abort();
    if (r.error && (r.error->file != "fuzz.toml" || r.error->what.empty()))
        std::abort();
    if (r.level && levels::checkLevel(*r.level))
        std::abort();
    if (auto d = levels::parseDate(text))
        if (levels::dateText(*d) != text)
            std::abort();
    return 0;
}
