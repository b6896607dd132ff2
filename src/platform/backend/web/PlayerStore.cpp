#include "platform/engine/prefs/PlayerStore.h"

#include "platform/engine/prefs/BrowserPlayerStore.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

// Local storage throws when it is refused (some private modes) or full; each call says so by
// its result instead. Texts cross as UTF-8 strings the caller frees. Once another tab has taken
// the game over (page.js), this tab's values are stale: it writes nothing more.
// clang-format off
EM_JS(int, storageAvailable, (), {
    try {
        const probe = "parking.probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, storageKeys, (), {
    try {
        const keys = [];
        for (let i = 0; i < localStorage.length; ++i)
            keys.push(localStorage.key(i));
        return allocateUTF8(keys.join("\n"));
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, storageRead, (const char* key), {
    try {
        const text = localStorage.getItem(UTF8ToString(key));
        // An absent key gives a null pointer and so nullopt, while a stored empty text is still
        // allocated and comes back as an empty string.
        return text === null ? 0 : allocateUTF8(text);
    } catch (e) {
        return 0;
    }
});

EM_JS(int, storageWrite, (const char* key, const char* text), {
    if (Module.playedElsewhere)
        return 1;
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, storageErase, (const char* key), {
    if (Module.playedElsewhere)
        return;
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

std::optional<std::string> taken(char* text) {
    if (!text)
        return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

class LocalStorage : public TextStorage {
public:
    bool available() const override { return storageAvailable() != 0; }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        std::string all = taken(storageKeys()).value_or("");
        // "a\nb" gives "a" from 0 to 1, then "b" from 2 to the end at 3; start becomes 4 and the
        // loop stops. An empty text gives no keys.
        for (std::size_t start = 0; start < all.size();) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos)
                end = all.size();
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    std::optional<std::string> read(const std::string& key) const override {
        return taken(storageRead(key.c_str()));
    }
    bool write(const std::string& key, const std::string& text) override {
        return storageWrite(key.c_str(), text.c_str()) != 0;
    }
    void erase(const std::string& key) override { storageErase(key.c_str()); }
};

/// The store with the storage it reads and writes.
class PageStore : public BrowserPlayerStore {
public:
    // The base is built before storage_, so *storage is read while the parameter still owns the
    // object. The move then passes on only the pointer, and the base's reference stays good.
    PageStore(std::unique_ptr<LocalStorage> storage, const std::filesystem::path& dataDir, Log& log)
        : BrowserPlayerStore(*storage, dataDir, log), storage_(std::move(storage)) {}

private:
    std::unique_ptr<LocalStorage> storage_;
};

} // namespace

std::unique_ptr<PreferenceStore> openPlayerStore(const std::filesystem::path& dataDir, Log& log) {
    return std::make_unique<PageStore>(std::make_unique<LocalStorage>(), dataDir, log);
}

} // namespace engine
