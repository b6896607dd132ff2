#pragma once
// UI widgets on a canvas: placement, panels and images, text labels, buttons and sliders.
// They are plain components; the window backend draws them and routes pointer presses.

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace engine {

/// The root of a UI tree. Layout is in reference pixels scaled to the window.
class Canvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;
};

/// Placement of a widget inside its parent widget (or the canvas): anchors are fractions of
/// the parent (0,0 bottom left, 1,1 top right); with both anchors equal, `size` is the widget's
/// size and `offset` moves its centre from the anchor; with anchors apart the widget stretches
/// between them, inset by `size` (negative grows it).
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
    /// Moved, with what it holds, the shortest way that keeps it on screen and clear of every
    /// banner showing (a dialog, a readout); left where it is when no such way exists.
    bool clearOfBanners = false;
};

/// A filled rectangle (a panel) or a picture: `sprite` names the picture, `color` tints it.
class Image : public Component {
public:
    std::string sprite;
    Color color = Color::white();
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 28;
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
};

/// A button. A press reaches its bindings only while the button is active in the hierarchy,
/// enabled and interactable ("pressable").
class Button : public Component {
public:
    bool interactable = true;
    /// Acts the moment the finger goes down instead of when it lifts over the button: for a tap
    /// area where the timing of the tap is the game (a turn at a corner).
    bool pressOnDown = false;
    std::vector<Binding> onClick;
    /// Presses the button as a player would; returns whether the press was taken.
    bool press();
    /// Pressed this many times (the window shows a pressed look briefly).
    int presses() const { return presses_; }

private:
    int presses_ = 0;
};

/// A slider from minValue to maxValue; moving it calls the bindings with the new value.
class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped) and, when it changed, calls the bindings.
    void setValue(float value);
    /// Sets the value without calling the bindings (scene data).
    void setValueWithoutNotify(float value);

private:
    float value_ = 0;
};

} // namespace engine
