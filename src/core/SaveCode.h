#pragma once
// The player's progress as a short text to copy and paste back (Settings > SAVE CODE and
// RESTORE): for a browser that may clear the site's storage. Every stored preference goes in,
// with a check sum, so a code mistyped, cut short or made up is refused whole.

#include "platform/engine/prefs/PreferenceStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Every entry of `prefs` as one line of text: "PARK1-<entries>-<check>", base64url inside.
std::string saveCode(const engine::PreferenceStore& prefs);

/// Sets every entry of `code` in `prefs` and returns nullopt, or changes nothing and returns
/// why the code is refused.
std::optional<std::string> restoreSaveCode(engine::PreferenceStore& prefs, std::string_view code);

} // namespace core
