/*
 * Writes an info line, taking the name from the active scene.
 */
#include "scenes/ScenePlaceholder.h"

#include "platform/engine/Engine.h"

namespace scenes {

void ScenePlaceholder::start() {
    engine().log().info("Scene " + engine().activeScene().name());
}

} // namespace scenes
