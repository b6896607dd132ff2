#pragma once
// The hit counter shown during a parking level: hits left before the level fails.

#include "platform/engine/Component.h"

class ClashCounting : public engine::Component {
public:
    /// Hits left; 5 when the class is first used and whenever a label is created.
    static int clashvalue;

    static void resetStatics() { clashvalue = 5; }
};
