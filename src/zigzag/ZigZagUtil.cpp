/*
 * The label and sound helpers look their target up again on each call and end quietly when an
 * object, component or name is missing, whereas a refused page address leaves a log line.
 */
#include "zigzag/ZigZagUtil.h"

#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"

namespace zigzag {

void setLabel(engine::GameObject* object, const std::string& text, std::string_view path) {
    // An empty path keeps the object itself; a lookup that finds nothing leaves null here, which
    // the check below catches before the label is fetched.
    if (object && !path.empty())
        object = object->find(path);
    if (!object)
        return;
    if (auto* label = object->getComponent<engine::Text>())
        label->text = text;
}

void playOneShotOnTag(engine::Engine& engine, const std::string& tag, const std::string& clip) {
    if (tag.empty() || clip.empty())
        return;
    if (engine::GameObject* holder = engine.findWithTag(tag))
        if (auto* source = holder->getComponent<engine::AudioSource>())
            source->playOneShot(clip);
}

std::string defaultClip(const engine::Animation& animation) {
    // Calling front() on an empty list is undefined, so an animation with no clips gives an empty
    // name.
    if (!animation.playOnEnable.empty())
        return animation.playOnEnable;
    return animation.clips.empty() ? std::string() : animation.clips.front().name;
}

void openPage(engine::Engine& engine, const std::string& address) {
    if (!engine.device().openUrl(address))
        engine.log().error("Not a web address: " + address);
}

bool connected(engine::Engine& engine) {
    return engine.device().networkReachable();
}

} // namespace zigzag
