/*
 * Plays one level in an engine of its own, without a window, to find out whether its planned route
 * reaches the finish. ProofDriver presses the keys and notes the triggers the car enters, while
 * ClashCounting keeps the count that hits reduce. After each frame advance() combines these into a
 * verdict, which no longer changes once it is Parked or Failed. Run offers the same proof through
 * the levels::ProofRun interface.
 */
#include "app/LevelProof.h"

#include "app/RouteDriver.h"
#include "gameplay/ClashCounting.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/ProofWorld.h"
#include <cstdio>

namespace app {

namespace {

constexpr double kStep = 1.0 / 60;

// Drives the car along the level's route and watches for what ends the run, which the rules
// leave to the gameplay controller the proof has not got: the finish, water and falls. The
// rules on the car count the hits.
class ProofDriver : public engine::Component {
public:
    RouteDriver driver;
    bool parked = false, fell = false;

    void update() override {
        // Used without a check, so this component belongs only on an object that has a
        // VehicleController.
        auto* vehicle = gameObject().getComponent<engine::VehicleController>();
        RouteDriver::press(engine().input(), driver.drive(transform(), *vehicle, [this] {
            return engine().findWithTag("RedSignal") || engine().findWithTag("YellowSignal");
        }));
    }
    void onTriggerEnter(engine::Collider& other) override {
        const engine::GameObject& o = other.gameObject();
        // Each flag keeps its value once set; otherwise the next trigger entered, with another
        // tag, would clear it before advance() looks.
        parked = parked || o.compareTag("finish");
        fell = fell || o.compareTag("WaterFlow") || o.compareTag("CarFall");
    }
};

} // namespace

// The driver is built from the engine and so must be declared after it. The car and pilot pointers
// own nothing and stay null until the scene is built.
struct LevelProof::World {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, kStep};
    engine::GameObject* car = nullptr;
    ProofDriver* pilot = nullptr;
    int frames = 0;
    Verdict verdict = Verdict::Driving;
};

LevelProof::LevelProof(const levels::Level& level) : world_(std::make_unique<World>()) {
    World& w = *world_;
    std::vector<RouteDriver::Waypoint> route;
    // The plan is flat: its y becomes the world's z, so a point at (3, 7) lies at (3, 0, 7).
    for (const levels::RoutePoint& p : level.route)
        route.push_back({{p.at.x, 0, p.at.y}, p.kmh});
    // The builder refers to the level rather than copying it, so the level must still exist
    // whenever the scene is built.
    w.engine.scenes().setBuildList({{0, "Proof", [&w, &level, route](engine::Scene& scene) {
                                         w.car = &scenes::buildProofWorld(scene, level);
                                         w.pilot = &w.car->addComponent<ProofDriver>();
                                         w.pilot->driver = RouteDriver(route);
                                     }}});
    w.driver.start(0);
}

// Defined here because unique_ptr needs the complete World to delete it.
LevelProof::~LevelProof() = default;

LevelProof::Verdict LevelProof::advance(int frames) {
    World& w = *world_;
    const int limit = static_cast<int>(kTimeLimit / kStep);
    // Stops at the first verdict, so a later call runs no more frames. Failure is tested before
    // parking: a car that reaches the finish in the same frame as a hit, or only in the frame that
    // meets the limit, has failed.
    for (int i = 0; i < frames && w.verdict == Verdict::Driving; ++i) {
        w.driver.frame();
        ++w.frames;
        // Any hit costs one of the five.
        if (ClashCounting::clashvalue(w.engine) < 5 || w.pilot->fell || w.frames >= limit)
            w.verdict = Verdict::Failed;
        else if (w.pilot->parked)
            w.verdict = Verdict::Parked;
    }
    return w.verdict;
}

LevelProof::Verdict LevelProof::verdict() const {
    return world_->verdict;
}

int LevelProof::frames() const {
    return world_->frames;
}

namespace {

// Translates the verdict: no value while still driving, true for parked, false for failed.
class Run : public levels::ProofRun {
public:
    explicit Run(const levels::Level& level) : proof_(level) {}
    std::optional<bool> advance(int frames) override {
        const LevelProof::Verdict v = proof_.advance(frames);
        if (v == LevelProof::Verdict::Driving)
            return std::nullopt;
        return v == LevelProof::Verdict::Parked;
    }
    int frames() const override { return proof_.frames(); }

private:
    LevelProof proof_;
};

} // namespace

std::unique_ptr<levels::ProofRun> startProof(const levels::Level& level) {
    return std::make_unique<Run>(level);
}

} // namespace app
