#include "platform/backend/web/PageConsentSdk.h"

#include "platform/engine/Engine.h"

#include <emscripten.h>

#include <utility>

namespace consent {

namespace {
// clang-format off
EM_JS(void, listenToConsentPlatform, (), { parkingSdks.tcfListen(); });
// clang-format on
} // namespace

PageConsentSdk::PageConsentSdk(engine::Engine& engine) : engine_(engine) {}

void PageConsentSdk::requestConsentInfoUpdate(const ConsentRequestParameters&, Completion done) {
    pending_ = std::move(done);
    if (answer_ == Answer::Allowed || answer_ == Answer::Refused) {
        complete(std::nullopt); // the listener has the platform's answer, and hears every change
        return;
    }
    engine_.log().info("Consent: asking the page's consent platform");
    if (!std::exchange(listening_, true))
        listenToConsentPlatform();
    // A platform that never answers is the update's error, not a start-up that hangs. One that
    // answered is showing its form: the player takes the time they need.
    engine_.notices().scheduleAfter(kAnswerTimeout, [this] {
        if (!heard_)
            complete(FormError{
                1, "Consent information update failed: the page's consent platform did not answer"});
    });
}

void PageConsentSdk::loadAndShowConsentFormIfRequired(Completion done) {
    engine_.mainThread().post([done = std::move(done)] { done(std::nullopt); });
}

void PageConsentSdk::answered(Answer answer, bool personalised) {
    heard_ = true;
    answer_ = answer;
    if (answer == Answer::Waiting)
        return;
    if (answer == Answer::Failed) {
        complete(FormError{
            1, "Consent information update failed: the page's consent platform answered with an error"});
        return;
    }
    bool was = allowed_;
    allowed_ = answer == Answer::Allowed;
    personalised_ = personalised;
    engine_.log().info(!allowed_      ? "Consent: the page's consent platform does not allow ads"
                       : personalised ? "Consent: the page's consent platform allows personalised ads"
                                      : "Consent: the page's consent platform allows non-personalised ads");
    if (was != allowed_ && onAllowedChanged)
        onAllowedChanged();
    complete(std::nullopt);
}

void PageConsentSdk::complete(std::optional<FormError> error) {
    if (!pending_)
        return;
    Completion done = std::move(pending_);
    pending_ = nullptr;
    engine_.mainThread().post([done = std::move(done), error = std::move(error)] { done(error); });
}

} // namespace consent
