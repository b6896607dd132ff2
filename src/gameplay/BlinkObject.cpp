#include "gameplay/BlinkObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

namespace {
constexpr double kBeat = 0.25;
constexpr double kLength = 1.5;
} // namespace

BlinkObject::BlinkObject() {
    operation("BlinkToggle", [this] { toggle(); });
}

void BlinkObject::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("item"))
        return;
    engine().log().info("Collide");
    auto* renderer = collision.gameObject->getComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    // A new item takes over: the one blinking so far keeps the material it has now.
    cancelAllInvokes();
    blinkObj = renderer->ref<engine::MeshRenderer>();
    normMat = renderer->material;
    blinkEnds_ = engine().time().time() + kLength;
    toggle();
}

void BlinkObject::toggle() {
    if (blinkObj)
        blinkObj->material = blinkTogle ? normMat : blinkMat;
    blinkTogle = !blinkTogle;
    // The beat that falls on the end of the blink is its last one.
    if (engine().time().time() + kBeat <= blinkEnds_ + 1e-6)
        invoke("BlinkToggle", kBeat);
}
