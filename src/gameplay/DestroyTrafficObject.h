#pragma once
// On a traffic vehicle or pedestrian: its headlights follow the stored weather, and it removes
// itself once it is far from the player and off screen.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Render.h"

class DestroyTrafficObject : public engine::Component {
public:
    DestroyTrafficObject();

    float clearDistance = 150;
    engine::Ref<engine::GameObject> myRoot;
    /// Tells whether it is on screen.
    engine::Ref<engine::MeshRenderer> myBody;
    engine::Ref<engine::GameObject> Headlight;
    /// Which live count of the traffic manager it belongs to.
    bool human = false, vehicle = false;
    /// The last "Weather" read.
    int weatherindex = 0;

    void onEnable() override { UpdateWeather(); }
    void update() override;
    /// Headlights on exactly when the stored weather is 5.
    void UpdateWeather();
};
