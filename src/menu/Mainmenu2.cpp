#include "menu/Mainmenu2.h"

engine::Ref<Mainmenu2> Mainmenu2::Instance;
int Mainmenu2::modeno = 0;
int Mainmenu2::levelNo = 0;
int Mainmenu2::carNumber = 0;

void Mainmenu2::resetStatics() {
    Instance.reset();
    modeno = 0;
    levelNo = 0;
    carNumber = 0;
}
