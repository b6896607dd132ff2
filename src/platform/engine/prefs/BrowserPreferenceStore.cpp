/*
 * Answers reads from a map held in memory and copies each change into the browser's text storage
 * as it is made. The constructor fills the map from the items that carry the store's prefix; add()
 * alone reads its item again later. The persistent_ flag decides whether storage is touched at
 * all: once refused() clears it nothing sets it back, and the store carries on from the map.
 */
#include "platform/engine/prefs/BrowserPreferenceStore.h"

#include "platform/engine/NumberParser.h"

#include <cmath>

namespace engine {

namespace {

// The type letter must match a case in decode(). An int 250 becomes "i 250"; text follows its two
// leading characters unchanged, so spaces in it need no escaping.
std::string encode(const PrefValue& value) {
    if (auto* i = std::get_if<std::int32_t>(&value))
        return "i " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value))
        return "f " + formatFloat(*f);
    return "t " + std::get<std::string>(value);
}

std::optional<PrefValue> decode(const std::string& text) {
    // Two characters are enough: "t " reads back as an empty text.
    if (text.size() < 2 || text[1] != ' ')
        return std::nullopt;
    std::string_view body = std::string_view(text).substr(2);
    switch (text[0]) {
    case 'i':
        if (auto i = parseInt(body))
            return PrefValue(static_cast<std::int32_t>(*i));
        return std::nullopt;
    case 'f':
        if (auto f = parseFloat(body))
            return PrefValue(*f);
        return std::nullopt;
    case 't':
        return PrefValue(std::string(body));
    default:
        return std::nullopt;
    }
}

} // namespace

BrowserPreferenceStore::BrowserPreferenceStore(TextStorage& storage, Log& log)
    : storage_(storage), log_(log) {
    if (!storage_.available()) {
        refused();
        return;
    }
    for (const std::string& item : storage_.keys()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It also passes over the items kept aside, whose prefix differs.
        if (item.rfind(itemPrefix, 0) != 0)
            continue;
        std::string key = item.substr(itemPrefix.size());
        std::optional<std::string> text = storage_.read(item);
        if (!text)
            continue;
        if (auto value = decode(*text)) {
            values_.insert_or_assign(key, *value);
            continue;
        }
        // Whether or not the copy succeeds, the key stays out of values_, so typed reads return
        // their fallback.
        if (auto aside = keepAside(storage_, item, *text, std::string(brokenPrefix) + key)) {
            log_.error("prefs: the stored entry '" + key + "' cannot be read; kept aside as '" + *aside +
                       "', starting it from its default");
        } else {
            log_.error("prefs: the stored entry '" + key + "' cannot be read; starting it from its default");
        }
    }
}

std::optional<PrefValue> BrowserPreferenceStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void BrowserPreferenceStore::set(std::string_view key, const PrefValue& value) {
    // A NaN would be kept as text no later read accepts; the key keeps what it held.
    if (auto* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        log_.error("prefs: '" + std::string(key) + "' cannot hold NaN; kept as it was");
        return;
    }
    // The map is updated before the write, so a refused write still leaves the new value readable
    // for this run.
    values_.insert_or_assign(std::string(key), value);
    if (persistent_ && !storage_.write(std::string(itemPrefix) + std::string(key), encode(value)))
        refused();
}

std::optional<std::int32_t> BrowserPreferenceStore::add(std::string_view key, std::int32_t delta,
                                                        std::int32_t floor) {
    // One synchronous read and write in one task of the page: nothing of the page's runs between.
    if (persistent_) {
        // A readable item replaces the map's value and a missing one drops the key, so the sum
        // starts from 0. With 100 in the map but 70 stored by another page, adding -80 with floor
        // 0 gives -10: nullopt is returned and the map now holds 70.
        std::optional<std::string> text = storage_.read(std::string(itemPrefix) + std::string(key));
        std::optional<PrefValue> stored = text ? decode(*text) : std::nullopt;
        if (stored)
            values_.insert_or_assign(std::string(key), *stored);
        else if (!text)
            values_.erase(std::string(key));
    }
    std::optional<std::int32_t> sum = added(getInt(key), delta, floor);
    // setInt() goes through set(), which updates both the map and the item.
    if (sum)
        setInt(key, *sum);
    return sum;
}

bool BrowserPreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return false;
    values_.erase(it);
    if (persistent_)
        storage_.erase(std::string(itemPrefix) + std::string(key));
    return true;
}

std::vector<PrefEntry> BrowserPreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    for (auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

void BrowserPreferenceStore::keepInMemory() {
    if (persistent_)
        refused();
}

void BrowserPreferenceStore::refused() {
    // Callers test this flag before a later refusal could get here, which keeps the error line to
    // one.
    persistent_ = false;
    log_.error("prefs: the browser's storage is full or refused; progress will not be kept after this visit");
}

} // namespace engine
