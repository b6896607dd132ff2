#pragma once
// A synchronous store of text by text key, such as the browser's local storage: what the
// browser preference store keeps its entries in.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class TextStorage {
public:
    virtual ~TextStorage() = default;
    /// False when the storage cannot be used at all (refused, as in some private modes).
    virtual bool available() const = 0;
    /// Every key held now.
    virtual std::vector<std::string> keys() const = 0;
    virtual std::optional<std::string> read(const std::string& key) const = 0;
    /// False when the storage refuses the write (full, or refused outright in private mode).
    virtual bool write(const std::string& key, const std::string& text) = 0;
    virtual void erase(const std::string& key) = 0;
};

/// Moves `item`, which holds `text`, to the first free name of `aside`, `aside`.2, `aside`.3, ...
/// (damaged data is kept, never deleted). The name it now has, or nullopt when the storage
/// refused the copy and `item` stays where it is.
std::optional<std::string> keepAside(TextStorage& storage, const std::string& item, const std::string& text,
                                     const std::string& aside);

} // namespace engine
