/*
 * Banks frame time and spends it on characters, so the typing speed does not depend on the frame
 * rate.
 */
#include "gameplay/TextTyper.h"

#include "platform/engine/Engine.h"

void TextTyper::awake() {
    if (auto* label = gameObject().getComponent<engine::Text>())
        m_label = label->ref<engine::Text>();
}

void TextTyper::start() {
    m_partialText.clear();
    m_cumulativeDeltaTime = 0;
}

void TextTyper::update() {
    m_cumulativeDeltaTime += static_cast<float>(engine().time().deltaTime());
    // A non-positive interval types the whole text at once rather than looping for ever.
    while ((m_characterInterval <= 0 || m_cumulativeDeltaTime >= m_characterInterval) &&
           m_partialText.size() < m_text.size()) {
        // The length typed so far is also the index of the next character.
        m_partialText += m_text[m_partialText.size()];
        // The remainder carries over: 0.12 s at 0.05 types two characters and leaves 0.02.
        m_cumulativeDeltaTime -= m_characterInterval;
    }
    if (m_label)
        m_label->text = m_partialText;
}
