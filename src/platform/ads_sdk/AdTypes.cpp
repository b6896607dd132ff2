/*
 * Turns ad formats and banner positions into fixed text names, and format names back into values.
 */
#include "platform/ads_sdk/AdTypes.h"

#include <array>

namespace ads {

namespace {
// Kept in AdFormat's order, because the value is the index: Rewarded is 2, giving "rewarded".
constexpr std::array<std::string_view, kFormatCount> kFormatNames = {"banner", "interstitial", "rewarded",
                                                                     "rewarded-interstitial", "app-open"};
}

std::string_view formatName(AdFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

std::optional<AdFormat> formatFromName(std::string_view name) {
    // The match is exact, so "Banner" with a capital finds nothing.
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name)
            return static_cast<AdFormat>(i);
    return std::nullopt;
}

std::string_view positionName(AdPosition position) {
    static constexpr std::array<std::string_view, 7> names = {
        "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center"};
    return names[static_cast<std::size_t>(position)];
}

} // namespace ads
