#include "gameplay/CarSelection.h"

#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"

engine::Ref<CarSelection> CarSelection::Instance;

void CarSelection::awake() {
    Instance = ref<CarSelection>();
    const gameplay::ObjectRef cars[] = {Car1, Car2, Car3, Car4, Car5};
    if (Mainmenu2::carNumber < 1 || Mainmenu2::carNumber > 5)
        return;
    ActivePlayer = cars[Mainmenu2::carNumber - 1];
    gameplay::setActive(ActivePlayer, true);
    if (Mainmenu2::carNumber == 1)
        engine().log().debug("1"); // meaningless on a console: the file and tests only
}
