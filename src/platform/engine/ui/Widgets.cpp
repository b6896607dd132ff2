#include "platform/engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Button::press() {
    if (!isActiveAndEnabled() || !interactable)
        return false;
    ++presses_;
    runBindings(engine(), onClick);
    return true;
}

void Slider::setValueWithoutNotify(float value) {
    // NaN has no place on a track (and clamps to itself): the handle stays where it is.
    if (!std::isnan(value))
        value_ = std::clamp(value, minValue, maxValue);
}

void Slider::setValue(float value) {
    float old = value_;
    setValueWithoutNotify(value);
    if (value_ != old)
        runBindings(engine(), onValueChanged, CallArg(value_));
}

} // namespace engine
