/*
 * Turns the chosen vehicle number into the one active vehicle object, which other gameplay code
 * then looks up through activePlayer.
 */
#include "gameplay/CarSelection.h"

#include "core/CurrentSelection.h"
#include "platform/engine/Engine.h"

engine::Ref<CarSelection>& CarSelection::Instance(engine::Engine& engine) {
    return engine.instanceOf<CarSelection>();
}

void CarSelection::awake() {
    Instance(engine()) = ref<CarSelection>();
    const gameplay::ObjectRef cars[] = {Car1, Car2, Car3, Car4, Car5};
    if (core::selection(engine()).carNumber < 1 || core::selection(engine()).carNumber > 5)
        return;
    // Numbers start at 1, so choice 3 takes cars[2]; outside 1 to 5 nothing is activated.
    ActivePlayer = cars[core::selection(engine()).carNumber - 1];
    gameplay::setActive(ActivePlayer, true);
    if (core::selection(engine()).carNumber == 1)
        engine().log().debug("1"); // meaningless on a console: the file and tests only
}
