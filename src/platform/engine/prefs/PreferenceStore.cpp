/*
 * Builds the typed reads on the virtual get(), and holds the arithmetic that the stores' add()
 * methods share.
 */
#include "platform/engine/prefs/PreferenceStore.h"

#include "platform/engine/Math.h"

namespace engine {

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto v = get(key);
    // The pointer is null for an absent key and for another type alike; nothing is converted, so a
    // stored float 3.0 yields the fallback here.
    auto* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
    return i ? *i : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    auto v = get(key);
    auto* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string fallback) const {
    auto v = get(key);
    if (auto* s = v ? std::get_if<std::string>(&*v) : nullptr)
        return *s;
    return fallback;
}

std::optional<std::int32_t> PreferenceStore::added(std::int32_t current, std::int32_t delta,
                                                   std::int32_t floor) {
    // Capping comes before the floor test: 50 with delta -80 and floor 0 gives -30, hence nullopt.
    // With the lowest int as floor the test cannot fail, which addInt() relies on when it
    // dereferences the result.
    const std::int32_t sum = cappedSum(current, delta);
    if (sum < floor)
        return std::nullopt;
    return sum;
}

} // namespace engine
