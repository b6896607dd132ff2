#pragma once
// The preference store in the browser: every entry one item of a synchronous text storage (the
// page's local storage), written when set() returns, so a reload, a closed tab or a killed
// browser right after a purchase keeps it.
//
// An item is "parking.pref.<key>" holding "<type> <value>" with type i, f or t (int, float as
// its shortest exact text, text). An item that does not read as one is kept aside under
// "parking.broken.<key>" (never deleted) with one error line, and the key starts at its default.
// Storage that is full or refused keeps every value in memory for the run and says so once.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/prefs/TextStorage.h"

#include <map>

namespace engine {

class BrowserPreferenceStore : public PreferenceStore {
public:
    static constexpr std::string_view itemPrefix = "parking.pref.";
    static constexpr std::string_view brokenPrefix = "parking.broken.";

    /// Reads every entry of `storage`; both must outlive the store.
    BrowserPreferenceStore(TextStorage& storage, Log& log);

    std::optional<PrefValue> get(std::string_view key) const override;
    void set(std::string_view key, const PrefValue& value) override;
    bool remove(std::string_view key) override;
    /// Reads the item afresh before adding, so a write another page made since is counted.
    std::optional<std::int32_t> add(std::string_view key, std::int32_t delta, std::int32_t floor) override;
    std::vector<PrefEntry> entries() const override;
    bool persistent() const override { return persistent_; }
    bool losingWrites() const override { return !persistent_; }

protected:
    /// The storage refused another write of the page: from now on every value stays in memory
    /// (said once, as a refusal of the store's own writes is).
    void keepInMemory();

private:
    void refused();

    TextStorage& storage_;
    Log& log_;
    std::map<std::string, PrefValue, std::less<>> values_;
    bool persistent_ = true;
};

} // namespace engine
