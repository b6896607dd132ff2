/*
 * Rereads the stored number on enabling and on every late update; a missing key shows as 0 plus
 * the suffix.
 */
#include "scenes/StoredNumberLabel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Widgets.h"

namespace scenes {

void StoredNumberLabel::show() {
    if (auto* text = gameObject().getComponent<engine::Text>())
        text->text = std::to_string(engine().prefs().getInt(key, 0)) + suffix;
}

} // namespace scenes
