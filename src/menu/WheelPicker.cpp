/*
 * Saves the wheel style picked in the garage, then puts its mesh and material on the wheels now in
 * the scene.
 */
#include "menu/WheelPicker.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"

#include <cstddef>

engine::Ref<WheelPicker>& WheelPicker::Instance(engine::Engine& engine) {
    return engine.instanceOf<WheelPicker>();
}

WheelPicker::WheelPicker() {
    static constexpr const char* kNames[] = {"WheelChangeOne",   "WheelChangeTwo",   "WheelChangeThree",
                                             "WheelChangeFour",  "WheelChangeFive",  "WheelChangeSix",
                                             "WheelChangeSeven", "WheelChangeEight", "WheelChangeNine"};
    // Each button's operation holds its own number by value, so all nine share change() after this
    // loop ends.
    for (int k = 1; k <= 9; ++k)
        operation(kNames[k - 1], [this, k] { change(k); });
}

void WheelPicker::start() {
    Instance(engine()) = ref<WheelPicker>();
}

void WheelPicker::change(int k) {
    engine().prefs().setInt(keys::Wheel, k);
    // Picks count from 1 and the lists from 0: pick 3 takes entry 2.
    auto index = static_cast<std::size_t>(k - 1);
    for (const char* name : {"FL", "FR", "RL", "RR"}) {
        engine::GameObject* wheel = nullptr;
        // The first object with the name wins; later ones are passed over.
        engine().forEachObject(
            [&](engine::GameObject& o) {
                if (!wheel && o.name() == name)
                    wheel = &o;
            },
            false);
        engine::GameObject* rim = wheel ? wheel->child(0) : nullptr;
        auto* renderer = rim ? rim->getComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer)
            continue;
        // A list too short for the pick leaves that part as it was.
        if (index < Wheels.size())
            renderer->shape = Wheels[index];
        if (index < WheelMat.size())
            renderer->material = WheelMat[index];
    }
}
