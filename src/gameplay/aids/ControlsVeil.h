#pragma once
// While a pause, settings, fail or completion panel is up, the driving controls under it are
// not drawn (their pictures and captions switch off; the controls themselves stay as the run
// left them), so they neither clutter the panel nor sit under the panel's banners.

#include "platform/engine/Component.h"

namespace aids {

class ControlsVeil : public engine::Component {
public:
    void update() override;

private:
    bool hidden_ = false;
};

} // namespace aids
