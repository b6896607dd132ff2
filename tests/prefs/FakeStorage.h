#pragma once
// The page's local storage as the browser store sees it, in memory, with the browser's refusals
// on demand: what the store tests run the browser store on.

#include "platform/engine/prefs/TextStorage.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// The page's local storage as the store sees it, with the browser's refusals on demand.
struct FakeStorage : engine::TextStorage {
    std::map<std::string, std::string> items;
    bool refused = false;
    std::size_t capacity = 1000;

    bool available() const override { return !refused; }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (auto& [k, v] : items)
            out.push_back(k);
        return out;
    }
    std::optional<std::string> read(const std::string& key) const override {
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    bool write(const std::string& key, const std::string& text) override {
        if (refused || (!items.contains(key) && items.size() >= capacity))
            return false;
        items[key] = text;
        return true;
    }
    void erase(const std::string& key) override { items.erase(key); }
};

} // namespace testing_support
