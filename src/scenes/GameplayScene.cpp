#include "scenes/FreezeWhileAway.h"
#include "scenes/Scenes.h"
#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/vehicle/DrivingCamera.h"

namespace scenes {

using namespace kit;

namespace {

engine::Material sky(const char* name, Color color) {
    engine::Material m;
    m.name = name;
    m.color = color;
    return m;
}

// The driving camera on its rig: the rig follows the vehicle, the camera's own placement is left
// to its clips.
void buildCameraRig(engine::Scene& scene, GamePlay2& game) {
    GameObject& rig = scene.createObject("CameraRig");
    GameObject& cam = node(rig, "VehicleCam");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.addComponent<engine::Animation>().clips = {engine::DrivingCamera::startJerkClip(),
                                                   engine::DrivingCamera::movementClip()};
    cam.addComponent<engine::DrivingCamera>();
    game.VehicleCam = cam.ref();
}

void buildWeather(engine::Scene& scene, GamePlay2& game) {
    GameObject& weather = scene.createObject("Weather");
    GameObject& sun = node(weather, "DirectionalLight", {0, 50, 0});
    sun.transform().setLocalEulerAngles({50, 30, 0});
    game.DirectionalLight = sun.addComponent<engine::Light>().ref<engine::Light>();
    // Night switches the sun off: then a faint moon lights the scene.
    scene.engine().renderSettings().defaultLight = {0.2f, 0.23f, 0.36f, 1};
    // In rain the light flickers with distant lightning.
    auto& flicker = sun.addComponent<engine::Animation>();
    engine::AnimationClip lightning{"Lightning", 4, true, {}, {}};
    flicker.clips.push_back(lightning);
    flicker.playOnEnable = "Lightning";
    flicker.setEnabled(false);

    // The rain falls in front of the driving camera, wherever the level takes it.
    GameObject& rain = node(*game.VehicleCam, "Rain");
    rain.setActive(false);
    gameplay_scene::rainStreaks(rain);
    game.Rain = rain.ref();
    game.DaySkybox = sky("DaySkybox", {0.35f, 0.6f, 0.95f, 1});
    game.NightSkybox = sky("NightSkybox", {0.03f, 0.04f, 0.12f, 1});
    game.RainSkybox = sky("RainSkybox", {0.4f, 0.42f, 0.48f, 1});
    game.RedBlink = sky("RedBlink", {0.95f, 0.1f, 0.1f, 1});
    game.RedBlink.emissive = true;
}

} // namespace

void buildGameplayScene(engine::Scene& scene) {
    // The vehicle is chosen on creation, before the controller's start and the level set-up.
    auto& cars = scene.createObject("CarSelection").addComponent<CarSelection>();
    auto& game = scene.createObject("GameController").addComponent<GamePlay2>();
    game.controlNumb = 0;
    auto& levels = scene.createObject("LevelSelection").addComponent<LevelSelection>();
    gameplay_scene::Controllers c{game, cars, levels};
    auto& freeze = scene.createObject("FreezeWhileAway").addComponent<FreezeWhileAway>();

    gameplay_scene::buildVehicles(scene, c);
    buildCameraRig(scene, game);
    gameplay_scene::buildTrafficManager(scene);
    gameplay_scene::buildLevels(scene, c);
    gameplay_scene::buildCutScenes(scene, c);
    buildWeather(scene, game);
    gameplay_scene::buildSounds(scene, c);
    gameplay_scene::buildCanvas(scene, c);
    gameplay_scene::buildAids(scene, c);
    gameplay_scene::buildWeatherLooks(scene, c);
    gameplay_scene::wireCollisionRules(c);
    freeze.covers = {c.game.AdsPanel, c.levels.CmpAdsPnl};
}

void registerGameplayPrefabs(engine::Prefabs& prefabs) {
    gameplay_scene::registerEnvironment(prefabs);
}

} // namespace scenes
