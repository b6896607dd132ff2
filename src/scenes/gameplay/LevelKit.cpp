/*
 * Builds the pieces levels are made of: roads, water, props, bays, walkers, traffic and routes.
 * Callers give ground positions as x-z pairs, which are turned into nodes, boxes, flat patches and
 * triggers, then given the tags and components that game rules can look for. Flat pieces are
 * stacked by small height differences, so a changed lift can hide one surface under another. Solid
 * props share obstacleBody, and parts hung on a scaled body go through part(), which undoes its
 * scale. Walkers and routes both describe their path as child nodes that an EditorPath collects
 * once they exist.
 */
#include "scenes/gameplay/LevelKit.h"
#include "scenes/VehicleModel.h"

#include "gameplay/EditorPath.h"
#include "gameplay/MaterialChange.h"
#include "gameplay/MovePathScript.h"
#include "gameplay/MovingTextures.h"
#include "gameplay/ObjectRotation.h"
#include "gameplay/aids/GlowPulse.h"
#include "levels/Ramp.h"
#include "platform/engine/physics/Physics.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes::kit {

namespace {

// A ground point's second number is world z, not height; height comes in separately as `y`.
Vec3 ground(Vec2 p, float y = 0) {
    return {p.x, y, p.y};
}

float headingOf(Vec2 d) {
    // The arguments are x first, so 0 degrees points along +z and 90 along +x: (1, 0) gives 90. A
    // zero vector gives 0.
    return std::atan2(d.x, d.y) * engine::kRadToDeg;
}

// A highlight around a struck cone, off until the rules switch it on.
void highlight(GameObject& prop) {
    // The size is relative to the cone's own scale: 1.3 x 0.5 makes it 0.65 m wide.
    GameObject& h = block(prop, "Highlight", {}, {1.3f, 1.1f, 1.3f}, colors::highlight, 0, false);
    h.setActive(false);
}

} // namespace

void road(GameObject& level, const std::string& name, Vec2 a, Vec2 b, float width) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float yaw = headingOf(d);
    // The node sits halfway between the ends and is turned so that its local z runs from `a` to
    // `b`. Everything below is placed in that frame, so slanted roads need no extra maths.
    GameObject& r = node(level, name, ground((a + b) * 0.5f), yaw);
    texture(patch(r, "Asphalt", {}, {width, length}, colors::asphalt), "asphalt", {width / 5, length / 5});
    patch(r, "EdgeLeft", {-width * 0.5f + 0.3f, 0, 0}, {0.2f, length}, colors::marking, 0, 0.02f);
    patch(r, "EdgeRight", {width * 0.5f - 0.3f, 0, 0}, {0.2f, length}, colors::marking, 0, 0.02f);
    // One 3 m dash per full 6 m, the first centred 3 m from `a`: a 20 m road gets three, at 3, 9
    // and 15 m. A road under 6 m gets none.
    const int dashes = static_cast<int>(length / 6);
    for (int i = 0; i < dashes; ++i)
        patch(r, "Dash" + std::to_string(i), {0, 0, -length * 0.5f + 3 + 6.0f * static_cast<float>(i)},
              {0.2f, 3}, colors::marking, 0, 0.02f);
}

void crossing(GameObject& level, const std::string& name, Vec2 centre, float size) {
    // The lift of 0.012 puts the junction over road asphalt at 0.01 but under lane markings at
    // 0.02.
    texture(patch(level, name, ground(centre), {size, size}, colors::asphalt, 0, 0.012f), "asphalt",
            {size / 5, size / 5});
}

void water(GameObject& level, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& w = patch(level, name, ground(centre), size, colors::water, 0, 0.005f);
    texture(w, "water", {size.x / 8, size.y / 8});
    w.setTag("WaterFlow");
    auto& box = w.addComponent<engine::BoxCollider>();
    // As a trigger it reports the car entering instead of stopping it at the edge like a wall.
    box.setTrigger(true);
    w.addComponent<MovingTextures>().speed = 0.15f;
}

void drop(GameObject& level, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& d = patch(level, name, ground(centre), size, colors::drop, 0, 0.005f);
    // Apart from colour and movement, the tag is what sets a drop apart from water, since both are
    // flat trigger patches.
    d.setTag("CarFall");
    d.addComponent<engine::BoxCollider>().setTrigger(true);
}

void barrier(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw) {
    // The centre height of 0.5 puts the base of the 1 m wall on the ground. The picture repeats
    // every 4 m along x, but at least once, so a wall 1 m wide does not show a quarter of it.
    texture(block(level, name, ground(centre, 0.5f), {size.x, 1, size.y}, colors::concrete, yaw), "concrete",
            {std::max(1.0f, size.x / 4), 1});
}

namespace {
// A part of a prop whose root is scaled to its body: centre and size are given in metres.
GameObject& part(GameObject& root, const std::string& name, Vec3 centre, Vec3 size, Color color) {
    // Children inherit the root's scale, so dividing by it cancels out: on a 2.4 m wide body, a
    // 2.2 m stripe gets a local width of about 0.917. The root must already have its final scale,
    // with no axis at zero, and the part must be its direct child.
    const Vec3 s = root.transform().localScale();
    return block(root, name, {centre.x / s.x, centre.y / s.y, centre.z / s.z},
                 {size.x / s.x, size.y / s.y, size.z / s.z}, color, 0, false);
}

// A solid prop tagged "Obstacle" whose own renderer is its body, so the red blink shows on it,
// with its highlight as child 0.
GameObject& obstacleBody(GameObject& level, const std::string& name, Vec2 at, float yaw, Vec3 size,
                         Color color) {
    GameObject& o = block(level, name, ground(at, size.y * 0.5f), size, color, yaw);
    o.setTag("Obstacle");
    // Made before any other part, because callers add theirs after this function returns and the
    // highlight has to stay child 0.
    GameObject& h = part(o, "Highlight", {}, size * 1.15f, colors::highlight);
    h.setActive(false);
    o.addComponent<MaterialChange>();
    return o;
}
} // namespace

void obstacle(GameObject& level, const std::string& name, Vec2 at, float yaw) {
    GameObject& o = obstacleBody(level, name, at, yaw, {2.4f, 1.1f, 0.5f}, colors::cone);
    // The body's face is at z = -0.25 and the stripe reaches from -0.27 to -0.25, so it stands
    // just proud of it.
    part(o, "Stripe", {0, 0.1f, -0.26f}, {2.2f, 0.25f, 0.02f}, colors::marking);
    part(o, "Lamp", {0.9f, 0.7f, 0}, {0.2f, 0.2f, 0.2f}, colors::yellowLine);
}

// Its own box is its body (the red blink shows on it); the rest of the vehicles' look stands on
// a model in metres, undoing the body's scale.
void parkedCar(GameObject& level, const std::string& name, Vec2 at, float yaw, Color paint) {
    const VehicleShape shape{{2, 1, 4.4f}, paint, paint, 0, 0.35f, 0.6f};
    GameObject& car = obstacleBody(level, name, at, yaw, shape.size, paint);
    // The offset is in the body's scaled space, where -0.5 is its underside, so the model's origin
    // lands on the ground.
    GameObject& model = node(car, "Model", {0, -0.5f, 0});
    // The inverse scale cancels the body's 2 x 1 x 4.4, so the dressing and lights can be given in
    // plain metres.
    model.transform().setLocalScale({1 / shape.size.x, 1 / shape.size.y, 1 / shape.size.z});
    vehicleDressing(model, shape);
    vehicleLights(model, shape);
}

void pillar(GameObject& level, const std::string& name, Vec2 at, Vec2 size) {
    texture(obstacleBody(level, name, at, 0, {size.x, 3, size.y}, colors::concrete), "concrete");
}

void container(GameObject& level, const std::string& name, Vec2 at, Vec2 size, float height, float yaw,
               Color color) {
    GameObject& c = obstacleBody(level, name, at, yaw, {size.x, height, size.y}, color);
    // A dark seam between the boxes of the stack, one box every 2.6 m.
    const Color seam{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1};
    // The 0.1 margin leaves out a seam on the roof: a height of 5.2 gets one at 2.6, and 7.8 gets
    // two, at 2.6 and 5.2. Heights count from the ground, while the part's origin is the body's
    // centre, hence the minus half height.
    for (float y = 2.6f; y < height - 0.1f; y += 2.6f)
        part(c, "Seam" + std::to_string(static_cast<int>(y)), {0, y - height * 0.5f, 0},
             {size.x * 1.01f, 0.12f, size.y * 1.01f}, seam);
}

void kerb(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw) {
    // Solid like a barrier but only 0.2 m high, and without the "Obstacle" tag or highlight.
    block(level, name, ground(centre, 0.1f), {size.x, 0.2f, size.y}, colors::concrete, yaw);
}

void lampPost(GameObject& level, const std::string& name, Vec2 at) {
    GameObject& post = node(level, name, ground(at));
    // Neither part of the post is solid, so cars are not stopped by it.
    block(post, "Pole", {0, 3, 0}, {0.25f, 6, 0.25f}, colors::concrete, 0, false);
    block(post, "Lamp", {0, 6.1f, 0}, {0.8f, 0.3f, 0.8f}, {1, 0.95f, 0.7f, 1}, 0, false);
}

void ramp(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw) {
    constexpr float kRise = levels::kRampRise;
    GameObject& r = node(level, name, ground(centre), yaw);
    // The length is shared between the slope, at the local -z end, and a level landing that takes
    // the rest at the +z end.
    const float slope = size.y * levels::kRampSlopeShare, landing = size.y - slope;
    // The deck is the sloping side of a triangle: a run of 8 and a rise of 3 need a deck about
    // 8.54 long, tilted by about 20.6 degrees.
    const float length = std::hypot(slope, kRise);
    GameObject& deck = block(r, "Slope", {0, kRise * 0.5f - 0.12f, -size.y * 0.5f + slope * 0.5f},
                             {size.x, 0.25f, length}, colors::concrete, 0, false);
    // The negative pitch lifts the +z end, where the landing is; a positive one would tilt the
    // deck away from it.
    deck.transform().setLocalEulerAngles({-std::atan2(kRise, slope) * engine::kRadToDeg, 0, 0});
    texture(deck, "concrete", {size.x / 4, length / 4});
    // One stripe per full 2.5 m, the first 1.5 m from the low end: a deck of 8.54 m gets three, at
    // 1.5, 4 and 6.5 m.
    const int stripes = static_cast<int>(length / 2.5f);
    for (int i = 0; i < stripes; ++i)
        part(deck, "Stripe" + std::to_string(i),
             {0, 0.14f, -length * 0.5f + 1.5f + 2.5f * static_cast<float>(i)}, {size.x * 0.8f, 0.02f, 0.3f},
             colors::yellowLine);
    // The landing of the floor above, on its pillars.
    const float landingZ = size.y * 0.5f - landing * 0.5f;
    // The slab is 0.3 thick and centred 0.15 below the rise, so its top is exactly at kRise, level
    // with the end of the climb.
    texture(block(r, "Landing", {0, kRise - 0.15f, landingZ}, {size.x, 0.3f, landing}, colors::concrete, 0,
                  false),
            "concrete", {size.x / 4, landing / 4});
    // Moving each pillar in by half its 0.6 m width makes its outer face flush with the landing:
    // for a width of 4 they stand at x = -1.7 and 1.7.
    for (float side : {-0.5f, 0.5f})
        block(r, side < 0 ? "PillarLeft" : "PillarRight", {side * (size.x - 0.6f), kRise * 0.5f, landingZ},
              {0.6f, kRise, 0.6f}, colors::concrete, 0, false);
    // Its walls keep a car on it: solid on the ground, as high as the deck beside it.
    int i = 0;
    // rampWalls is given the ramp's centre and yaw, and its results are used as level positions,
    // so the walls hang on `level`. Under the ramp's node they would be moved and turned twice.
    for (const levels::RampWall& w : levels::rampWalls(centre, yaw, size))
        texture(block(level, name + "Wall" + std::to_string(i++), ground(w.centre, kRise * 0.5f + 0.4f),
                      {w.size.x, kRise + 0.8f, w.size.y}, colors::concrete, yaw),
                "concrete", {1, 1});
}

void cone(GameObject& level, const std::string& name, Vec2 at) {
    GameObject& c = node(level, name, ground(at, 0.4f));
    c.setTag("onetouch");
    c.transform().setLocalScale({0.5f, 0.8f, 0.5f});
    mesh(c, engine::MeshShape::Cylinder, colors::cone);
    c.addComponent<engine::MeshCollider>();
    highlight(c);
}

void coneRow(GameObject& level, const std::string& name, Vec2 a, Vec2 b, float spacing) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // `n` counts gaps, rounded down, and the cones are then spread evenly so that both ends get
    // one: 10 m at a spacing of 3 gives three gaps of 3.33 m and four cones. `spacing` must be
    // above zero.
    const int n = static_cast<int>(length / spacing);
    // When the line is shorter than the spacing, `n` is 0 and a single cone stands at `a`; the
    // conditional avoids dividing by zero.
    for (int i = 0; i <= n; ++i)
        cone(level, name + std::to_string(i),
             a + d * (n ? static_cast<float>(i) / static_cast<float>(n) : 0.0f));
}

void bin(GameObject& level, const std::string& name, Vec2 at) {
    GameObject& b = node(level, name, ground(at, 0.5f));
    b.setTag("item");
    b.transform().setLocalScale({0.8f, 1, 0.8f});
    mesh(b, engine::MeshShape::Cylinder, {0.2f, 0.5f, 0.3f, 1});
    auto& body = b.addComponent<engine::Rigidbody>();
    // Kinematic, so gravity and collisions do not move the bin by themselves.
    body.isKinematic = true;
    b.addComponent<engine::SphereCollider>();
}

void pedestrian(GameObject& level, const std::string& name, const std::string& tag, Vec2 a, Vec2 b,
                float speed) {
    // The path is a sibling of the walker, not its child; otherwise the waypoints would move along
    // with the walker.
    GameObject& path = node(level, name + "Path");
    auto& editorPath = path.addComponent<EditorPath>();
    node(path, "A", ground(a));
    node(path, "B", ground(b));
    // Has to follow the two nodes above, which are the waypoints it gathers.
    editorPath.collectWaypoints();

    GameObject& p = node(level, name, ground(a));
    p.setTag(tag);
    auto& capsule = p.addComponent<engine::CapsuleCollider>();
    // A trigger reports contact with the walker without pushing the car back.
    capsule.setTrigger(true);
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    auto& body = p.addComponent<engine::Rigidbody>();
    // The walk script sets the movement, so physics must not drag the body down or knock it over.
    body.isKinematic = true;
    auto& walk = p.addComponent<MovePathScript>();
    walk.PathFollow = editorPath.ref<EditorPath>();
    walk.speed = speed;
    walk.reachDisance = 0.3f;
    GameObject& alert = block(p, "Alert", {0, 2.3f, 0}, {0.3f, 0.6f, 0.3f}, colors::bad, 0, false);
    alert.setActive(false);
    // Only the exact tag "male" gives the blue shirt; any other tag gives the pink one.
    const Color shirt = tag == "male" ? Color{0.2f, 0.4f, 0.8f, 1} : Color{0.85f, 0.3f, 0.55f, 1};
    GameObject& torso = node(p, "Torso", {0, 1.1f, 0});
    torso.transform().setLocalScale({0.6f, 0.9f, 0.35f});
    mesh(torso, engine::MeshShape::Capsule, shirt);
    block(p, "Head", {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f}, {0.95f, 0.8f, 0.65f, 1}, 0, false);
    block(p, "Legs", {0, 0.35f, 0}, {0.45f, 0.7f, 0.3f}, {0.2f, 0.2f, 0.25f, 1}, 0, false);
}

GameObject& zone(GameObject& level, const std::string& name, const std::string& tag, Vec2 centre, Vec2 size,
                 float yaw) {
    // The box is 2 m high and centred at 1 m, so it stands on the ground.
    return trigger(level, name, tag, ground(centre, 1), {size.x, 2, size.y}, yaw);
}

void line(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw, Color color) {
    // The lift of 0.025 keeps stop lines above the road's own markings at 0.02.
    patch(level, name, ground(centre), size, color, yaw, 0.025f);
}

GameObject& bay(GameObject& level, const std::string& name, Vec2 centre, float yaw, float width, float depth,
                BayLook look) {
    constexpr Color kFree{0.3f, 0.45f, 0.75f, 1}, kTaken{0.3f, 0.3f, 0.32f, 1};
    constexpr Color kGlow{0.25f, 1.0f, 0.45f, 1}, kGlowFill{0.2f, 0.9f, 0.4f, 0.45f};
    const bool target = look == BayLook::Target;
    const Color lines = target ? kGlow : colors::marking;
    // The parts below use the bay's own frame: the end line is at +z and the -z side stays open as
    // the way in.
    GameObject& b = node(level, name, ground(centre), yaw);
    const float w = target ? 0.3f : 0.15f;
    // Gathers the three lines by pointer, so one loop can make them glow for a target bay and
    // leave them plain otherwise.
    for (GameObject* l : {&patch(b, "LineLeft", {-width * 0.5f, 0, 0}, {w, depth}, lines, 0, 0.025f),
                          &patch(b, "LineRight", {width * 0.5f, 0, 0}, {w, depth}, lines, 0, 0.025f),
                          &patch(b, "LineEnd", {0, 0, depth * 0.5f}, {width, w}, lines, 0, 0.025f)})
        l->getComponent<engine::MeshRenderer>()->material.emissive = target;
    // The fill is 0.3 m smaller each way and lies at 0.015, under the lines at 0.025, so it does
    // not cover them.
    GameObject& fill = patch(b, "Fill", {}, {width - 0.3f, depth - 0.3f},
                             target                   ? kGlowFill
                             : look == BayLook::Taken ? kTaken
                                                      : kFree,
                             0, 0.015f);
    if (target) {
        fill.getComponent<engine::MeshRenderer>()->material.emissive = true;
        fill.addComponent<aids::GlowPulse>();
        // Posts at the four corners stand out over parked cars and from far away.
        for (int i = 0; i < 4; ++i) {
            // The low bit of `i` picks the side and the high bit the end: 0 is left and open end,
            // 1 right and open end, 2 left and closed end, 3 right and closed end.
            const float x = (i % 2 ? 0.5f : -0.5f) * width, z = (i / 2 ? 0.5f : -0.5f) * depth;
            GameObject& post = shaped(b, "Post" + std::to_string(i), engine::MeshShape::Cylinder,
                                      {x, 0.6f, z}, {0.18f, 1.2f, 0.18f}, kGlow);
            post.getComponent<engine::MeshRenderer>()->material.emissive = true;
        }
    }
    // A taken bay gets no "Park" trigger, so rules that look for that tag find nothing there. Free
    // and target bays both have one.
    if (look != BayLook::Taken)
        trigger(b, "ParkZone", "Park", {0, 1, 0}, {width, 2, depth});
    return b;
}

void finish(GameObject& level, Vec2 centre, float yaw, Vec2 size) {
    GameObject& f = trigger(level, "Finish", "finish", ground(centre, 1), {size.x, 2, size.y}, yaw);
    GameObject& markerArrow = node(f, "Marker", {0, 1.5f, 0});
    markerArrow.transform().setLocalScale({1.2f, 0.3f, 1.2f});
    mesh(markerArrow, engine::MeshShape::Cylinder, colors::good, true);
    auto& spin = markerArrow.addComponent<ObjectRotation>();
    spin.speed = 90;
    spin.y = true;
    GameObject& party = node(f, "Celebration", {0, 2.5f, 0});
    // Built in advance but switched off, so the flags stay hidden until something activates this
    // node.
    party.setActive(false);
    for (int i = 0; i < 6; ++i) {
        // Six flags, 60 degrees apart on a circle of radius 2: flag 1 is at about x = 1.73, z = 1.
        const float a = static_cast<float>(i) * 60 * engine::kDegToRad;
        block(party, "Flag" + std::to_string(i), {std::sin(a) * 2, 0, std::cos(a) * 2}, {0.3f, 0.3f, 0.3f},
              i % 2 ? colors::yellowLine : colors::good, 0, false);
    }
    // At 0.02 the paint lies over a bay's fill (0.015) and under its lines (0.025), so a finish
    // inside a target bay shows both.
    texture(patch(level, "FinishPaint", ground(centre), size, {0.2f, 0.7f, 0.35f, 1}, yaw, 0.02f), "finish");
}

GameObject& marker(GameObject& parent, const std::string& name, Vec2 at, float yaw) {
    return node(parent, name, ground(at), yaw);
}

void tree(GameObject& level, const std::string& name, Vec2 at) {
    GameObject& t = node(level, name, ground(at));
    // The trunk is not solid and the crown gets only a mesh, so trees do not stop a car.
    block(t, "Trunk", {0, 1, 0}, {0.4f, 2, 0.4f}, {0.45f, 0.3f, 0.15f, 1}, 0, false);
    GameObject& crown = node(t, "Crown", {0, 3, 0});
    crown.transform().setLocalScale({2.6f, 2.6f, 2.6f});
    mesh(crown, engine::MeshShape::Sphere, {0.2f, 0.5f, 0.2f, 1});
}

void building(GameObject& level, const std::string& name, Vec2 at, Vec2 size, float height, Color color) {
    block(level, name, ground(at, height * 0.5f), {size.x, height, size.y}, color);
}

void traffic(GameObject& level, std::initializer_list<std::initializer_list<Vec2>> lanes,
             std::initializer_list<std::initializer_list<Vec2>> walkways, int maxVehicles) {
    auto list = [](std::initializer_list<std::initializer_list<Vec2>> paths) {
        std::vector<std::vector<Vec2>> out;
        for (auto& points : paths)
            out.emplace_back(points);
        return out;
    };
    // Passing vectors selects the overload below; both ways of calling share its setup.
    traffic(level, list(lanes), list(walkways), maxVehicles);
}

void traffic(GameObject& level, const std::vector<std::vector<Vec2>>& lanes,
             const std::vector<std::vector<Vec2>>& walkways, int maxVehicles) {
    GameObject& root = node(level, "Traffic");
    auto& spawner = root.addComponent<engine::TrafficSpawner>();
    spawner.maxVehicles = maxVehicles;
    spawner.maxPedestrians = 3;
    spawner.spawnInterval = 4;
    spawner.vehiclePrefabs = {kTrafficCar};
    spawner.pedestrianPrefabs = {kTrafficWalker, kTrafficWalkerFemale};
    // Makes one child per list, named by its position (Lane0, Lane1), with the points kept in the
    // given order. An empty list adds no paths.
    auto paths = [&](const char* name, const std::vector<std::vector<Vec2>>& list,
                     std::vector<engine::Ref<engine::WaypointPath>>& out) {
        int i = 0;
        for (auto& points : list) {
            auto& path = node(root, name + std::to_string(i++)).addComponent<engine::WaypointPath>();
            for (Vec2 p : points)
                path.points.push_back(ground(p));
            out.push_back(path.ref<engine::WaypointPath>());
        }
    };
    paths("Lane", lanes, spawner.vehiclePaths);
    paths("Walkway", walkways, spawner.pedestrianPaths);
}

void route(GameObject& level, std::initializer_list<RoutePoint> points) {
    // The explicit vector matters: passing the list straight on would call this same overload
    // again.
    route(level, std::vector<RoutePoint>(points));
}

void route(GameObject& level, const std::vector<RoutePoint>& points) {
    GameObject& r = node(level, "Route");
    auto& path = r.addComponent<EditorPath>();
    int i = 0;
    for (const RoutePoint& p : points) {
        // The speed is stored in the node's name, cut to whole km/h: a third point with 22.9
        // becomes "Waypoint2_kmh22". Nothing else here keeps it, so code that reads speeds depends
        // on this exact format.
        node(r, "Waypoint" + std::to_string(i++) + "_kmh" + std::to_string(static_cast<int>(p.kmh)),
             ground({p.x, p.z}));
    }
    // Called after the loop, so that all the waypoint nodes exist when they are collected.
    path.collectWaypoints();
}

} // namespace scenes::kit
