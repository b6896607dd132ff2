/*
 * Keeps the hits left in an engine extension, so the labels and the collision code share one
 * count.
 */
#include "gameplay/ClashCounting.h"

#include "levels/Catalogue.h"
#include "platform/engine/Engine.h"

#include <string>

namespace {
struct HitsLeft {
    int clashvalue = 5;
};
} // namespace

// The reference lets callers change the count in place, as CollisionControl2::countHit does.
int& ClashCounting::clashvalue(engine::Engine& engine) {
    return engine.extension<HitsLeft>().clashvalue;
}

void ClashCounting::awake() {
    // A level from data may allow fewer hits than the five.
    const levels::Level* level = levels::current(engine());
    clashvalue(engine()) = level ? level->hits : 5;
    if (auto* text = gameObject().getComponent<engine::Text>())
        clash = text->ref<engine::Text>();
}

void ClashCounting::update() {
    // Written on each update, so a changed count needs no notice to the label.
    if (clash)
        clash->text = std::to_string(clashvalue(engine()));
}
