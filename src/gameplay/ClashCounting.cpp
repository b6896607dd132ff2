#include "gameplay/ClashCounting.h"

#include "platform/engine/GameObject.h"

#include <string>

int ClashCounting::clashvalue = 5;

void ClashCounting::awake() {
    clashvalue = 5;
    if (auto* text = gameObject().getComponent<engine::Text>())
        clash = text->ref<engine::Text>();
}

void ClashCounting::update() {
    if (clash)
        clash->text = std::to_string(clashvalue);
}
