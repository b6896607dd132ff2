#include "ads/ConsentManager.h"

#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"

ConsentManager::ConsentManager() {
    operation("FuncStart", [this] { FuncStart(); });
}

void ConsentManager::start() {
    invoke("FuncStart", 0.25);
}

void ConsentManager::FuncStart() {
    consent::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    engine().consent().requestConsentInfoUpdate(request, [self = ref<ConsentManager>()](auto error) {
        if (self)
            self->OnConsentInfoUpdated(std::move(error));
    });
}

void ConsentManager::loadNextScene() {
    engine().scenes().loadSceneAsync(engine().activeScene().buildIndex() + 1);
}

void ConsentManager::OnConsentInfoUpdated(std::optional<consent::FormError> error) {
    if (error) {
        loadNextScene();
        engine().log().error(error->message);
        return;
    }
    engine().consent().loadAndShowConsentFormIfRequired([self = ref<ConsentManager>()](auto formError) {
        if (self)
            self->OnConsentFormDone(std::move(formError));
    });
}

void ConsentManager::OnConsentFormDone(std::optional<consent::FormError> formError) {
    if (formError) {
        engine().log().error(formError->message);
        loadNextScene();
        return;
    }
    if (engine().consent().canRequestAds() && AdsManager::live(engine())) {
        AdsManager::live(engine())->InitializeAdmob();
        return;
    }
    // Ads may not be requested (or no manager): go on without starting the ad SDK, as the
    // error paths do, rather than stay on the boot scene for ever.
    loadNextScene();
}
