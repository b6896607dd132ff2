#include "gameplay/CarSelection.h"

#include "core/CurrentSelection.h"
#include "platform/engine/Engine.h"

engine::Ref<CarSelection>& CarSelection::Instance(engine::Engine& engine) {
    return engine.instanceOf<CarSelection>();
}

std::vector<engine::GameObject*> CarSelection::vehicles() const {
    std::vector<engine::GameObject*> out;
    for (const gameplay::ObjectRef& car : {Car1, Car2, Car3, Car4, Car5, LevelVehicle})
        if (car)
            out.push_back(car.get());
    return out;
}

void CarSelection::awake() {
    Instance(engine()) = ref<CarSelection>();
    // The level's vehicle is lent for the run; the garage's choice stays as it is.
    if (LevelVehicle) {
        ActivePlayer = LevelVehicle;
        gameplay::setActive(ActivePlayer, true);
        return;
    }
    const gameplay::ObjectRef cars[] = {Car1, Car2, Car3, Car4, Car5};
    if (core::selection(engine()).carNumber < 1 || core::selection(engine()).carNumber > 5)
        return;
    ActivePlayer = cars[core::selection(engine()).carNumber - 1];
    gameplay::setActive(ActivePlayer, true);
    if (core::selection(engine()).carNumber == 1)
        engine().log().debug("1"); // meaningless on a console: the file and tests only
}
