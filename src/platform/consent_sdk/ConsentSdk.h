#pragma once
// What the game needs of a consent SDK: bring the user's advertising consent up to date, show
// the consent form when one is required, and tell whether ads may be requested.

#include <functional>
#include <optional>
#include <string>

namespace consent {

struct ConsentRequestParameters {
    /// Tag for users under the age of consent.
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

/// Completion notices arrive through the engine's main-thread queue.
using Completion = std::function<void(std::optional<FormError>)>;

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& request, Completion done) = 0;
    virtual void loadAndShowConsentFormIfRequired(Completion done) = 0;
    virtual bool canRequestAds() const = 0;
};

} // namespace consent
