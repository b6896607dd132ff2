#pragma once
// Consent from the page's consent platform (IAB TCF v2.2, __tcfapi): its own form asks the
// player, and the game acts on the TC data once it is loaded or answered. Ads may be requested
// where GDPR does not apply or purpose 1 has consent; they are personalised only with purposes
// 1, 3 and 4. A later answer (the player reopens the platform's form) holds at once.

#include "platform/consent_sdk/ConsentSdk.h"

#include <functional>

namespace engine {
class Engine;
}

namespace consent {

class PageConsentSdk : public ConsentSdk {
public:
    /// The platform's answer, as the page reads its TC data.
    enum class Answer { Waiting, Allowed, Refused, Failed };

    /// Seconds the update waits for a first answer of any kind before it fails.
    static constexpr double kAnswerTimeout = 4;

    explicit PageConsentSdk(engine::Engine& engine);

    void requestConsentInfoUpdate(const ConsentRequestParameters& request, Completion done) override;
    /// The platform's own form has done its work by the time the update completes.
    void loadAndShowConsentFormIfRequired(Completion done) override;
    bool canRequestAds() const override { return allowed_; }
    bool personalised() const { return allowed_ && personalised_; }

    /// From the page: the platform called the game's listener.
    void answered(Answer answer, bool personalised);
    /// Told, at once, whenever ads become or stop being allowed.
    std::function<void()> onAllowedChanged;

private:
    void complete(std::optional<FormError> error);

    engine::Engine& engine_;
    Completion pending_;
    bool listening_ = false;
    bool heard_ = false;
    Answer answer_ = Answer::Waiting;
    bool allowed_ = false;
    bool personalised_ = false;
};

} // namespace consent
