#pragma once
// Types a text out on its label, one character per interval.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

class TextTyper : public engine::Component {
public:
    std::string m_text;
    /// Seconds per character.
    float m_characterInterval = 0.05f;
    std::string m_partialText;
    /// Time not yet spent on characters.
    float m_cumulativeDeltaTime = 0;
    engine::Ref<engine::Text> m_label;

    void awake() override;
    void start() override;
    void update() override;
};
