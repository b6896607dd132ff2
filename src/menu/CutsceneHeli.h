#pragma once
// The intro cut-scene's end hook: the scene calls EndCutscene() when the intro ends.

#include "platform/engine/Component.h"

class CutsceneHeli : public engine::Component {
public:
    CutsceneHeli();
    /// Ends the intro through the live menu controller, if there is one.
    void EndCutscene();
};
