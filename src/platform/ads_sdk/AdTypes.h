#pragma once
// The plain values the ad network and the game exchange: formats, positions, sizes, requests,
// errors and rewards.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

/// The ad formats, each with its own fill rate and latency in the simulated network.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kFormatCount = 5;

/// "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open".
std::string_view formatName(AdFormat format);
/// The format of a name given by formatName(), or none.
std::optional<AdFormat> formatFromName(std::string_view name);

/// The seven anchored banner positions.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center".
std::string_view positionName(AdPosition position);

enum class Orientation { Portrait, Landscape };

/// A banner size in density-independent pixels.
struct AdSize {
    enum class Kind { Fixed, Smart, AnchoredAdaptive };
    /// The width that asks for the full width of the screen.
    static constexpr int FullWidth = -1;

    int width = 0;
    int height = 0;
    Kind kind = Kind::Fixed;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

/// The standard banner, 320 by 50.
inline constexpr AdSize kBannerSize{320, 50};
/// The medium rectangle, 300 by 250.
inline constexpr AdSize kMediumRectangleSize{300, 250};
/// The smart banner: full width, its height chosen by the screen's height when it is made.
inline constexpr AdSize kSmartBannerSize{AdSize::FullWidth, 0, AdSize::Kind::Smart};

/// What an ad is requested with.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// What a rewarded view earned; the game does not read it.
struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {};

} // namespace ads
