#include "platform/consent_sdk/SimulatedConsentSdk.h"

#include <fstream>

namespace consent {

SimulatedConsentSdk::SimulatedConsentSdk(engine::NoticeWorker& worker, ConsentSettings settings)
    : worker_(worker), settings_(std::move(settings)) {
    if (settings_.earlierAnswer)
        answer_ = *settings_.earlierAnswer ? Answer::Accepted : Answer::Declined;
    if (settings_.stateFile.empty())
        return;
    std::ifstream in(settings_.stateFile);
    std::string word;
    if (in >> word)
        answer_ = word == "accepted"   ? Answer::Accepted
                  : word == "declined" ? Answer::Declined
                                       : Answer::Unknown;
}

void SimulatedConsentSdk::remember(bool accepted) {
    answer_ = accepted ? Answer::Accepted : Answer::Declined;
    if (settings_.stateFile.empty())
        return;
    std::ofstream out(settings_.stateFile, std::ios::trunc);
    out << (accepted ? "accepted" : "declined") << '\n';
}

void SimulatedConsentSdk::requestConsentInfoUpdate(const ConsentRequestParameters&, Completion done) {
    bool fail = settings_.mode == ConsentMode::UpdateError ||
                (settings_.networkReachable && !settings_.networkReachable());
    worker_.scheduleAfter(settings_.updateLatency, [this, fail, done = std::move(done)] {
        if (fail) {
            done(FormError{1, "Consent information update failed: the consent service could not be reached"});
            return;
        }
        updated_ = true;
        done(std::nullopt);
    });
}

void SimulatedConsentSdk::loadAndShowConsentFormIfRequired(Completion done) {
    if (settings_.mode == ConsentMode::FormError) {
        worker_.scheduleAfter(0, [done = std::move(done)] {
            done(FormError{2, "Consent form could not be loaded"});
        });
        return;
    }
    if (!formRequired()) {
        worker_.scheduleAfter(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    ++formsShown_;
    if (settings_.presentForm) {
        settings_.presentForm([this, done = std::move(done)](bool accepted) {
            remember(accepted);
            done(std::nullopt);
        });
        return;
    }
    bool accept = settings_.mode == ConsentMode::Accept;
    worker_.scheduleAfter(settings_.formLatency, [this, accept, done = std::move(done)] {
        remember(accept);
        done(std::nullopt);
    });
}

bool SimulatedConsentSdk::canRequestAds() const {
    return answer_ == Answer::Accepted;
}

} // namespace consent
