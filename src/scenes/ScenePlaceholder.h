#pragma once
// Stands in for a scene that is not built yet: logs the scene's name when it starts.

#include "platform/engine/Component.h"

namespace scenes {

class ScenePlaceholder : public engine::Component {
public:
    void start() override;
};

} // namespace scenes
