#pragma once
// The gameplay scene is built in parts (vehicles, levels, canvas, sounds, cameras); each part
// fills the references of the scene's controllers that point into it.

#include "gameplay/CarSelection.h"
#include "gameplay/CollisionControl2.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "levels/Level.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Scene.h"

namespace engine {
class VehicleController;
}

namespace scenes::gameplay_scene {

struct Controllers {
    GamePlay2& game;
    CarSelection& cars;
    LevelSelection& levels;
};

/// The five player vehicles under "Vehicles", all inactive.
void buildVehicles(engine::Scene& scene, Controllers& c);
/// What the physics sees of player vehicle `vehicle` (0 to 4): an inactive object "Car<n>"
/// tagged "Vehicle" with its rigid body and box, and then the controller that drives it.
engine::GameObject& vehicleBody(engine::GameObject& parent, std::size_t vehicle);
engine::VehicleController& vehicleDrive(engine::GameObject& car, std::size_t vehicle);
/// The vehicle a level from data hands the player instead of their own, if it names one, under
/// "Vehicles" beside the five, with the driving camera standing back for its length.
void buildLevelVehicle(engine::Scene& scene, Controllers& c, levels::Vehicle vehicle);
/// The shared ground and both modes with their five levels each.
void buildLevels(engine::Scene& scene, Controllers& c);
/// The traffic manager; each level with traffic has its own spawner.
void buildTrafficManager(engine::Scene& scene);
/// The driving-school cut-scene objects.
void buildCutScenes(engine::Scene& scene, Controllers& c);
/// Sounds and voices.
void buildSounds(engine::Scene& scene, Controllers& c);
/// The canvas: HUD, start buttons, panels, instructions, signal display, labels.
void buildCanvas(engine::Scene& scene, Controllers& c);
/// The player's aids drawn with the HUD, under every panel: the edge arrow to the bay, the
/// sensor bars, the top view's button, and what a hit shows (its "-1" beside `hitCounter`).
void buildAidsHud(engine::GameObject& canvas, engine::GameObject& hitCounter);
/// The driving controls' aids: the left-handed layout and the veil over hidden controls.
void controlsAids(engine::GameObject& controls);
/// "Assists" in the settings: the panel of one switch per aid, each saying in words whether it
/// is on, drawn over `settings`, and the button in `settings` that opens it.
void assistSettings(engine::GameObject& canvas, engine::GameObject& settings);
/// The debrief inside the fail panel: the words at its top, the still of the moment at its
/// right, beside the buttons (the panel leaves room for both).
void failDebrief(engine::Scene& scene, engine::GameObject& failPanel);
/// The stars and their reason inside the completion panel, above the reward.
void parkingRating(engine::Scene& scene, engine::GameObject& completePanel);
/// The rest of the aids, once the canvas exists: the cameras they draw with, the intro replay,
/// the reverse guides, and the vehicles' hit reporters.
void buildAids(engine::Scene& scene, Controllers& c);
/// How day, night and rain look beyond the sky: glowing lamps, the light they cast, wet ground.
void buildWeatherLooks(engine::Scene& scene, Controllers& c);
/// The falling streaks of the rain effect, children of `rain` (in front of the driving camera).
void rainStreaks(engine::GameObject& rain);
/// The referee's references on every vehicle, once sounds and canvas exist.
void wireCollisionRules(Controllers& c);

/// "Environment" (the scenery the controller loads from the resources) and the traffic.
void registerEnvironment(engine::Prefabs& prefabs);

} // namespace scenes::gameplay_scene
