#pragma once
// What the simulated SDKs put on top of the game: banners, a full-screen ad and the consent
// form, and the engine's own notices. The SDKs write here; a window draws it and hands the player's answers
// back; headless, nothing draws it and the SDKs answer for the player.

#include "platform/engine/Math.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The seven anchored positions of a banner on the screen.
enum class OverlayAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner on screen: a labelled rectangle of `size` density-independent pixels at `anchor`
/// (a width of -1 spans the screen).
struct BannerOverlay {
    std::string label;
    Vec2 size{320, 50};
    OverlayAnchor anchor = OverlayAnchor::Top;
};

/// A full-screen ad on screen. The countdown runs on the engine's unscaled clock from `shownAt`;
/// the close button is offered at once when `closableEarly` (rewarded: closing early forfeits
/// the reward), otherwise when the countdown ends.
struct FullScreenOverlay {
    std::string label;
    bool rewarded = false;
    double shownAt = 0;
    double countdown = 5;
    bool closableEarly = false;
    /// The player pressed close; `completed` tells whether the countdown had ended.
    std::function<void(bool completed)> onClose;
};

/// The consent form: a question with accept and decline.
struct ConsentOverlay {
    std::string title = "Your privacy";
    std::string message = "We use your data to show you personalised ads. Do you agree?";
    std::function<void(bool accepted)> onAnswer;
};

/// A short message over the game that takes no input, for `duration` unscaled seconds.
struct NoticeOverlay {
    std::string text;
    double shownAt = 0;
    double duration = 6;
};

class ScreenOverlays {
public:
    /// True while a window shows the overlays and a player answers them.
    bool interactive() const { return interactive_; }
    void setInteractive(bool interactive) { interactive_ = interactive; }

    /// Shows (or replaces) the banner of `id`.
    void showBanner(const std::string& id, BannerOverlay banner) { banners_[id] = std::move(banner); }
    void hideBanner(const std::string& id) { banners_.erase(id); }
    const std::map<std::string, BannerOverlay>& banners() const { return banners_; }

    void showFullScreen(FullScreenOverlay ad) { fullScreen_ = std::move(ad); }
    /// Takes the ad off the screen without an answer (the SDK closed it itself).
    void clearFullScreen() { fullScreen_.reset(); }
    const FullScreenOverlay* fullScreen() const { return fullScreen_ ? &*fullScreen_ : nullptr; }
    /// The player closed the ad at unscaled time `now`; runs its onClose once.
    void closeFullScreen(double now);

    void showConsent(ConsentOverlay form) { consent_ = std::move(form); }
    const ConsentOverlay* consent() const { return consent_ ? &*consent_ : nullptr; }
    /// The player answered the form; runs its onAnswer once.
    void answerConsent(bool accepted);

    void showNotice(NoticeOverlay notice) { notice_ = std::move(notice); }
    /// The notice still on screen at unscaled time `now`, or nullptr.
    const NoticeOverlay* notice(double now) const {
        return notice_ && now < notice_->shownAt + notice_->duration ? &*notice_ : nullptr;
    }

private:
    bool interactive_ = false;
    std::optional<NoticeOverlay> notice_;
    std::map<std::string, BannerOverlay> banners_;
    std::optional<FullScreenOverlay> fullScreen_;
    std::optional<ConsentOverlay> consent_;
};

} // namespace engine
