/*
 * Compares each widget's own flag first, so setActive runs only on a change.
 */
#include "scenes/HideWhileActive.h"

namespace scenes {

void HideWhileActive::apply() {
    const bool show = !(watched && watched->activeInHierarchy());
    for (auto& w : widgets)
        if (w && w->activeSelf() != show)
            w->setActive(show);
}

} // namespace scenes
