#include "scenes/ScenePlaceholder.h"
#include "scenes/Scenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scenes {

void buildMainMenuScene(engine::Scene& scene) {
    scene.createObject("Placeholder").addComponent<ScenePlaceholder>();
}

} // namespace scenes
