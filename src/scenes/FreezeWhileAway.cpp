/*
 * On pause it stores the time scale and sets zero; on return it restores the stored one. The
 * frozen_ flag pairs the two, so a repeated pause cannot store the zero.
 */
#include "scenes/FreezeWhileAway.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace scenes {

void FreezeWhileAway::onApplicationPause(bool paused) {
    engine::Time& time = engine().time();
    auto covered = [this] {
        return std::any_of(covers.begin(), covers.end(),
                           [](const auto& cover) { return cover && cover->activeInHierarchy(); });
    };
    if (paused && !frozen_ && !covered()) {
        timeScale_ = time.timeScale();
        time.setTimeScale(0);
        frozen_ = true;
    } else if (!paused && frozen_) {
        time.setTimeScale(timeScale_);
        frozen_ = false;
    }
}

} // namespace scenes
