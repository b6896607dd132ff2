/*
 * Builds three small scenes out of primitive meshes, anchored widgets and a Loader component, and
 * registers them with the engine under the indices 0 to 2. A button names operations of its
 * scene's Loader as strings, so a click goes through onClick to the engine's device and scene list
 * and ends in the next builder. The way round is a ring: Start, Garage, Road and back to Start.
 * Positions, sizes and colours must stay in step with the window tests, which click and sample
 * fixed pixels worked out from them.
 */
#include "window/TestScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Widgets.h"

namespace testing_support {

using namespace engine;

namespace {

/// Loads a scene by index; the orientation first when asked.
struct Loader : Component {
    void awake() override {
        // The strings are the only link between a button and this component: the buttons below
        // pass "Load" an index and the two orientation names nothing, so a name changed here must
        // change there too.
        operation<int>("Load", [this](int index) { engine().scenes().loadScene(index); });
        operation("Portrait", [this] { engine().device().setOrientation(ScreenOrientation::Portrait); });
        operation("Landscape",
                  [this] { engine().device().setOrientation(ScreenOrientation::LandscapeLeft); });
    }
};

// Both anchors on one point give the widget a fixed size around that point of its parent, counted
// from the bottom left: {0.5, 0.25} on a 1280 x 720 canvas is pixel (640, 180).
GameObject& widget(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject& o = parent.createChild(name);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.size = size;
    r.offset = offset;
    return o;
}

// Anchors on opposite corners stretch the panel with its parent, so its own size stays zero.
GameObject& fullPanel(GameObject& canvas, Color color) {
    GameObject& o = canvas.createChild("Panel");
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    o.addComponent<Image>().color = color;
    return o;
}

void label(GameObject& o, const std::string& text, float size) {
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = size;
}

// The size is fixed at 320 x 110, which the tests' sample boxes count on. Calls are stored in the
// order given, and the callers put the turn of the screen before "Load".
Button& button(GameObject& parent, const std::string& name, Vec2 anchor, Color color, const std::string& text,
               GameObject& target, std::vector<std::pair<std::string, CallArg>> calls) {
    GameObject& o = widget(parent, name, anchor, {320, 110});
    o.addComponent<Image>().color = color;
    label(o, text, 44);
    auto& b = o.addComponent<Button>();
    for (auto& [op, arg] : calls)
        b.onClick.push_back({target.ref(), op, arg});
    return b;
}

// Adds the scene's one light as well as its camera, so a builder calls this once.
void camera(Scene& s, Vec3 position, Vec3 euler) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(position);
    cam.transform().setEulerAngles(euler);
    cam.addComponent<Camera>();
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>().intensity = 1.0f;
}

// The point `at` lies on the ground under the middle of the car, and each part is offset from it.
void car(Scene& s, Vec3 at, Color paint) {
    mesh(s, "Body", MeshShape::Box, at + Vec3{0, 0.55f, 0}, {1.8f, 0.6f, 4}, paint);
    mesh(s, "Cabin", MeshShape::Box, at + Vec3{0, 1.1f, -0.2f}, {1.6f, 0.55f, 2}, {0.75f, 0.88f, 0.95f, 1});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.3f, 1.3f}) {
            GameObject& w = s.createObject("Wheel");
            // The turn of 90 degrees about z lays the cylinder's axis across the car. Its 0.7
            // scale is then the wheel's diameter, and a centre 0.35 up lets it just touch the
            // ground.
            w.transform().setPosition(at + Vec3{x, 0.35f, z});
            w.transform().setEulerAngles({0, 0, 90});
            w.transform().setLocalScale({0.7f, 0.3f, 0.7f});
            auto& r = w.addComponent<MeshRenderer>();
            r.shape = MeshShape::Cylinder;
            r.material.color = {0.12f, 0.12f, 0.12f, 1};
        }
}

void buildStart(Scene& s) {
    camera(s, {0, 6, -12}, {20, 0, 0});
    mesh(s, "Ground", MeshShape::Plane, {0, 0, 0}, {200, 1, 200}, Color::white(), "grass", {40, 40});
    GameObject& loader = s.createObject("Loader");
    loader.addComponent<Loader>();
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = fullPanel(canvas, kStartPanel);
    GameObject& title = widget(panel, "Title", {0.5f, 0.8f}, {900, 100});
    label(title, "Parking Test Drive", 64);
    button(panel, "Play", {0.5f, 0.5f}, kPlayButton, "PLAY", loader, {{"Load", CallArg(1)}});
    // Painted like PLAY, but not interactable and given no calls: a press here must leave the
    // scene as it is.
    GameObject& off = widget(panel, "Locked", {0.5f, 0.25f}, {320, 90});
    off.addComponent<Image>().color = kPlayButton;
    label(off, "LOCKED", 36);
    off.addComponent<Button>().interactable = false;
}

void buildGarage(Scene& s) {
    camera(s, {4, 3, -7}, {12, -25, 0});
    mesh(s, "Floor", MeshShape::Plane, {0, 0, 0}, {30, 1, 30}, Color::white(), "tiles", {8, 8});
    car(s, {0, 0, 0}, {0.85f, 0.12f, 0.15f, 1});
    GameObject& loader = s.createObject("Loader");
    loader.addComponent<Loader>();
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& bar = widget(canvas, "Bar", {0.5f, 0.08f}, {1280, 110});
    bar.addComponent<Image>().color = kGaragePanel;
    GameObject& name = widget(bar, "Name", {0.25f, 0.5f}, {500, 80});
    label(name, "Red Roadster", 40);
    auto& volume = widget(canvas, "Volume", {0.25f, 0.3f}, {400, 40}).addComponent<Slider>();
    // Starts halfway without a change event, so that a click near the end is a clear move.
    volume.setValueWithoutNotify(0.5f);
    button(canvas, "Go", {0.75f, 0.3f}, kGoButton, "GO", loader, {{"Portrait", {}}, {"Load", CallArg(2)}});
    // The banner is held by the engine's overlays under this id, not by the scene's objects;
    // buildRoad takes it down by the same id.
    s.engine().overlays().showBanner("top", {"Test banner 320x50", {320, 50}, OverlayAnchor::Top});
}

void buildRoad(Scene& s) {
    s.engine().overlays().hideBanner("top");
    camera(s, {0, 9, -10}, {35, 0, 0});
    // Lies a hundredth below the road, because two planes at one height would fight over the same
    // depth and flicker.
    mesh(s, "Grass", MeshShape::Plane, {0, -0.01f, 0}, {300, 1, 300}, Color::white(), "grass", {60, 60});
    mesh(s, "Road", MeshShape::Plane, {0, 0, 20}, {8, 1, 60}, Color::white(), "road", {1, 6});
    car(s, {0, 0, 0}, {0.15f, 0.35f, 0.9f, 1});
    // Six rows 8 apart, from z = 6 to 6 + 5 * 8 = 46, make 18 meshes; with the car's six and the
    // two planes the scene has 26.
    for (int i = 0; i < 6; ++i) {
        float z = 6.0f + static_cast<float>(i) * 8;
        mesh(s, "Trunk", MeshShape::Cylinder, {-7, 1, z}, {0.4f, 2, 0.4f}, {0.45f, 0.3f, 0.18f, 1});
        mesh(s, "Crown", MeshShape::Sphere, {-7, 2.8f, z}, {2.2f, 2.2f, 2.2f}, {0.2f, 0.6f, 0.25f, 1});
        mesh(s, "Cone", MeshShape::Wedge, {5, 0.5f, z}, {1, 1, 1}, {1, 0.5f, 0.1f, 1});
    }
    GameObject& loader = s.createObject("Loader");
    loader.addComponent<Loader>();
    GameObject& canvas = s.createObject("Canvas");
    // Matches the portrait window, so a reference pixel is a screen pixel there and HOME sits at
    // (360, 102).
    canvas.addComponent<Canvas>().referenceSize = {720, 1280};
    GameObject& score = widget(canvas, "Score", {0.5f, 0.92f}, {600, 100});
    label(score, "Score 0", 56);
    button(canvas, "Home", {0.5f, 0.08f}, kGoButton, "HOME", loader,
           {{"Landscape", {}}, {"Load", CallArg(0)}});
}

} // namespace

void mesh(Scene& s, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale, Color color,
          const std::string& texture, Vec2 tiles) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.shape = shape;
    r.material.color = color;
    r.material.texture = texture;
    r.material.textureScale = tiles;
}

// Registers the builders without loading a scene; the caller starts one. The indices are the ones
// the buttons pass: 1 from PLAY, 2 from GO and 0 from HOME.
void installTestScenes(Engine& engine) {
    engine.scenes().setBuildList(
        {{0, "Start", buildStart}, {1, "Garage", buildGarage}, {2, "Road", buildRoad}});
}

} // namespace testing_support
