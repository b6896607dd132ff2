#pragma once
// A label that shows a stored whole number (a balance) with a suffix, kept up to date, so a
// screen can show what a run was paid into without the payer knowing about it.

#include "platform/engine/Component.h"

#include <string>

namespace scenes {

class StoredNumberLabel : public engine::Component {
public:
    std::string key;
    std::string suffix;

    void onEnable() override { show(); }
    void lateUpdate() override { show(); }

private:
    void show();
};

} // namespace scenes
