#pragma once
// The first step of start-up: brings the advertising consent up to date, lets the consent SDK
// show its form when one is required, and only then lets the ad machinery start.

#include "platform/consent_sdk/ConsentSdk.h"
#include "platform/engine/Component.h"

#include <optional>

class ConsentManager : public engine::Component {
public:
    ConsentManager();

    void start() override;
    void FuncStart();
    void OnConsentInfoUpdated(std::optional<consent::FormError> error);

private:
    void OnConsentFormDone(std::optional<consent::FormError> formError);
    void loadNextScene();
};
