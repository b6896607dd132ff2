#pragma once
// Small helpers the zig-zag behaviours share: labels, one-shot sounds on a tagged object and an
// animation's default clip.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <string_view>

namespace engine {
class Animation;
class Engine;
} // namespace engine

namespace zigzag {

/// Sets the text label on `object` (or on its descendant at `path`); missing pieces are skipped.
void setLabel(engine::GameObject* object, const std::string& text, std::string_view path = {});
/// Plays `clip` once on the audio source of the object tagged `tag`; empty names do nothing.
void playOneShotOnTag(engine::Engine& engine, const std::string& tag, const std::string& clip);
/// The clip an animation component plays by default: its play-on-enable clip, else its first.
std::string defaultClip(const engine::Animation& animation);
using engine::setActive;
/// Opens an outside page; an address that is not http(s) is refused with an error-log line.
void openPage(engine::Engine& engine, const std::string& address);
/// True when the device reports a network connection.
bool connected(engine::Engine& engine);

} // namespace zigzag
