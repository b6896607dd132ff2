#pragma once
// The splash: waits a second from its creation, then loads the main menu by name.

#include "platform/engine/Component.h"

class Splash : public engine::Component {
public:
    void awake() override;
};

/// A marker of the splash screen's object; it has no behaviour.
class Splashgame : public engine::Component {};
