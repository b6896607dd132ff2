/*
 * Copies an item to a free name and erases the original only after the write succeeds, so a
 * refusal loses nothing.
 */
#include "platform/engine/prefs/TextStorage.h"

namespace engine {

std::optional<std::string> keepAside(TextStorage& storage, const std::string& item, const std::string& text,
                                     const std::string& aside) {
    std::string name = aside;
    // With `aside` and `aside`.2 taken, the text goes to `aside`.3.
    for (int n = 2; storage.read(name); ++n)
        name = aside + "." + std::to_string(n);
    if (!storage.write(name, text))
        return std::nullopt;
    storage.erase(item);
    return name;
}

} // namespace engine
