/*
 * Registers EndCutscene by name and passes it to SkipCutscene(), which ignores calls once the
 * intro is over.
 */
#include "menu/CutsceneHeli.h"

#include "menu/Mainmenu2.h"

CutsceneHeli::CutsceneHeli() {
    operation("EndCutscene", [this] { EndCutscene(); });
}

void CutsceneHeli::EndCutscene() {
    if (Mainmenu2::Instance(engine()))
        Mainmenu2::Instance(engine())->SkipCutscene();
}
