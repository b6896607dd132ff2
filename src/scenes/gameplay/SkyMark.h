#pragma once
// Scene wiring: a weather button of the settings shows whether its weather is the one on (its
// sky is the scene's), in colour and in words.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

namespace scenes {

class SkyMark : public engine::Component {
public:
    std::string sky, caption;
    engine::Color on, off;

    void update() override {
        const bool shown = engine().renderSettings().skybox == sky;
        if (auto* image = gameObject().getComponent<engine::Image>())
            image->color = shown ? on : off;
        if (engine::GameObject* label = gameObject().find("Caption"))
            if (auto* text = label->getComponent<engine::Text>())
                text->text = shown ? caption + " (on)" : caption;
    }
};

} // namespace scenes
