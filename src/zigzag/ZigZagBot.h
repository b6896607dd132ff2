#pragma once
// The autoplay driver of the zig-zag scene: dismisses the start and instruction screens and taps
// the turn button when the vehicle reaches the centre of each corner, so a run can be watched in
// the log. It taps on the last frame before the centre, and learns the turning lag from the
// sideways error its previous turn left.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ZIRGameController;

class ZigZagBot : public engine::Component {
public:
    /// The corner (counted from 1) that the bot lets pass without a tap; 0 taps at every one.
    int missCorner = 0;
    /// Press the end screen's home button two seconds after the run ends.
    bool leaveWhenOver = false;
    /// End the application two seconds after the run ends instead (a tour of this scene alone).
    bool quitWhenOver = false;

    /// Corners taken with a tap so far.
    int cornersTaken() const { return cornersTaken_; }
    /// The corner at which the vehicle died (counted from 1), or 0 while it lives.
    int diedAtCorner() const { return diedAtCorner_; }

    void update() override;

private:
    struct Corner {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 position;
        int number = 0;
    };

    ZIRGameController* controller();
    bool findNextCorner(const ZIRGameController& c);
    void tap(ZIRGameController& c, bool instructionUp);
    void learnFromTurn(engine::Vec3 position, float heading, float target, float step);
    void vehicleGone(ZIRGameController& c);
    void runOver(ZIRGameController& c);

    engine::Ref<engine::Component> controller_;
    Corner next_, previous_;
    int cornersTaken_ = 0;
    int diedAtCorner_ = 0;
    float lag_ = 0;
    bool measuring_ = false;
    bool measureAlongZ_ = true;
    float measureFrom_ = 0;
    bool missed_ = false;
    bool deathReported_ = false;
    double overSince_ = -1;
    engine::Vec3 lastPosition_;
};
