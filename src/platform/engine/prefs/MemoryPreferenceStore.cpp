/*
 * Keeps all entries in a map and touches no file or storage, so writes cannot fail. The map's
 * ordering gives entries() its order by key.
 */
#include "platform/engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::optional<PrefValue> MemoryPreferenceStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::set(std::string_view key, const PrefValue& value) {
    values_.insert_or_assign(std::string(key), value);
}

bool MemoryPreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

std::optional<std::int32_t> MemoryPreferenceStore::add(std::string_view key, std::int32_t delta,
                                                       std::int32_t floor) {
    // An absent key or one of another type counts as 0. When added() returns nullopt, setInt() is
    // skipped and the entry stays untouched, neither created nor converted.
    std::optional<std::int32_t> sum = added(getInt(key), delta, floor);
    if (sum)
        setInt(key, *sum);
    return sum;
}

std::vector<PrefEntry> MemoryPreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    for (auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

} // namespace engine
