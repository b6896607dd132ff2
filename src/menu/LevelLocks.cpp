/*
 * Decides for two level panels which buttons can be pressed when the panel is enabled. Each
 * handler checks its own mode number, turns a stored value into a count and opens that many
 * entries from the front of two parallel lists. Opening hides the picture and enables the button;
 * nothing here locks an entry again.
 */
#include "menu/LevelLockImages.h"
#include "menu/LevelLockTwoMode.h"

#include "core/PrefKeys.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

namespace {

void makePressable(const engine::Ref<engine::GameObject>& object) {
    if (object)
        if (auto* button = object->getComponent<engine::Button>())
            button->interactable = true;
}

void hide(const engine::Ref<engine::GameObject>& object) {
    if (object)
        object->setActive(false);
}

// Entries 0 up to and including a - 2 that exist in both lists.
std::size_t openCount(int a, std::size_t listSize) {
    // Without this test a value of 0 would give -1, which turns into a huge size_t in the cast
    // below.
    if (a < 2)
        return 0;
    return std::min(static_cast<std::size_t>(a - 1), listSize);
}

} // namespace

engine::Ref<LevelLockImages> LevelLockImages::Instance;

void LevelLockImages::onEnable() {
    Instance = ref<LevelLockImages>();
    a = engine().prefs().getInt(keys::levels, 0);
    engine().log().info("No: " + std::to_string(a));
    if (Mainmenu2::modeno != 1)
        return;
    unlock(a);
    int completions = engine().prefs().getInt(keys::count1, 0);
    // Tested for a positive value before the cast, for the same reason as in openCount().
    std::size_t n = completions > 0 ? std::min(static_cast<std::size_t>(completions),
                                               std::min(levels.size(), Levelbtns.size()))
                                    : 0;
    // May repeat entries unlock() has opened; opening one twice changes nothing, so the larger
    // count wins.
    for (std::size_t i = 0; i < n; ++i)
        open(i);
}

void LevelLockImages::unlock(int value) {
    std::size_t n = openCount(value, std::min(levels.size(), Levelbtns.size()));
    for (std::size_t i = 0; i < n; ++i)
        open(i);
}

void LevelLockImages::open(std::size_t index) {
    hide(levels[index]);
    makePressable(Levelbtns[index]);
}

void LevelLockTwoMode::onEnable() {
    if (Mainmenu2::modeno != 2)
        return;
    a = engine().prefs().getInt(keys::levelsTwo, 0);
    unlock(a);
}

void LevelLockTwoMode::unlock(int value) {
    // A value of 4 opens entries 0, 1 and 2 when both lists have at least three.
    std::size_t n = openCount(value, std::min(LockImage.size(), LevelBtns.size()));
    for (std::size_t i = 0; i < n; ++i) {
        makePressable(LevelBtns[i]);
        hide(LockImage[i]);
    }
}
