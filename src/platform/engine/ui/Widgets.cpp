#include "platform/engine/ui/Widgets.h"

#include <algorithm>

namespace engine {

bool Button::press() {
    if (!isActiveAndEnabled() || !interactable)
        return false;
    ++presses_;
    runBindings(engine(), onClick);
    return true;
}

void Slider::setValueWithoutNotify(float value) {
    value_ = std::clamp(value, minValue, maxValue);
}

void Slider::setValue(float value) {
    float old = value_;
    setValueWithoutNotify(value);
    if (value_ != old)
        runBindings(engine(), onValueChanged, CallArg(value_));
}

} // namespace engine
