#include "core/AdGatedWait.h"

#include "ads/AdsManager.h"

namespace core {

engine::Sequence adGatedSequence(AdGatedWait w) {
    engine::Sequence s;
    if (w.before)
        s.then(std::move(w.before));
    s.wait(w.firstWait);
    s.then([after = std::move(w.afterInterstitial)] {
        if (AdsManager::instance)
            AdsManager::instance->showAdmobInterstitial();
        if (after)
            after();
    });
    if (w.secondWait > 0)
        s.wait(w.secondWait);
    if (w.finally)
        s.then(std::move(w.finally));
    return s;
}

} // namespace core
