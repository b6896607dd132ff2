/*
 * Reacts to a hit by an object tagged "Vehicle" by queuing a timed series of material swaps on the
 * renderer found at creation. The last step restores the stored material and hides the first child
 * object.
 */
#include "gameplay/MaterialChange.h"

#include "gameplay/GamePlay2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

#include <array>

engine::Ref<MaterialChange>& MaterialChange::Instance(engine::Engine& engine) {
    return engine.instanceOf<MaterialChange>();
}

namespace {
// The 16 beats of the blink, 0.4 s apart; beats 7 and 8 are both red.
constexpr std::array<bool, 16> kRedBeats = {true,  false, true,  false, true,  false, true,  true,
                                            false, true,  false, true,  false, true,  false, true};
constexpr double kBeat = 0.4;
} // namespace

void MaterialChange::awake() {
    Instance(engine()) = ref<MaterialChange>();
    if (auto* r = gameObject().getComponent<engine::MeshRenderer>()) {
        rend = r->ref<engine::MeshRenderer>();
        // Stored at creation, not on impact, so a hit during a blink cannot save red as the normal
        // material.
        normMat = r->material;
    }
}

void MaterialChange::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Vehicle"))
        return;
    // Plain red serves when no gameplay controller is available.
    engine::Material red;
    red.color = engine::Color::red();
    if (GamePlay2::Instance(engine()))
        red = GamePlay2::Instance(engine())->RedBlink;
    engine::Sequence blink;
    for (std::size_t i = 0; i < kRedBeats.size(); ++i) {
        // The first beat has no wait, so red shows at once. Beat 16 starts at 15 × 0.4 = 6 s, and
        // the restore follows at 6.4 s.
        if (i > 0)
            blink.wait(kBeat);
        blink.then([this, red, on = kRedBeats[i]] {
            if (rend)
                rend->material = on ? red : normMat;
        });
    }
    blink.wait(kBeat).then([this] {
        if (rend)
            rend->material = normMat;
        if (engine::GameObject* highlight = gameObject().child(0))
            highlight->setActive(false);
    });
    startSequence(std::move(blink));
    engine().log().info("CheckColor");
}
