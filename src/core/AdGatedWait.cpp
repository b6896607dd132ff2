/*
 * Turns an AdGatedWait into a Sequence without starting it: an empty callback adds no step, and
 * neither does a second wait of 0 or less.
 */
#include "core/AdGatedWait.h"

#include "ads/AdsManager.h"

namespace core {

engine::Sequence AdGatedSequence::operator()(AdGatedWait w) const {
    engine::Sequence s;
    if (w.before)
        s.then(std::move(w.before));
    s.wait(w.firstWait);
    s.then([&e = engine_, after = std::move(w.afterInterstitial), placement = w.placement] {
        showInterstitial(e, placement);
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
