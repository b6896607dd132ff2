// Any bytes as a test script: a clear error or commands, never a crash.
#include "app/Script.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::ScriptParse parsed = app::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    // A script is either well formed or refused as a whole.
    if (parsed.error && !parsed.commands.empty())
        std::abort();
    return 0;
}
