#include "scenes/VehicleModel.h"
#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/LevelTimings.h"
#include "platform/engine/animation/Animation.h"

#include <array>
#include <optional>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

// Each cut-scene shows a demonstration car doing the level's lesson, filmed by a slow dolly.
struct CutSceneSetup {
    Vec3 cameraFrom, cameraTo;
    // The demonstration car's path: start, the moment it reaches the lesson, the end.
    Vec3 carFrom, carMid, carTo;
    float carTurn; // degrees of heading change over the move (the indicator lesson turns)
};

constexpr Color kDemoPaint{0.3f, 0.3f, 0.8f, 1};
constexpr VehicleShape kDemoCar{{2, 0.8f, 4.4f}, kDemoPaint, kDemoPaint, 0.3f, 0.35f, 0.6f};

constexpr std::array<CutSceneSetup, 5> kCutScenes = {{
    // Stop: the car halts at the stop line and waits.
    {{8, 4, 40}, {6, 3, 60}, {2.5f, 0, 30}, {2.5f, 0, 68}, {2.5f, 0, 70}, 0},
    // Slow down: a car eases off before the sign.
    {{8, 5, 50}, {8, 4, 90}, {2.5f, 0, 20}, {2.5f, 0, 70}, {2.5f, 0, 110}, 0},
    // Keep the lane: the car holds the right lane past the markers.
    {{-6, 6, 30}, {-6, 6, 110}, {2.5f, 0, 20}, {2.5f, 0, 80}, {2.5f, 0, 140}, 0},
    // Obey the signal: it waits at the light, then goes.
    {{9, 4, 65}, {7, 5, 85}, {2.5f, 0, 40}, {2.5f, 0, 76}, {2.5f, 0, 110}, 0},
    // Use the indicator: it signals and turns right at the junction.
    {{-8, 7, 80}, {10, 8, 100}, {2.5f, 0, 50}, {2.5f, 0, 95}, {30, 0, 102.5f}, 90},
}};

// A move through three points; with a turn, the heading goes from 0 to `turn` on the last leg.
engine::AnimationClip move(const char* name, double length, Vec3 from, Vec3 mid, Vec3 to,
                           std::optional<float> turn) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    auto heading = [&](float yaw) { return turn ? std::optional<Vec3>(Vec3{0, yaw, 0}) : std::nullopt; };
    clip.keys = {{0, from, heading(0), {}},
                 {length * 0.6, mid, heading(0), {}},
                 {length, to, heading(turn.value_or(0)), {}}};
    return clip;
}

} // namespace

void buildCutScenes(engine::Scene& scene, Controllers& c) {
    GameObject& root = scene.createObject("CutScenes");
    gameplay::ObjectRef* slots[] = {&c.game.cutscene1, &c.game.cutscene2, &c.game.cutscene3,
                                    &c.game.cutscene4, &c.game.cutscene5};
    for (std::size_t i = 0; i < kCutScenes.size(); ++i) {
        const CutSceneSetup& setup = kCutScenes[i];
        const gameplay::CutSceneTiming& t = gameplay::kCutScenes[i];
        const double length = t.beforeInstruction + t.instructionShown + t.afterInstruction;
        GameObject& cut = node(root, "cutscene" + std::to_string(i + 1));
        cut.setActive(false);

        GameObject& camera = node(cut, "SceneCamera", setup.cameraFrom);
        camera.addComponent<engine::Camera>().depth = 2;
        auto& dolly = camera.addComponent<engine::Animation>();
        dolly.clips.push_back(move("Dolly", length, setup.cameraFrom,
                                   (setup.cameraFrom + setup.cameraTo) * 0.5f, setup.cameraTo, std::nullopt));
        dolly.playOnEnable = "Dolly";
        camera.transform().lookAt(setup.carMid);

        GameObject& car = node(cut, "DemoCar", setup.carFrom);
        vehicleModel(car, kDemoCar);
        vehicleLights(car, kDemoCar);
        auto& drive = car.addComponent<engine::Animation>();
        drive.clips.push_back(move("Drive", length, setup.carFrom, setup.carMid, setup.carTo, setup.carTurn));
        drive.playOnEnable = "Drive";
    }
    for (std::size_t i = 0; i < 5; ++i)
        *slots[i] = root.child(i)->ref();
}

} // namespace scenes::gameplay_scene
