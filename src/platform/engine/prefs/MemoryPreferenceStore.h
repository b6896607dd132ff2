#pragma once
// A preference store that lives only as long as the process: for tests.

#include "platform/engine/prefs/PreferenceStore.h"

#include <map>

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<PrefValue> get(std::string_view key) const override;
    void set(std::string_view key, const PrefValue& value) override;
    bool remove(std::string_view key) override;
    std::optional<std::int32_t> add(std::string_view key, std::int32_t delta, std::int32_t floor) override;
    std::vector<PrefEntry> entries() const override;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace engine
