#pragma once
// A glowing mark that breathes, so the eye finds it: the mesh's opacity swings between `low`
// and `high` `rate` times a second, on real time (a frozen game still shows where to go).

#include "platform/engine/Component.h"

namespace aids {

class GlowPulse : public engine::Component {
public:
    float low = 0.25f, high = 0.7f, rate = 1;
    void update() override;
};

} // namespace aids
