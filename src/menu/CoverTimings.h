#pragma once
// How long the menu's covers stay up on a move between panels, in one place: each move is the
// black cover, then (on the moves that offer an interstitial) the ad cover while the ad
// loads, then the assets panel once it has shown.

namespace menu {

struct CoverTimings {
    double blackCover;  ///< the black screen, before the panels switch under it
    double adCover;     ///< "Loading ad..." (the assets panel without advertising)
    double assetsCover; ///< the assets panel, after the interstitial was offered
};

inline constexpr CoverTimings kCovers{0.55, 1.5, 2.5};

} // namespace menu
