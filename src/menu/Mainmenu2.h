#pragma once
// The main menu's controller. Its class statics are the current selection that carries the
// player's choices from the menu into the gameplay and zig-zag scenes.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Mainmenu2 : public engine::Component {
public:
    /// The live controller, set on creation; not cleared when its scene unloads.
    static engine::Ref<Mainmenu2> Instance;
    /// Mode: 1 driving school, 2 car parking, 3 zig-zag.
    static int modeno;
    /// Level, 1 to 5.
    static int levelNo;
    /// Vehicle, 1 to 5.
    static int carNumber;

    static void resetStatics();
};
