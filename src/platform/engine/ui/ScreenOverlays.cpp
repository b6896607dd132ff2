/*
 * Hands the player's answer to the overlay's callback; with no overlay showing, a call does
 * nothing.
 */
#include "platform/engine/ui/ScreenOverlays.h"

namespace engine {

void ScreenOverlays::closeFullScreen(double now) {
    if (!fullScreen_)
        return;
    // Cleared before the callback runs, so an ad that onClose shows next is kept.
    FullScreenOverlay ad = std::move(*fullScreen_);
    fullScreen_.reset();
    if (ad.onClose)
        ad.onClose(now - ad.shownAt >= ad.countdown);
}

void ScreenOverlays::answerConsent(bool accepted) {
    if (!consent_)
        return;
    ConsentOverlay form = std::move(*consent_);
    consent_.reset();
    if (form.onAnswer)
        form.onAnswer(accepted);
}

} // namespace engine
