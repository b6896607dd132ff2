/*
 * Plays the part of a consent service from settings alone, with replies delayed through the
 * engine's worker. The constructor recovers an earlier answer; later a person or the configured
 * mode gives a new one, which is kept in memory and, when a path is set, on disk. Some scheduled
 * callbacks hold this object's address, so it must outlive the notices still waiting in the
 * worker.
 */
#include "platform/consent_sdk/SimulatedConsentSdk.h"

#include "platform/engine/PrivateFiles.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace consent {

SimulatedConsentSdk::SimulatedConsentSdk(engine::NoticeWorker& worker, ConsentSettings settings)
    : worker_(worker), settings_(std::move(settings)) {
    // This stands only while the state file is unset, missing, unreadable or blank; any word found
    // in the file replaces it, even with Unknown.
    if (settings_.earlierAnswer)
        answer_ = *settings_.earlierAnswer ? Answer::Accepted : Answer::Declined;
    if (settings_.stateFile.empty())
        return;
    engine::removeStaleTemporaries(settings_.stateFile);
    int error = 0;
    auto text = engine::readSmallFile(settings_.stateFile, error);
    if (!text) {
        // Nothing there is a first launch; anything else unreadable asks again, and says why.
        if (error != ENOENT)
            report(engine::fileProblem("cannot read the consent answer", settings_.stateFile, error) +
                   "; asking again");
        return;
    }
    std::istringstream in(*text);
    std::string word;
    // Only the first word counts, so "accepted\n" reads as Accepted; a blank file leaves answer_
    // as it was.
    if (in >> word)
        answer_ = word == "accepted"   ? Answer::Accepted
                  : word == "declined" ? Answer::Declined
                                       : Answer::Unknown;
    if (!word.empty() && answer_ == Answer::Unknown) {
        // Kept aside, not overwritten by the next answer: damaged data is never deleted.
        std::error_code failed;
        const auto aside = engine::brokenName(settings_.stateFile);
        std::filesystem::rename(settings_.stateFile, aside, failed);
        report("the consent answer in " + settings_.stateFile.string() + " is not one we wrote" +
               (failed ? std::string() : "; kept as " + aside.string()) + "; asking again");
    }
}

void SimulatedConsentSdk::report(const std::string& problem) {
    // One line per run: a file that cannot be read usually cannot be replaced either.
    if (reported_ || !settings_.onFileProblem)
        return;
    reported_ = true;
    settings_.onFileProblem(problem);
}

void SimulatedConsentSdk::remember(bool accepted) {
    // Set before the write, so a failed write still leaves the answer in force for this run.
    answer_ = accepted ? Answer::Accepted : Answer::Declined;
    if (settings_.stateFile.empty())
        return;
    // Replaced whole: a crash never leaves half an answer, and a link's target is never written.
    std::string why = engine::replacePrivateFile(settings_.stateFile, accepted ? "accepted\n" : "declined\n");
    if (!why.empty())
        report("cannot keep the consent answer in " + settings_.stateFile.string() + ": " + why +
               "; it holds for this run only");
}

void SimulatedConsentSdk::requestConsentInfoUpdate(const ConsentRequestParameters&, Completion done) {
    // Decided when the request is made: a network that comes back during updateLatency does not
    // change the result.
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
    // Tested before formRequired, so this mode reports error 2 even when an answer is already
    // known.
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
            // Stored before done runs, so the completion already sees the new answer in
            // canRequestAds.
            remember(accepted);
            done(std::nullopt);
        });
        return;
    }
    // Every mode but Accept declines here, including UpdateError when the form is requested after
    // the failed update.
    bool accept = settings_.mode == ConsentMode::Accept;
    worker_.scheduleAfter(settings_.formLatency, [this, accept, done = std::move(done)] {
        remember(accept);
        done(std::nullopt);
    });
}

bool SimulatedConsentSdk::canRequestAds() const {
    // Unknown counts as no, so ads wait until an answer exists.
    return answer_ == Answer::Accepted;
}

} // namespace consent
