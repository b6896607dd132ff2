#pragma once
// A pick-up template and its weight in the controller's weighted list.

#include <string>

struct ItemDrop {
    /// Prefab name of the pick-up.
    std::string droppedObject;
    /// Number of entries the template gets in the weighted list.
    int dropChance = 1;
};
