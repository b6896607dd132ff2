/*
 * Builds the zig-zag scene's reusable objects by hanging meshes, trigger colliders and behaviour
 * components on an empty root. The small helpers each add one aspect, the road and pick-up
 * builders combine them, and registerZigZagPrefabs files every builder under the name by which it
 * is spawned. Gameplay is wired by data: a trigger's ZIRBlock names a function, the tag of the
 * object that receives it and a value. Road pieces, pick-ups and ground details are removed by
 * distance, effects by time.
 */
#include "scenes/ZigZagPrefabs.h"

#include "platform/engine/Prefabs.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "zigzag/ZIRBlock.h"

namespace scenes::zigzag {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;

namespace {

constexpr Color kRoadColor{0.96f, 0.89f, 0.74f, 1};
constexpr Color kCornerColor{0.99f, 0.8f, 0.56f, 1};
constexpr float kEdgeDepth = 0.7f; // deep enough that a fast vehicle cannot step over it

// Returns the renderer so that callers can go on to change the material, as the glowing objects
// do. The pointer is not checked: kit::shaped has to attach a MeshRenderer.
engine::MeshRenderer& mesh(GameObject& parent, const char* name, MeshShape shape, Vec3 position, Vec3 scale,
                           Color color) {
    return *kit::shaped(parent, name, shape, position, scale, color).getComponent<engine::MeshRenderer>();
}

void removedBehind(GameObject& root) {
    root.addComponent<ZIRRemoveAfterDistance>().distance = 10;
}

/// A death block along one open edge of a piece: the vehicle dies once it leaves the road there.
void deathEdge(GameObject& piece, const char* name, Vec3 centre, Vec3 size) {
    // The strip starts where the tile ends, but the vehicle's collider has a width: with a radius
    // of 0.275 it touches the strip once its centre is 0.725 from the middle line, not 1.
    GameObject& edge = piece.createChild(name);
    edge.transform().setLocalPosition(centre);
    auto& box = edge.addComponent<engine::BoxCollider>();
    // A trigger reports the overlap without pushing the vehicle back.
    box.setTrigger(true);
    box.setSize(size);
    auto& block = edge.addComponent<ZIRBlock>();
    // "Player" is the tag the scene gives its vehicles; the two must match.
    block.touchFunctions = {{"Die", "Player", 0}};
}

void tile(GameObject& root, Color color) {
    auto s = static_cast<float>(kRoadSize);
    // Centred half its height down, so the top face lies at y = 0, the level the vehicles stand
    // on.
    mesh(root, "Tile", MeshShape::Box, {0, -0.3f, 0}, {s, 0.6f, s}, color);
}

// From the middle of a piece to the middle of an edge strip: 2 / 2 + 0.7 / 2 = 1.35, so the strip
// covers 1 to 1.7 and leaves the whole tile free.
constexpr float kEdgeCentre = kRoadSize / 2.0f + kEdgeDepth / 2;

// The trigger sits on the root at road level, while the visible mesh floats 0.45 above it.
void pickUp(GameObject& root, int points, MeshShape shape, Vec3 scale, Color color) {
    auto& trigger = root.addComponent<engine::SphereCollider>();
    trigger.setTrigger(true);
    trigger.setRadius(0.3f);
    auto& block = root.addComponent<ZIRBlock>();
    block.touchFunctions = {{"ChangeScore", "GameController", static_cast<float>(points)}};
    // One touch uses the item up, so its points count once.
    block.removeAfterTouches = 1;
    block.soundHit = "pickup";
    block.deathEffect = "Sparkle";
    auto& r = mesh(root, "Mesh", shape, {0, 0.45f, 0}, scale, color);
    r.material.emissive = true;
    removedBehind(root);
}

void detail(GameObject& root, engine::Vec2 scale, std::vector<Color> colors) {
    auto& randomize = root.addComponent<ZIRRandomizeTransform>();
    // No tilt about X or Z, so the details stay upright on the ground.
    randomize.rotationRangeX = randomize.rotationRangeZ = {0, 0};
    randomize.scaleRangeX = scale;
    randomize.colorList = std::move(colors);
    removedBehind(root);
}

} // namespace

void buildRoadStraight(GameObject& root) {
    auto s = static_cast<float>(kRoadSize);
    tile(root, kRoadColor);
    deathEdge(root, "EdgeLeft", {-kEdgeCentre, 0, 0}, {kEdgeDepth, 1, s});
    deathEdge(root, "EdgeRight", {kEdgeCentre, 0, 0}, {kEdgeDepth, 1, s});
    removedBehind(root);
}

void buildRoadTurn(GameObject& root) {
    auto s = static_cast<float>(kRoadSize);
    tile(root, kCornerColor);
    // Lies across the road, so its long side runs along x; the sides towards -z and +x stay free
    // for entry and exit.
    deathEdge(root, "EdgeFar", {0, 0, kEdgeCentre}, {s, 1, kEdgeDepth});
    deathEdge(root, "EdgeLeft", {-kEdgeCentre, 0, 0}, {kEdgeDepth, 1, s});
    removedBehind(root);
}

} // namespace scenes::zigzag

namespace scenes {

void registerZigZagPrefabs(engine::Prefabs& prefabs) {
    using namespace zigzag;
    using engine::Color;
    using engine::MeshShape;
    prefabs.add(kRoadStraight, buildRoadStraight);
    prefabs.add(kRoadTurn, buildRoadTurn);
    prefabs.add(kCoin, [](engine::GameObject& root) {
        pickUp(root, kCoinPoints, MeshShape::Cylinder, {0.42f, 0.08f, 0.42f}, {1.0f, 0.82f, 0.2f, 1});
    });
    prefabs.add(kGem, [](engine::GameObject& root) {
        pickUp(root, kGemPoints, MeshShape::Sphere, {0.36f, 0.36f, 0.36f}, {0.3f, 0.75f, 1.0f, 1});
    });
    // The scene lists "Tree", "Bush" and "Rock" by these literal names as its ground details, so a
    // rename has to be made there too.
    prefabs.add("Tree", [](engine::GameObject& root) {
        mesh(root, "Trunk", MeshShape::Cylinder, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f}, {0.5f, 0.33f, 0.2f, 1});
        mesh(root, "Crown", MeshShape::Sphere, {0, 1.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.25f, 0.65f, 0.3f, 1});
        detail(root, {0.8f, 1.4f}, {});
    });
    prefabs.add("Bush", [](engine::GameObject& root) {
        mesh(root, "Leaves", MeshShape::Sphere, {0, 0.4f, 0}, {1.0f, 0.8f, 1.0f}, {0.35f, 0.7f, 0.3f, 1});
        detail(root, {0.7f, 1.3f},
               {{0.35f, 0.7f, 0.3f, 1}, {0.5f, 0.75f, 0.25f, 1}, {0.85f, 0.55f, 0.7f, 1}});
    });
    prefabs.add("Rock", [](engine::GameObject& root) {
        mesh(root, "Stone", MeshShape::Box, {0, 0.3f, 0}, {0.9f, 0.6f, 0.7f}, {0.6f, 0.6f, 0.62f, 1});
        detail(root, {0.6f, 1.5f}, {{0.6f, 0.6f, 0.62f, 1}, {0.7f, 0.66f, 0.6f, 1}});
    });
    // Named as deathEffect by pickUp, as "Explosion" is by the vehicles.
    prefabs.add("Sparkle", [](engine::GameObject& root) {
        mesh(root, "Flash", MeshShape::Sphere, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 0.7f, 1})
            .material.emissive = true;
        root.addComponent<ZIRRemoveAfterTime>().removeAfter = 0.3f;
    });
    prefabs.add("Explosion", [](engine::GameObject& root) {
        mesh(root, "Fire", MeshShape::Sphere, {0, 0.5f, 0}, {1.4f, 1.4f, 1.4f}, {1, 0.45f, 0.1f, 1})
            .material.emissive = true;
        root.addComponent<ZIRRemoveAfterTime>().removeAfter = 2;
        root.addComponent<ZIRPlaySound>().audioList = {"crash"};
    });
}

} // namespace scenes
