/*
 * Builds the driving scene's surroundings and levels as a tree of objects and hands references to
 * them to the controllers. The road, ground and mode objects start switched off, and so does every
 * level, so switching them on is left to whoever holds the references. Level number n stands at
 * index n - 1 in the level list, and its start pose, finish pose and camera stand at the same
 * index in their own lists. Mode 2 holds either one level read from data or the five built-in
 * parking levels. The traffic prefabs are registered as recipes that assemble a fresh object from
 * its root.
 */
#include "scenes/VehicleModel.h"
#include "scenes/gameplay/DataLevel.h"
#include "scenes/gameplay/LevelKit.h"
#include "scenes/gameplay/Levels.h"
#include "scenes/gameplay/Parts.h"

#include "core/CurrentSelection.h"
#include "gameplay/DestroyTrafficObject.h"
#include "levels/Catalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/Physics.h"
#include "platform/traffic/TrafficAgent.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficManager.h"

#include <array>
#include <tuple>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

using LevelBuilder = void (*)(GameObject&, LevelMarkers&);
// The order here fixes the level numbers: the builder at index i makes the node "Level" + (i + 1),
// so moving an entry renumbers levels.
constexpr std::array<LevelBuilder, 5> kSchool = {buildStopLevel, buildSlowLevel, buildLaneLevel,
                                                 buildSignalLevel, buildIndicatorLevel};
constexpr std::array<LevelBuilder, 5> kParking = {buildParkingLevel1, buildParkingLevel2, buildParkingLevel3,
                                                  buildParkingLevel4, buildParkingLevel5};

// The car park's surroundings: the lot surface, its walls and lamp posts.
void parkingLot(GameObject& mode) {
    // The lot is centred on z 35 and is 100 by 120, so it spans x from -50 to 50 and z from -25 to
    // 95. The four walls stand on those edges, so a change of size must move them too.
    texture(patch(mode, "LotSurface", {0, 0, 35}, {100, 120}, colors::asphalt, 0, 0.004f), "asphalt",
            {20, 24});
    barrier(mode, "WallSouth", {0, -25}, {100, 1});
    barrier(mode, "WallNorth", {0, 95}, {100, 1});
    barrier(mode, "WallWest", {-50, 35}, {1, 120});
    barrier(mode, "WallEast", {50, 35}, {1, 120});
    // Posts 0 to 2 stand at x -47 and 3 to 5 at x 47, just inside the walls. In each row i % 3
    // gives z -10, 25 and 60.
    for (int i = 0; i < 6; ++i) {
        GameObject& post =
            node(mode, "LampPost" + std::to_string(i), {i < 3 ? -47.0f : 47.0f, 0, -10.0f + 35.0f * (i % 3)});
        block(post, "Pole", {0, 3, 0}, {0.25f, 6, 0.25f}, colors::concrete, 0, false);
        block(post, "Lamp", {0, 6.1f, 0}, {0.8f, 0.3f, 0.8f}, {1, 0.95f, 0.7f, 1}, 0, false);
    }
}

// The town around the driving school, clear of every level's roads.
void town(GameObject& mode) {
    const Color walls[] = {{0.8f, 0.7f, 0.6f, 1}, {0.65f, 0.7f, 0.8f, 1}, {0.85f, 0.8f, 0.55f, 1}};
    const Vec2 lots[] = {{-45, 10},  {-45, 45}, {-45, 80}, {-45, 115},
                         {-45, 150}, {45, 10},  {45, 45},  {-45, 185}};
    // The varying dimension and the wall colour both follow i % 3: house 4 gets 11 and the second
    // colour, house 5 gets 14 and the third.
    for (int i = 0; i < 8; ++i)
        building(mode, "House" + std::to_string(i), lots[i], {12, 12},
                 8.0f + 3.0f * static_cast<float>(i % 3), walls[i % 3]);
}

// Each builder fills a fresh set of markers, and one entry per list is pushed on every pass to
// keep the indices matched. The two last lists may be null, as they are for the driving school,
// which records neither finish poses nor intro cameras.
void levels(GameObject& mode, const std::array<LevelBuilder, 5>& builders,
            std::vector<gameplay::ObjectRef>& list, std::vector<gameplay::ObjectRef>& poses,
            std::vector<gameplay::ObjectRef>* finishPoses, std::vector<gameplay::ObjectRef>* introCams) {
    for (std::size_t i = 0; i < builders.size(); ++i) {
        GameObject& level = node(mode, "Level" + std::to_string(i + 1));
        // Switched off before the builder runs, so the level is filled while inactive.
        level.setActive(false);
        LevelMarkers m;
        builders[i](level, m);
        list.push_back(level.ref());
        poses.push_back(m.start);
        if (finishPoses)
            finishPoses->push_back(m.finishPose);
        if (introCams)
            introCams->push_back(m.introCam);
    }
}

// A level from data takes the slot after the five: the lists keep their indices, the five are
// not built.
bool dataLevel(GameObject& world, Controllers& c) {
    engine::Engine& e = world.engine();
    core::CurrentSelection& chosen = core::selection(e);
    auto& current = e.extension<levels::Current>();
    // The chosen level lives in an engine extension, outside this scene, so it is cleared first;
    // otherwise a built-in level would run with the data of an earlier one.
    current.level.reset();
    if (chosen.modeno != 2 || chosen.levelId.empty())
        return false;
    std::string error;
    current.level = levels::resolve(e, chosen.levelId, error);
    // On failure nothing has been added to the world yet, so returning false lets the caller build
    // the built-in levels without a second "Mode2" node.
    if (!current.level) {
        e.log().error("Level not loaded: " + error + "; car parking level 1 instead");
        // A file being edited stays chosen, so the designer's next save loads it again.
        if (chosen.levelId.rfind(levels::kFilePrefix, 0) != 0)
            chosen.levelId.clear();
        chosen.levelNo = 1;
        return false;
    }
    chosen.levelNo = core::kLevelFromData;
    buildLevelVehicle(world.scene(), c, current.level->vehicle);
    GameObject& mode = node(world, "Mode2");
    mode.setActive(false);
    GameObject& level = node(mode, "Level" + std::to_string(core::kLevelFromData));
    level.setActive(false);
    LevelMarkers m;
    buildDataLevel(mode, level, m, *current.level);
    // Resizing puts default references in the places of the built-in levels, so the push that
    // follows lands at index kLevelFromData - 1. With a number of 6, five places are filled and
    // the level sits at index 5.
    const std::size_t slots = core::kLevelFromData - 1;
    for (auto* list :
         {&c.levels.Mode2Levels, &c.levels.PlayerPosMode2, &c.game.FinishPositions, &c.game.CutSceneCams})
        list->resize(slots);
    c.levels.Mode2Levels.push_back(level.ref());
    c.levels.PlayerPosMode2.push_back(m.start);
    c.game.FinishPositions.push_back(m.finishPose);
    c.game.CutSceneCams.push_back(m.introCam);
    c.levels.Mode2 = mode.ref();
    return true;
}

} // namespace

// The three lamps are tagged zones over the same stop line. A lamp's glow is a child of its zone,
// so switching the zone on or off changes what is seen at the pole and what is found at the line
// together.
void buildTrafficLight(GameObject& level, Vec2 stopLine, Vec2 pole) {
    GameObject& light = node(level, "TrafficLight");
    block(light, "Pole", {pole.x, 2.2f, pole.y}, {0.25f, 4.4f, 0.25f}, colors::concrete, 0, false);
    block(light, "Housing", {pole.x, 4.6f, pole.y}, {0.6f, 1.8f, 0.5f}, {0.1f, 0.1f, 0.1f, 1}, 0, false);
    const char* tags[] = {"RedSignal", "YellowSignal", "GreenSignal"};
    const Color lit[] = {colors::bad, colors::yellowLine, colors::good};
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp = zone(light, tags[i], tags[i], stopLine, {5, 2});
        // The glow's position is relative to its zone, so the stop line is subtracted to bring it
        // back to the pole. With the line at x 2 and the pole at x 6, the local x is 4. Each
        // further lamp hangs 0.55 lower.
        GameObject& glow =
            node(lamp, "Glow",
                 {pole.x - stopLine.x, 4.15f - 0.55f * static_cast<float>(i), pole.y - stopLine.y - 0.3f});
        glow.transform().setLocalScale({0.4f, 0.4f, 0.1f});
        mesh(glow, engine::MeshShape::Sphere, lit[i], true);
        // Only red starts lit, which must agree with the start signal given to the cycle below.
        lamp.setActive(i == 0);
    }
    auto& cycle = light.addComponent<engine::TrafficLight>();
    cycle.greenTime = 9;
    cycle.yellowTime = 2;
    cycle.redTime = 6;
    cycle.startSignal = engine::Signal::Red;
}

void buildLevels(engine::Scene& scene, Controllers& c) {
    GameObject& world = scene.createObject("World");
    GameObject& ground = patch(world, "Ground", {0, 0, 80}, {600, 600}, colors::grass, 0, 0);
    texture(ground, "grass", {80, 80});
    ground.setActive(false);
    c.levels.Ground = ground.ref();

    GameObject& school = node(world, "Mode1");
    school.setActive(false);
    town(school);
    levels(school, kSchool, c.levels.Mode1Levels, c.levels.PlayerPosMode1, nullptr, nullptr);
    c.levels.Mode1 = school.ref();

    // A data level has already made its own "Mode2" and filled the same lists; going on would add
    // a second node and append the parking levels behind it.
    if (dataLevel(world, c))
        return;
    GameObject& parking = node(world, "Mode2");
    parking.setActive(false);
    parkingLot(parking);
    levels(parking, kParking, c.levels.Mode2Levels, c.levels.PlayerPosMode2, &c.game.FinishPositions,
           &c.game.CutSceneCams);
    c.levels.Mode2 = parking.ref();
}

void buildTrafficManager(engine::Scene& scene) {
    scene.createObject("TrafficManager").addComponent<engine::TrafficManager>();
}

void registerEnvironment(engine::Prefabs& prefabs) {
    // Traffic counts as what it is: a car is an obstacle (child 0 its highlight), a walker a
    // pedestrian (child 0 its alert).
    prefabs.add(kTrafficCar, [](GameObject& root) {
        root.setTag("Obstacle");
        // Made before the other parts because it has to be child 0; a part added ahead of it would
        // take that place.
        block(root, "Highlight", {0, 0.8f, 0}, {2.3f, 1.7f, 4.6f}, colors::highlight, 0, false)
            .setActive(false);
        auto& body = root.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        root.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4.2f});
        constexpr Color kTrafficPaint{0.75f, 0.55f, 0.2f, 1};
        const VehicleShape shape{{2, 0.8f, 4.2f}, kTrafficPaint, kTrafficPaint, 0.3f, 0.35f, 0.6f};
        vehicleModel(root, shape);
        GameObject& lights = node(root, "Headlights");
        vehicleLamps(lights, shape, LampEnd::Front, vehicleColors::headlamp);
        vehicleLamps(node(root, "TailLights"), shape, LampEnd::Tail, vehicleColors::tailLamp);
        auto& cleanUp = root.addComponent<DestroyTrafficObject>();
        cleanUp.myRoot = root.ref();
        // The "Body" part is looked up by name, so this has to come after the vehicle model has
        // been put together.
        cleanUp.myBody =
            require(root, "Body").getComponent<engine::MeshRenderer>()->ref<engine::MeshRenderer>();
        cleanUp.Headlight = lights.ref();
        cleanUp.vehicle = true;
        root.addComponent<engine::TrafficVehicle>();
    });
    // The recipe is kept after this loop has moved on, so tag and shirt are copied into it rather
    // than referred to.
    for (auto [name, tag, shirt] : {std::tuple{kTrafficWalker, "male", Color{0.2f, 0.4f, 0.8f, 1}},
                                    std::tuple{kTrafficWalkerFemale, "female", Color{0.85f, 0.3f, 0.55f, 1}}})
        prefabs.add(name, [tag = tag, shirt = shirt](GameObject& root) {
            root.setTag(tag);
            block(root, "Alert", {0, 2.3f, 0}, {0.3f, 0.6f, 0.3f}, colors::bad, 0, false).setActive(false);
            auto& body = root.addComponent<engine::Rigidbody>();
            body.isKinematic = true;
            auto& capsule = root.addComponent<engine::CapsuleCollider>();
            // The walker's collider is a trigger, unlike the car's box: it reports contact instead
            // of blocking.
            capsule.setTrigger(true);
            capsule.setRadius(0.35f);
            auto& torso = block(root, "Torso", {0, 1.1f, 0}, {0.55f, 0.9f, 0.35f}, shirt, 0, false);
            block(root, "Head", {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f}, {0.95f, 0.8f, 0.65f, 1}, 0, false);
            auto& cleanUp = root.addComponent<DestroyTrafficObject>();
            cleanUp.myRoot = root.ref();
            cleanUp.myBody = torso.getComponent<engine::MeshRenderer>()->ref<engine::MeshRenderer>();
            cleanUp.human = true;
            root.addComponent<engine::TrafficPedestrian>();
        });
    prefabs.add("Environment", [](GameObject& root) {
        // Hills on the horizon, all round.
        for (int i = 0; i < 12; ++i) {
            // Twelve steps of 30 degrees close the circle. It is centred on z 80 like the ground,
            // and its radius of 260 stays within the ground's half width of 300: hill 0 stands at
            // z 340, hill 3 at x 260 and z 80.
            const float a = static_cast<float>(i) * 30 * engine::kDegToRad;
            GameObject& hill =
                node(root, "Hill" + std::to_string(i), {std::sin(a) * 260, 0, 80 + std::cos(a) * 260});
            // The spheres are centred at height 0, so only their upper halves show above the
            // ground. Their vertical scales repeat as 30, 40, 50.
            hill.transform().setLocalScale({90, 30.0f + 10.0f * static_cast<float>(i % 3), 90});
            mesh(hill, engine::MeshShape::Sphere, {0.3f, 0.5f, 0.3f, 1});
        }
    });
}

} // namespace scenes::gameplay_scene
