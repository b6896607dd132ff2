// Any bytes as the store's file: it opens (moving a bad file aside), reads and writes without a
// crash, and a value written is read back.
#include "platform/engine/Log.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where the machine has it: the store syncs every write, which a disk makes slow.
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("parking-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::Log log;
        engine::SqlitePreferenceStore store(file, log);
        for (auto& e : store.entries())
            (void)store.get(e.key);
        store.setInt("Coin", 7);
        if (store.persistent() && store.getInt("Coin") != 7)
            std::abort();
    }
    return 0;
}
