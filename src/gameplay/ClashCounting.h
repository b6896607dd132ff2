#pragma once
// The hit counter shown during a parking level: hits left before the level fails.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

class ClashCounting : public engine::Component {
public:
    /// Hits left, per engine; 5 in a new engine and whenever a label is created.
    static int& clashvalue(engine::Engine& engine);

    /// The label's text, taken on creation.
    engine::Ref<engine::Text> clash;

    void awake() override;
    void update() override;
};
