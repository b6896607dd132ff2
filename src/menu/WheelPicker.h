#pragma once
// The garage's wheel picker: nine buttons restyle the wheels of the vehicle on show.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Render.h"

#include <vector>

class WheelPicker : public engine::Component {
public:
    /// Set on the first frame.
    static engine::Ref<WheelPicker>& Instance(engine::Engine& engine);

    /// Wheel shapes, at least nine; `WheelMat` holds their materials, index for index.
    std::vector<engine::MeshShape> Wheels;
    std::vector<engine::Material> WheelMat;

    WheelPicker();
    void start() override;

    void WheelChangeOne() { change(1); }
    void WheelChangeTwo() { change(2); }
    void WheelChangeThree() { change(3); }
    void WheelChangeFour() { change(4); }
    void WheelChangeFive() { change(5); }
    void WheelChangeSix() { change(6); }
    void WheelChangeSeven() { change(7); }
    void WheelChangeEight() { change(8); }
    void WheelChangeNine() { change(9); }

private:
    /// Stores the choice and gives each shown wheel shape and material K - 1.
    void change(int k);
};
