#pragma once
// Our stand-in for a consent SDK. The player's answer is remembered in a file of the data
// directory, so the form is required on the first launch only.

#include "platform/consent_sdk/ConsentSdk.h"
#include "platform/engine/NoticeWorker.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace consent {

enum class ConsentMode {
    Accept,      ///< a form, when shown, is accepted
    Decline,     ///< a form, when shown, is declined: ads may not be requested
    UpdateError, ///< the consent information update fails
    FormError,   ///< the form fails to load
};

struct ConsentSettings {
    ConsentMode mode = ConsentMode::Accept;
    /// Where the answer is kept; empty keeps it in memory only.
    std::filesystem::path stateFile;
    /// Told once a run when the answer cannot be read from or written to `stateFile`.
    std::function<void(const std::string&)> onFileProblem;
    /// The answer of an earlier run when there is no state file to read it from (tests).
    std::optional<bool> earlierAnswer;
    /// Whether the device can reach the network now; unset: always. Without it the consent
    /// information cannot be brought up to date.
    std::function<bool()> networkReachable;
    double updateLatency = 0.2;
    /// How long the headless player takes to answer the form.
    double formLatency = 0.5;
    /// Shows the form to a person (the window's overlay) and calls back, on the main thread,
    /// with true for accept. Headless there is none: the mode answers.
    std::function<void(std::function<void(bool accepted)>)> presentForm;
};

class SimulatedConsentSdk : public ConsentSdk {
public:
    SimulatedConsentSdk(engine::NoticeWorker& worker, ConsentSettings settings);

    void requestConsentInfoUpdate(const ConsentRequestParameters& request, Completion done) override;
    void loadAndShowConsentFormIfRequired(Completion done) override;
    bool canRequestAds() const override;

    bool formRequired() const { return answer_ == Answer::Unknown; }
    int formsShown() const { return formsShown_; }

private:
    enum class Answer { Unknown, Accepted, Declined };
    void remember(bool accepted);
    void report(const std::string& problem);

    engine::NoticeWorker& worker_;
    ConsentSettings settings_;
    Answer answer_ = Answer::Unknown;
    bool updated_ = false;
    int formsShown_ = 0;
    bool reported_ = false;
};

} // namespace consent
