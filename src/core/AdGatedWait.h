#pragma once
// The ad-gated wait: cover the screen, wait, offer an interstitial, wait briefly, go on. No step
// waits for the interstitial to close; the cover keeps the player from pressing anything while
// it opens.

#include "platform/engine/Sequence.h"

#include <functional>

namespace engine {
class Engine;
}

namespace core {

struct AdGatedWait {
    std::function<void()> before; ///< e.g. show the ad panel
    double firstWait = 1.5;
    std::function<void()> afterInterstitial; ///< e.g. hide the ad panel (may be empty)
    double secondWait = 0.15;
    std::function<void()> finally; ///< e.g. load the next scene
    const char* placement = "";    ///< the interstitial's name, e.g. "level-fail"
};

/// Makes the steps of a wait, ready for Component::startSequence:
///   startSequence(core::adGatedSequence(engine())({.before = ..., .finally = ...}));
/// The interstitial is offered through the live ad manager of `engine`, if any.
class AdGatedSequence {
public:
    explicit AdGatedSequence(engine::Engine& engine) : engine_(engine) {}
    engine::Sequence operator()(AdGatedWait wait) const;

private:
    engine::Engine& engine_;
};

inline AdGatedSequence adGatedSequence(engine::Engine& engine) {
    return AdGatedSequence(engine);
}

} // namespace core
