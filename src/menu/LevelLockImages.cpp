/*
 * Opens level buttons on enable by two counts, one from the stored levels value and one from the
 * completions. Both start at entry 0, so the larger count decides. Entries are only opened here,
 * never locked again.
 */
#include "menu/LevelLockImages.h"

#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "menu/LevelUnlock.h"
#include "platform/engine/Engine.h"

#include <string>

engine::Ref<LevelLockImages>& LevelLockImages::Instance(engine::Engine& engine) {
    return engine.instanceOf<LevelLockImages>();
}

void LevelLockImages::onEnable() {
    // The instance, a and the log line are updated before the mode check, so they are current in
    // other modes too.
    Instance(engine()) = ref<LevelLockImages>();
    a = engine().prefs().getInt(keys::levels, 0);
    engine().log().info("No: " + std::to_string(a));
    if (core::selection(engine()).modeno != 1)
        return;
    unlock(a);
    // Each completion opens one more level, replays included.
    std::size_t completions = level_unlock::firstEntries(engine().prefs().getInt(keys::count1, 0),
                                                         std::min(levels.size(), Levelbtns.size()));
    // With levels at 3 and count1 at 4, unlock() opens entries 0 and 1 and this loop 0 to 3, if
    // the lists are that long.
    for (std::size_t i = 0; i < completions; ++i)
        open(i);
}

void LevelLockImages::unlock(int value) {
    std::size_t n = level_unlock::openCount(value, std::min(levels.size(), Levelbtns.size()));
    for (std::size_t i = 0; i < n; ++i)
        open(i);
}

void LevelLockImages::open(std::size_t index) {
    level_unlock::hide(levels[index]);
    level_unlock::makePressable(Levelbtns[index]);
}
