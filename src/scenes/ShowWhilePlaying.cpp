/*
 * Compares the child's active state with the animation on every late update and writes only a
 * difference; if either is absent, nothing changes.
 */
#include "scenes/ShowWhilePlaying.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animation.h"

namespace scenes {

void ShowWhilePlaying::lateUpdate() {
    auto* animation = gameObject().getComponent<engine::Animation>();
    if (engine::GameObject* base = gameObject().find("Base"); base && animation)
        if (base->activeSelf() != animation->isPlaying())
            base->setActive(animation->isPlaying());
}

} // namespace scenes
