#pragma once
// Exhaust as small puffs: a few spheres, children of this object, leave the pipe one after the
// other, rise, drift back, grow and fade, then start again; only while the object is active.

#include "platform/engine/Component.h"

namespace looks {

class ExhaustPuffs : public engine::Component {
public:
    static constexpr int kPuffs = 6;
    /// Seconds a puff lives.
    float life = 0.9f;
    /// Makes the puffs (children "Puff<i>").
    void awake() override;
    void update() override;

private:
    double age_ = 0;
};

} // namespace looks
