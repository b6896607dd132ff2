/*
 * Runs one delayed scene change as a sequence started in awake.
 */
#include "core/Splash.h"

#include "platform/engine/Engine.h"

void Splash::awake() {
    startSequence(engine::Sequence().wait(1).then([this] { engine().scenes().loadScene("MainMenu"); }));
}
