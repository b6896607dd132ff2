/*
 * When mode 2 is selected, reads the stored progress and opens that many entries from the front;
 * in other modes the panel and a stay as they were.
 */
#include "menu/LevelLockTwoMode.h"

#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "menu/LevelUnlock.h"
#include "platform/engine/Engine.h"

void LevelLockTwoMode::onEnable() {
    if (core::selection(engine()).modeno != 2)
        return;
    a = engine().prefs().getInt(keys::levelsTwo, 0);
    unlock(a);
}

void LevelLockTwoMode::unlock(int value) {
    // A stored 3 opens entries 0 and 1; the shorter list sets the limit.
    std::size_t n = level_unlock::openCount(value, std::min(LockImage.size(), LevelBtns.size()));
    for (std::size_t i = 0; i < n; ++i) {
        level_unlock::makePressable(LevelBtns[i]);
        level_unlock::hide(LockImage[i]);
    }
}
