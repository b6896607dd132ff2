#pragma once
// The persistent key-value store of saved progress: int, float and text values by text key.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A stored value keeps its type: an int read of a float key returns the default.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

/// Every read names its default, returned when the key is absent or holds another type.
/// Keys are compared exactly. A write is durable once the call returns (or, for stores that
/// batch, at the latest at flush(), which the engine calls at the end of every frame).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<PrefValue> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, const PrefValue& value) = 0;
    virtual bool remove(std::string_view key) = 0;
    /// Adds `delta` to the int at `key` (0 when absent or of another type) in one atomic step
    /// of the store, so copies of the game changing a balance at once each count. The sum stops
    /// at the ends of the int range. When it would fall below `floor` nothing changes and nullopt
    /// is returned (a purchase the balance cannot pay); otherwise the new value.
    virtual std::optional<std::int32_t> add(std::string_view key, std::int32_t delta, std::int32_t floor) = 0;
    /// Every entry, ordered by key.
    virtual std::vector<PrefEntry> entries() const = 0;
    virtual void flush() {}
    /// Whether values outlast the run; false for stores that keep them in memory only.
    virtual bool persistent() const { return false; }
    /// True once a value the game set could not be kept beyond this run (the store could not
    /// be opened or written); the engine then tells the player, once.
    virtual bool losingWrites() const { return false; }
    /// Whether the values were read from the player's saved data (perhaps a read-only copy), not
    /// a stand-in that started empty because the data could not be read.
    virtual bool holdsSavedData() const { return persistent(); }

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    void setInt(std::string_view key, std::int32_t value) { set(key, PrefValue(value)); }
    /// add() with no floor: a prize, which always lands (stopping at the largest int).
    std::int32_t addInt(std::string_view key, std::int32_t delta) {
        return *add(key, delta, std::numeric_limits<std::int32_t>::min());
    }
    void setFloat(std::string_view key, float value) { set(key, PrefValue(value)); }
    void setString(std::string_view key, std::string value) { set(key, PrefValue(std::move(value))); }
    bool hasKey(std::string_view key) const { return get(key).has_value(); }

protected:
    /// What add() makes of `current`: the capped sum, or nullopt when it is below `floor`.
    static std::optional<std::int32_t> added(std::int32_t current, std::int32_t delta, std::int32_t floor);
};

} // namespace engine
