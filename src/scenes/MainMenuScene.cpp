// The "MainMenu" scene: the intro set and cameras, the garage's display vehicles, and the menu's
// canvas, whose object carries the controller. The canvas children are drawn in order, so the
// covers and loading panels come last; children 1, 2 and 8 are addressed by position.

#include "scenes/HideWhileActive.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/ShowWhenRewardReady.h"
#include "scenes/VehicleModel.h"

#include "gameplay/coinCounter.h"
#include "menu/CutsceneHeli.h"
#include "menu/LevelLockImages.h"
#include "menu/LevelLockTwoMode.h"
#include "menu/Mainmenu2.h"
#include "menu/WheelPicker.h"
#include "menu/WorldPages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"

#include <array>
#include <string>

namespace scenes {

namespace {

using engine::Binding;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using kit::mesh;
using kit::widget;

// Outside pages: placeholders of our own until the store pages exist.
constexpr const char* kRateUsPage = "https://example.com/parking/rate";
constexpr const char* kMoreGamesPage = "https://example.com/parking/more-games";
constexpr const char* kPrivacyPolicyPage = "https://example.com/parking/privacy";
constexpr const char* kBusAdPage = "https://example.com/parking/bus-game";
constexpr const char* kTractorAdPage = "https://example.com/parking/tractor-game";

namespace palette {
// The fourth number is opacity: panel at 0.88 and lock at 0.75 leave what lies behind partly
// visible, while cover and loading at 1 hide it completely.
constexpr Color panel{0.07f, 0.11f, 0.2f, 0.88f};
constexpr Color cover{0, 0, 0, 1};
constexpr Color loading{0.05f, 0.08f, 0.15f, 1};
constexpr Color orange{0.96f, 0.56f, 0.14f, 1};
constexpr Color green{0.2f, 0.72f, 0.35f, 1};
constexpr Color blue{0.2f, 0.5f, 0.9f, 1};
constexpr Color grey{0.45f, 0.48f, 0.55f, 1};
constexpr Color red{0.85f, 0.25f, 0.22f, 1};
constexpr Color gold{1.0f, 0.83f, 0.2f, 1};
constexpr Color lock{0.1f, 0.1f, 0.12f, 0.75f};
} // namespace palette

// Returns the Text component rather than its object, so a caller can go on to set colour or
// alignment, or take a ref to it. With the defaults, the label sits in the middle of its parent.
engine::Text& label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                    Vec2 at = {0.5f, 0.5f}, Vec2 offset = {}, Vec2 size = {600, 60}) {
    GameObject& o = widget(parent, name, at, offset, size);
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

// Other builders here count on the child named "Label": the wheel swatches and the "TODAY" button
// look it up by name, so renaming it makes kit::require throw. The binding is taken by value and
// moved into the button's list.
engine::Button& button(GameObject& parent, const std::string& name, const std::string& caption, Vec2 at,
                       Vec2 offset, Vec2 size, Color color, Binding onClick) {
    GameObject& o = widget(parent, name, at, offset, size);
    o.addComponent<engine::Image>().color = color;
    auto& b = o.addComponent<engine::Button>();
    b.onClick.push_back(std::move(onClick));
    // The caption size follows the button's height: the 80-high "SETTINGS" button gets 32, the
    // 60-high "RATE" button 26, and exactly 70 counts as tall.
    auto& text = label(o, "Label", caption, size.y >= 70 ? 32 : 26, {0.5f, 0.5f}, {}, size);
    text.color = Color::white();
    return b;
}

// Caption and track share the row y. Measured from their centres at x = 120 and 430, the caption
// spans 10 to 230 and the track 260 to 600, all in the right half of the parent.
engine::Slider& slider(GameObject& parent, const std::string& name, const std::string& caption, float y,
                       Binding onChange) {
    label(parent, name + "Label", caption, 28, {0.5f, 0.5f}, {120, y}, {220, 50}).align =
        engine::TextAlign::Left;
    GameObject& o = widget(parent, name, {0.5f, 0.5f}, {430, y}, {340, 36});
    o.addComponent<engine::Image>().color = palette::grey;
    auto& s = o.addComponent<engine::Slider>();
    // The value is set without notification and before the binding is attached, so building the
    // slider at full does not call the menu operation.
    s.setValueWithoutNotify(1);
    s.onValueChanged.push_back(std::move(onChange));
    return s;
}

// The coin balance, where coins are earned and spent.
void coinBalance(GameObject& panel, Vec2 at, Vec2 offset) {
    GameObject& box = widget(panel, "CoinBalance", at, offset, {300, 60});
    box.addComponent<engine::Image>().color = palette::panel;
    label(box, "Caption", "COINS", 26, {0, 0.5f}, {70, 0}, {120, 60}).color = palette::gold;
    auto& amount = label(box, "Amount", "", 30, {1, 0.5f}, {-90, 0}, {170, 60});
    box.addComponent<coinCounter>().CoinText = amount.ref<engine::Text>();
}

// A panel's opening and reverse animations. Each reverse clip is shorter than the first wait of
// every move that follows it, so it has finished before the panel is switched off.
constexpr double kOpenLength = 0.3;
constexpr double kReverseLength = 0.5;
// The intro vehicles' drive, the camera flight and the timer that ends the intro share this length
// and stay in step when it changes. The flight's middle key is a literal 5 and does not follow, so
// it has to stay between 0 and this value.
constexpr double kIntroLength = 10;

// "Open" plays by itself when the panel is enabled. The reverse clip is only stored under the
// caller's name and nothing here starts it, so whatever closes the panel must use the same string.
void panelAnimations(GameObject& panel, const std::string& reverseClip) {
    auto& a = panel.addComponent<engine::Animation>();
    engine::AnimationClip open{"Open", kOpenLength, false, {}, {}};
    // Only the scale slot of each key is filled, and z stays 1. The reverse clip ends at 0.6, so a
    // closed panel can be left shrunk; "Open" runs from 0.85 to 1 at the next enable and brings it
    // back to full size.
    open.keys = {{0, {}, {}, Vec3{0.85f, 0.85f, 1}}, {kOpenLength, {}, {}, Vec3{1, 1, 1}}};
    engine::AnimationClip reverse{reverseClip, kReverseLength, false, {}, {}};
    reverse.keys = {{0, {}, {}, Vec3{1, 1, 1}}, {kReverseLength, {}, {}, Vec3{0.6f, 0.6f, 1}}};
    a.clips = {open, reverse};
    a.playOnEnable = "Open";
}

// The title is a child named "Title", which worldPages looks up again. The panel is returned
// active; its builders switch it off themselves after adding the buttons.
GameObject& menuPanel(GameObject& canvas, const std::string& name, const std::string& reverseClip,
                      const std::string& title) {
    GameObject& p = kit::cover(canvas, name, palette::panel);
    panelAnimations(p, reverseClip);
    label(p, "Title", title, 48, {0.5f, 1}, {0, -150}, {900, 80}).color = palette::gold;
    return p;
}

// A display vehicle: the garage's vehicle as it is driven; its wheels "FL", "FR", "RL", "RR"
// each hold the rim that the wheel picker restyles. Its turntable animation runs only in the
// garage.
GameObject& displayVehicle(engine::Scene& scene, const std::string& name, const VehicleShape& shape) {
    GameObject& car = scene.createObject(name);
    vehicleModel(car, shape);
    vehicleLights(car, shape);
    auto& turntable = car.addComponent<engine::Animation>();
    engine::AnimationClip spin{"Turntable", 8, true, {}, {}};
    // One full turn in 8 ends in the orientation it began with, so the loop shows no jump. The
    // component is then disabled, so the clip waits until something enables it.
    spin.keys = {{0, {}, Vec3{0, 0, 0}, {}}, {8, {}, Vec3{0, 360, 0}, {}}};
    turntable.clips = {spin};
    turntable.playOnEnable = "Turntable";
    turntable.setEnabled(false);
    return car;
}

// The position must be set before lookAt, since the direction depends on where the camera stands.
// Depth orders cameras that are active together: main camera 0, intro camera 1, garage camera 2,
// the higher drawn over the lower.
GameObject& camera(engine::Scene& scene, const std::string& name, Vec3 position, Vec3 lookAt, int depth) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().lookAt(lookAt);
    o.addComponent<engine::Camera>().depth = depth;
    return o;
}

// Carries the objects from buildWorld to buildMainMenuScene, which turns them into refs on the
// menu. The pointers own nothing: the scene creates the objects, and this struct lives only as
// long as the build.
struct World {
    GameObject *maincamera, *garagecam, *cutscenecam, *jeepcut, *floor, *menuCarPos, *garageCarPos;
    std::array<GameObject*, 5> cars;
    engine::AudioSource* music;
};

// Builds everything that stands in 3D space, in separate places: the menu marker at x = 3, the
// garage at x = 40 and the intro set at x = -20. Main camera, garage camera and garage floor start
// inactive, which leaves the intro camera as the only active one.
World buildWorld(engine::Scene& scene) {
    World w{};
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>().intensity = 1.1f;

    GameObject& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({200, 1, 200});
    mesh(ground, engine::MeshShape::Plane, Color{0.36f, 0.6f, 0.32f, 1});

    // Menu backdrop: the vehicle on show stands on the menu marker in front of the main camera.
    w.menuCarPos = &scene.createObject("MenuCarPos");
    w.menuCarPos->transform().setPosition({3, 0, 0});
    w.menuCarPos->transform().setEulerAngles({0, -35, 0});
    w.maincamera = &camera(scene, "MainCamera", {0, 3, -9}, {1.5f, 0.8f, 0}, 0);
    w.maincamera->setTag("MainCamera");
    w.maincamera->setActive(false);

    // Garage: floor, marker and camera away from the menu backdrop. Its camera draws over the
    // intro camera, which may still run when the player reaches the garage.
    w.floor = &scene.createObject("GarageFloor");
    // The ground plane lies at y = 0, so the floor is raised by 0.01; two surfaces at the same
    // height would flicker through each other. The vehicle marker sits a further 0.01 up.
    w.floor->transform().setPosition({40, 0.01f, 0});
    w.floor->transform().setLocalScale({14, 1, 14});
    mesh(*w.floor, engine::MeshShape::Plane, Color{0.3f, 0.31f, 0.35f, 1});
    w.floor->setActive(false);
    w.garageCarPos = &scene.createObject("GarageCarPos");
    w.garageCarPos->transform().setPosition({40, 0.02f, 0});
    w.garagecam = &camera(scene, "GarageCamera", {40, 3.2f, -8}, {40, 0.8f, 0}, 2);
    w.garagecam->setActive(false);

    // Intro: a vehicle set on the road and a camera flying past it until the intro ends.
    w.jeepcut = &scene.createObject("IntroSet");
    w.jeepcut->transform().setPosition({-20, 0, 10});
    // Centred at 0.02 and 0.04 high, the box rests on the ground. Its length of 60 reaches 30
    // either way from the set's origin, well beyond the stretch the vehicles cover.
    kit::shaped(*w.jeepcut, "Road", engine::MeshShape::Box, {0, 0.02f, 0}, {6, 0.04f, 60},
                Color{0.2f, 0.2f, 0.22f, 1});
    constexpr Color jeepRed{0.85f, 0.2f, 0.15f, 1}, trailerWhite{0.9f, 0.9f, 0.85f, 1};
    constexpr VehicleShape jeep{{2, 1.0f, 4}, jeepRed, jeepRed, 0.4f, 0.45f, 0.7f, 0.55f, -0.1f},
        trailer{{1.9f, 0.6f, 3}, trailerWhite, trailerWhite, 0.35f, 0.35f, 0};
    GameObject& jeepModel = kit::node(*w.jeepcut, "Jeep");
    vehicleModel(jeepModel, jeep);
    vehicleLights(jeepModel, jeep);
    constexpr float trailerBehind = 4.2f;
    GameObject& trailerModel = kit::node(*w.jeepcut, "Trailer", {0, 0, -trailerBehind});
    vehicleModel(trailerModel, trailer);
    vehicleLamps(kit::node(trailerModel, "TailLights"), trailer, LampEnd::Tail, vehicleColors::tailLamp);
    // Fills the gap between the two bodies: the jeep, 4 long, ends at z = -2, and the trailer, 3
    // long and 4.2 back, begins at -2.7. The bar is 0.7 long and centred at -2.35. If
    // trailerBehind or either length changes, the bar has to change too.
    kit::shaped(trailerModel, "TowBar", engine::MeshShape::Box, {0, 0.45f, 1.85f}, {0.15f, 0.1f, 0.7f},
                Color{0.15f, 0.15f, 0.17f, 1});
    // Both roll slowly up the road while the camera flies past (their wheels turn as they go).
    for (auto [model, behind] : {std::pair{&jeepModel, 0.0f}, std::pair{&trailerModel, trailerBehind}}) {
        auto& drive = model->addComponent<engine::Animation>();
        engine::AnimationClip clip{"Drive", kIntroLength, true, {}, {}};
        // The trailer's distance is built into its keys, because they set the position anew: the
        // jeep goes from z = -3 to 5 and the trailer from -7.2 to 0.8. Both cover 8 units in the
        // same time, which keeps the tow bar attached.
        clip.keys = {{0, Vec3{0, 0, -3 - behind}, {}, {}}, {kIntroLength, Vec3{0, 0, 5 - behind}, {}, {}}};
        drive.clips = {clip};
        drive.playOnEnable = "Drive";
    }
    w.cutscenecam = &camera(scene, "CutsceneCamera", {-26, 4, -10}, {-20, 1, 10}, 1);
    auto& flight = w.cutscenecam->addComponent<engine::Animation>();
    engine::AnimationClip intro{"Flight", kIntroLength, true, {}, {}};
    // The last key repeats the first, so the looping flight returns to its start without a jump.
    // Change one and the other must follow.
    intro.keys = {{0, Vec3{-26, 4, -10}, Vec3{15, 20, 0}, {}},
                  {5, Vec3{-14, 6, 0}, Vec3{25, -40, 0}, {}},
                  {kIntroLength, Vec3{-26, 4, -10}, Vec3{15, 20, 0}, {}}};
    flight.clips = {intro};
    flight.playOnEnable = "Flight";

    // World::cars has five slots and buildMainMenuScene dereferences all of them, so
    // kDrivenVehicles must have exactly five entries. Their order decides which vehicle becomes
    // the menu's car1 to car5.
    for (std::size_t i = 0; i < kDrivenVehicles.size(); ++i)
        w.cars[i] = &displayVehicle(scene, "Car" + std::to_string(i + 1), kDrivenVehicles[i]);

    GameObject& music = scene.createObject("Music");
    w.music = &music.addComponent<engine::AudioSource>();
    w.music->clip = "menu_music";
    w.music->loop = true;
    w.music->playOnAwake = true;
    return w;
}

// The two lists run in parallel and leave out level 1: index 0 is level 2 and index 3 is level 5.
// The lock components receive them as they are, so both must be filled together.
struct LevelPanel {
    GameObject* panel;
    std::vector<engine::Ref<GameObject>> locks, buttons;
};

// Five level buttons: the first always pressable, the other four locked behind a picture
// until the panel's lock display opens them.
LevelPanel levelPanel(GameObject& canvas, const std::string& name, const std::string& reverseClip,
                      const std::string& title, const engine::Ref<GameObject>& menu) {
    LevelPanel lp;
    lp.panel = &menuPanel(canvas, name, reverseClip, title);
    for (int level = 1; level <= 5; ++level) {
        std::string n = std::to_string(level);
        // The row is centred on level 3, with offsets from -440 to 440 and gaps of 40 between
        // buttons 180 wide. Both modes' panels send the same "level1" to "level5", so the argument
        // alone does not tell the menu which mode is meant.
        auto& b = button(*lp.panel, "Level" + n, "LEVEL " + n, {0.5f, 0.5f}, {(level - 3) * 220.0f, 20},
                         {180, 180}, palette::blue, {menu, "MenuSelection", "level" + n});
        if (level == 1)
            continue;
        // The level is shut in two ways: the button takes no presses, and the picture covers it,
        // drawn over the caption as a later child. Opening it means undoing both, and refs to both
        // are kept for that.
        b.interactable = false;
        GameObject& lockPicture = kit::cover(b.gameObject(), "Lock", palette::lock);
        lockPicture.getComponent<engine::Image>()->sprite = "lock";
        lp.locks.push_back(lockPicture.ref());
        lp.buttons.push_back(b.gameObject().ref());
    }
    button(*lp.panel, "BackButton", "BACK", {0, 0}, {130, 70}, {200, 80}, palette::grey,
           {menu, "MenuSelection", "backfromlevel"});
    lp.panel->setActive(false);
    return lp;
}

// The pages of the worlds beyond the car-parking panel's five levels, and the panel's two ways
// to them: "MORE LEVELS" and the day's level.
void worldPages(GameObject& canvas, GameObject& levelPanel, const engine::Ref<GameObject>& menu) {
    constexpr int kTiles = 12, kColumns = 6;
    // This component sits on the same canvas object as Mainmenu2, so the bindings of both have the
    // same target and only the operation name tells them apart.
    auto& pages = canvas.addComponent<WorldPages>();
    const engine::Ref<GameObject> self = canvas.ref();
    auto call = [&](const char* operation, engine::CallArg arg = {}) {
        return Binding{self, operation, std::move(arg)};
    };
    button(levelPanel, "MoreLevelsButton", "MORE LEVELS", {1, 0}, {-200, 70}, {300, 80}, palette::orange,
           call("open"));
    auto& today = button(levelPanel, "TodayButton", "TODAY", {0.5f, 0}, {0, 70}, {300, 80}, palette::green,
                         call("today"));
    GameObject& panel = menuPanel(canvas, "WorldPanel", "WorldPanelAnimRev", "");
    pages.Title = kit::require(panel, "Title").getComponent<engine::Text>()->ref<engine::Text>();
    pages.Caption = label(panel, "Caption", "", 26, {0.5f, 1}, {0, -205}, {1000, 40}).ref<engine::Text>();
    for (int i = 0; i < kTiles; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        // Six columns give x from -450 to 450, with 2.5 as their middle, and two rows give y = 40
        // and -140. Tile 8 (i = 7) is column 1, row 1, and so stands at -270, -140. The 2.5 has to
        // change with kColumns.
        const float x = (static_cast<float>(column) - 2.5f) * 180, y = 40.0f - static_cast<float>(row) * 180;
        // The binding carries the zero-based i, which is also the tile's index in pages.Tiles,
        // while the object's name counts from 1.
        auto& b = button(panel, "Tile" + std::to_string(i + 1), "", {0.5f, 0.5f}, {x, y}, {165, 160},
                         palette::blue, call("play", i));
        WorldPages::Tile tile;
        tile.button = b.gameObject().ref();
        tile.name =
            label(b.gameObject(), "Name", "", 20, {0.5f, 0.5f}, {0, 30}, {176, 60}).ref<engine::Text>();
        tile.stars =
            label(b.gameObject(), "Stars", "", 34, {0.5f, 0.5f}, {0, -35}, {176, 50}).ref<engine::Text>();
        tile.stars->color = palette::gold;
        GameObject& lock = kit::cover(b.gameObject(), "Lock", palette::lock);
        lock.getComponent<engine::Image>()->sprite = "lock";
        tile.lock = lock.ref();
        pages.Tiles.push_back(tile);
    }
    button(panel, "PreviousButton", "<", {0, 0.5f}, {45, -50}, {70, 120}, palette::grey, call("previous"));
    button(panel, "NextButton", ">", {1, 0.5f}, {-45, -50}, {70, 120}, palette::grey, call("next"));
    button(panel, "BackButton", "BACK", {0, 0}, {130, 70}, {200, 80}, palette::grey, call("back"));
    panel.setActive(false);
    pages.LevelPanel = levelPanel.ref();
    pages.Pages = panel.ref();
    pages.TodayLabel =
        kit::require(today.gameObject(), "Label").getComponent<engine::Text>()->ref<engine::Text>();
    pages.Menu = menu;
}

} // namespace

// Builds the 3D world first, then the canvas with its menu component, then the panels in a fixed
// order, and connects them through refs. Buttons reach the menu by operation name, so a misspelt
// name is not caught when this compiles. The menu's refs are not complete until the last
// assignments, so its operations must not run during the build.
void buildMainMenuScene(engine::Scene& scene) {
    World world = buildWorld(scene);

    GameObject& canvas = scene.createObject("MainMenu");
    canvas.addComponent<engine::Canvas>().referenceSize = {1280, 720};
    auto& menu = canvas.addComponent<Mainmenu2>();
    const engine::Ref<GameObject> self = canvas.ref();
    // Both shorthands target the canvas object: call names an operation directly, while command
    // passes a word to "MenuSelection", which has to recognise it.
    auto call = [&](const char* operation, engine::CallArg arg = {}) {
        return Binding{self, operation, std::move(arg)};
    };
    auto command = [&](const char* name) { return call("MenuSelection", name); };

    // 0: mode selection.
    GameObject& modes = menuPanel(canvas, "ModeSelectionPanel", "ModePnlAnimRev", "SELECT MODE");
    button(modes, "DrivingSchoolButton", "DRIVING SCHOOL", {0.5f, 0.5f}, {-330, 0}, {300, 200}, palette::blue,
           call("Selectmode1"));
    button(modes, "CarParkingButton", "CAR PARKING", {0.5f, 0.5f}, {0, 0}, {300, 200}, palette::green,
           call("Selectmode2"));
    button(modes, "ZigZagButton", "ZIG ZAG", {0.5f, 0.5f}, {330, 0}, {300, 200}, palette::orange,
           call("ZigZag"));
    button(modes, "BackButton", "BACK", {0, 0}, {130, 70}, {200, 80}, palette::grey, command("backfrommode"));
    modes.setActive(false);

    // 1: main menu, over the 3D backdrop. The intro's buttons and its timer belong to it, so the
    // intro can only end while the panel is on screen; the menu's own widgets wait until the
    // intro is over, so the intro screen shows the intro alone.
    GameObject& mainPanel = kit::cover(canvas, "MainMenuPanel", Color::clear());
    panelAnimations(mainPanel, "MenuAnimRev");
    {
        GameObject& column = widget(mainPanel, "Column", {0, 0}, {}, {});
        auto& rect = *column.getComponent<engine::UiRect>();
        // widget() ties both anchors to the bottom left corner; moving this one stretches the
        // column over the full height and 36% of the width, about 461 of the 1280 reference units.
        // A size of 0 adds nothing to that span. The buttons' anchor 0.18 is half of 0.36, which
        // centres them in the column, so the two numbers belong together.
        rect.anchorMax = {0.36f, 1};
        rect.size = {0, 0};
        column.addComponent<engine::Image>().color = palette::panel;
        constexpr Vec2 top{0.18f, 1}, bottom{0.18f, 0};
        label(mainPanel, "Title", "PARKING SCHOOL", 44, top, {0, -150}, {440, 80}).color = palette::gold;
        button(mainPanel, "PlayButton", "PLAY", top, {0, -255}, {340, 100}, palette::green, call("Play"));
        button(mainPanel, "SettingButton", "SETTINGS", top, {0, -355}, {340, 80}, palette::blue,
               command("setting"));
        button(mainPanel, "ExitButton", "EXIT", top, {0, -445}, {340, 80}, palette::red, command("exit"));
        button(mainPanel, "RateUsButton", "RATE", bottom, {-150, 150}, {140, 60}, palette::grey,
               command("rateus"));
        button(mainPanel, "MoreGamesButton", "MORE", bottom, {0, 150}, {140, 60}, palette::grey,
               command("more"));
        button(mainPanel, "PrivacyButton", "PRIVACY", bottom, {150, 150}, {140, 60}, palette::grey,
               command("privacy"));
        button(mainPanel, "BusAdButton", "BUS GAME", bottom, {-85, 60}, {160, 70}, palette::orange,
               call("BusAdBtn"));
        button(mainPanel, "TractorAdButton", "TRACTOR GAME", bottom, {85, 60}, {160, 70}, palette::orange,
               call("TractorAdBtn"));
        button(mainPanel, "FreeCoinsButton", "+1000 FREE", {1, 1}, {-380, -150}, {220, 70}, palette::gold,
               call("Addcoinbtn"));
        button(mainPanel, "BonusCoinBtn", "+1000 (AD)", {1, 1}, {-140, -150}, {220, 70}, palette::green,
               call("MenuReward", "BonusCoinBtn"));
        // The offset -260 is halfway between the coin buttons at -380 and -140, which centres the
        // balance beneath them.
        coinBalance(mainPanel, {1, 1}, {-260, -225});
    }
    auto& menuAfterIntro = mainPanel.addComponent<scenes::HideWhileActive>();
    menuAfterIntro.watched = world.cutscenecam->ref();
    // Takes the children present at this moment. The intro buttons and the timer are added
    // afterwards and so stay out of the list; created earlier, they would be hidden during the
    // intro they serve. A menu widget added below this loop would show during the intro.
    for (const auto& child : mainPanel.children())
        menuAfterIntro.widgets.push_back(child->ref());
    // Continue in the middle whether or not the skip offer (shown only while its ad is ready)
    // stands above it.
    GameObject& introButtons = widget(mainPanel, "IntroButtons", {0.5f, 0}, {0, 140}, {400, 190});
    button(introButtons, "ContinueButton", "TAP TO CONTINUE", {0.5f, 0.5f}, {0, -50}, {340, 90},
           palette::orange, command("startmainmenu"));
    button(introButtons, "SkipBtn", "SKIP INTRO (AD)", {0.5f, 0.5f}, {0, 52}, {300, 70}, palette::grey,
           call("MenuReward", "SkipBtn"));
    introButtons.addComponent<scenes::ShowWhenRewardReady>().button = "SkipBtn";
    introButtons.setActive(false);
    // The intro lasts this long on screen; its end is the cut-scene's end hook.
    GameObject& introTimer = mainPanel.createChild("IntroTimer");
    introTimer.addComponent<CutsceneHeli>();
    auto& timer = introTimer.addComponent<engine::Animation>();
    // The clip has no keys and moves nothing; it serves as a clock that starts when the main panel
    // is enabled. It does not loop, so one run calls "EndCutscene" once, on the timer object
    // itself, where CutsceneHeli sits.
    engine::AnimationClip introClip{"Intro", kIntroLength, false, {}, {}};
    introClip.onEnd.push_back({introTimer.ref(), "EndCutscene", {}});
    timer.clips = {introClip};
    timer.playOnEnable = "Intro";
    mainPanel.setActive(false);

    // 2: garage.
    GameObject& garage = canvas.createChild("GaragePanel");
    {
        auto& rect = garage.addComponent<engine::UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        panelAnimations(garage, "GaragePnlAnimRev");
        label(garage, "Title", "GARAGE", 48, {0.5f, 1}, {0, -150}, {600, 80}).color = palette::gold;
        coinBalance(garage, {0.5f, 1}, {0, -220});
        button(garage, "BackButton", "BACK", {0, 0}, {130, 70}, {200, 80}, palette::grey,
               command("backfromselection"));
        auto& leftArrow = button(garage, "LeftArrow", "<", {0, 0.5f}, {90, 40}, {110, 110}, palette::orange,
                                 call("CarNumberDecrease"));
        leftArrow.gameObject().setActive(false); // vehicle 1 is shown first
        button(garage, "RightArrow", ">", {1, 0.5f}, {-90, 40}, {110, 110}, palette::orange,
               call("CarNumberIncrease"));
        GameObject& priceTag = widget(garage, "PriceTag", {0.5f, 0}, {0, 230}, {260, 70});
        priceTag.addComponent<engine::Image>().color = palette::panel;
        auto& price = label(priceTag, "Price", "", 36, {0.5f, 0.5f}, {}, {260, 70});
        price.color = palette::gold;
        // Buy and Select share one spot, with Select drawn on top while both are active. The menu
        // receives a ref to each, so it can show the one that applies.
        auto& buy = button(garage, "BuyButton", "BUY", {0.5f, 0}, {0, 140}, {300, 90}, palette::green,
                           call("BuyMethod"));
        auto& select = button(garage, "SelectButton", "SELECT", {0.5f, 0}, {0, 140}, {300, 90},
                              palette::green, call("Select"));

        GameObject& wheels = widget(garage, "WheelPicker", {1, 0}, {-250, 200}, {460, 160});
        auto& picker = wheels.addComponent<WheelPicker>();
        const std::array<engine::MeshShape, 3> shapes = {
            engine::MeshShape::Cylinder, engine::MeshShape::Sphere, engine::MeshShape::Capsule};
        const std::array<Color, 9> rims = {{{0.12f, 0.12f, 0.12f, 1},
                                            {0.75f, 0.75f, 0.78f, 1},
                                            {0.9f, 0.75f, 0.2f, 1},
                                            {0.8f, 0.2f, 0.2f, 1},
                                            {0.2f, 0.4f, 0.85f, 1},
                                            {0.2f, 0.7f, 0.3f, 1},
                                            {0.95f, 0.95f, 0.95f, 1},
                                            {0.55f, 0.3f, 0.75f, 1},
                                            {0.95f, 0.5f, 0.1f, 1}}};
        static constexpr const char* kWheelOps[] = {
            "WheelChangeOne", "WheelChangeTwo",   "WheelChangeThree", "WheelChangeFour", "WheelChangeFive",
            "WheelChangeSix", "WheelChangeSeven", "WheelChangeEight", "WheelChangeNine"};
        for (int k = 0; k < 9; ++k) {
            // Shape and material are stored at the same index k as the button, so both lists must
            // grow together. Shapes repeat every three while the colours do not: wheel 5 (k = 4)
            // is a sphere in the fifth colour.
            picker.Wheels.push_back(shapes[static_cast<std::size_t>(k % 3)]);
            engine::Material m;
            m.name = "Wheel" + std::to_string(k + 1);
            m.color = rims[static_cast<std::size_t>(k)];
            picker.WheelMat.push_back(m);
            // Five swatches stand in the upper row and four in the lower, 90 apart: k = 4 lands at
            // 180, 45 and k = 5 starts again at -180, -45.
            float x = static_cast<float>(k % 5) * 90 - 180;
            float y = k < 5 ? 45 : -45;
            // These bindings go to the picker's own object, not to the canvas, and carry no
            // argument. The choice lies in the operation name, so kWheelOps must keep the order of
            // the rims.
            auto& b = button(wheels, "Wheel" + std::to_string(k + 1), std::to_string(k + 1), {0.5f, 0.5f},
                             {x, y}, {76, 66}, m.color, {wheels.ref(), kWheelOps[k], {}});
            // A weighted brightness in which green counts most. The second rim gives 0.225 + 0.45
            // + 0.078 = 0.753 and gets a dark number; the ninth, orange, gives 0.285 + 0.3 + 0.01
            // = 0.595 and just keeps the white one.
            float lightness = 0.3f * m.color.r + 0.6f * m.color.g + 0.1f * m.color.b;
            if (lightness > 0.6f) // a dark number on the light swatches
                kit::require(b.gameObject(), "Label").getComponent<engine::Text>()->color =
                    Color{0.1f, 0.1f, 0.12f, 1};
        }

        GameObject& success = widget(garage, "PopUpSuccess", {0.5f, 0.5f}, {0, 0}, {520, 160});
        success.addComponent<engine::Image>().color = palette::green;
        label(success, "Message", "VEHICLE UNLOCKED!", 40, {0.5f, 0.5f}, {}, {520, 160});
        success.setActive(false);
        GameObject& enough = widget(garage, "PopUpEnough", {0.5f, 0.5f}, {0, 0}, {520, 160});
        enough.addComponent<engine::Image>().color = palette::red;
        label(enough, "Message", "NOT ENOUGH COINS", 40, {0.5f, 0.5f}, {}, {520, 160});
        enough.setActive(false);

        menu.left = leftArrow.gameObject().ref();
        // No variable was kept for the right arrow, so it is found by name; renaming the button
        // above without this string makes the build throw.
        menu.right = kit::require(garage, "RightArrow").ref();
        menu.CarCoins = price.ref<engine::Text>();
        menu.BuyButton = buy.gameObject().ref();
        menu.SelectButton = select.gameObject().ref();
        menu.PopUpSuccess = success.ref();
        menu.PopUpEnough = enough.ref();
    }
    garage.setActive(false);

    // 3, 4: the level panels of the two parking modes.
    LevelPanel mode1 = levelPanel(canvas, "Mode1Panel", "LevelPanelAnimRev", "DRIVING SCHOOL", self);
    auto& locks1 = mode1.panel->addComponent<LevelLockImages>();
    locks1.levels = mode1.locks;
    locks1.Levelbtns = mode1.buttons;
    LevelPanel mode2 = levelPanel(canvas, "Mode2Panel", "ParkingModeLevelsRev", "CAR PARKING", self);
    auto& locks2 = mode2.panel->addComponent<LevelLockTwoMode>();
    locks2.LockImage = mode2.locks;
    locks2.LevelBtns = mode2.buttons;

    // 5: settings.
    GameObject& settings = menuPanel(canvas, "SettingPanel", "SettingPnlAnimRev", "SETTINGS");
    // Sound and effects differ only in the ending of their operations, "changevolume" and
    // "changevolume1", and become the menu's volumeslider and volumeslider1. Swapping one pair
    // without the other would cross the two sliders.
    auto& musicSlider = slider(settings, "MusicSlider", "MUSIC", 130, call("updatevolume"));
    auto& soundSlider = slider(settings, "SoundSlider", "SOUND", 40, call("changevolume"));
    auto& soundSlider1 = slider(settings, "EffectsSlider", "EFFECTS", -50, call("changevolume1"));
    label(settings, "ControlsLabel", "CONTROLS", 28, {0.5f, 0.5f}, {120, -140}, {220, 50}).align =
        engine::TextAlign::Left;
    button(settings, "SteeringButton", "STEERING", {0.5f, 0.5f}, {320, -140}, {190, 70}, palette::blue,
           call("Steering"));
    button(settings, "ArrowsButton", "ARROWS", {0.5f, 0.5f}, {520, -140}, {190, 70}, palette::blue,
           call("Arrows"));
    // The two ways out take different paths: this button calls "SettingBack" directly, while "X"
    // sends "BackFromSetting" through "MenuSelection".
    button(settings, "BackButton", "SAVE & BACK", {1, 0}, {-200, 90}, {300, 80}, palette::green,
           call("SettingBack"));
    button(settings, "CloseButton", "X", {1, 1}, {-60, -160}, {80, 80}, palette::red,
           command("BackFromSetting"));
    // Where the browser may clear the site's storage: the progress as a text to keep.
    auto& saveCode = button(settings, "SaveCodeButton", "SAVE CODE", {0.5f, 0.5f}, {-300, -240}, {220, 70},
                            palette::grey, command("savecode"));
    auto& restore = button(settings, "RestoreButton", "RESTORE", {0.5f, 0.5f}, {-60, -240}, {220, 70},
                           palette::grey, command("restore"));
    settings.setActive(false);

    // 6: exit confirmation.
    GameObject& exitPanel = menuPanel(canvas, "ExitPanel", "ExitPnlAnimRev", "QUIT THE GAME?");
    button(exitPanel, "YesButton", "YES", {0.5f, 0.5f}, {100, -20}, {240, 90}, palette::red, command("yes"));
    button(exitPanel, "NoButton", "NO", {0.5f, 0.5f}, {380, -20}, {240, 90}, palette::green, command("no"));
    exitPanel.setActive(false);

    // 7: the notice shown when no rewarded ad can be offered.
    GameObject& noAd = widget(canvas, "AdNotAvailable", {0.5f, 0.5f}, {0, 0}, {560, 140});
    noAd.addComponent<engine::Image>().color = palette::panel;
    label(noAd, "Message", "NO AD AVAILABLE RIGHT NOW", 32, {0.5f, 0.5f}, {}, {560, 140});
    noAd.setActive(false);

    // 8: start panel, shown until the player has started once.
    GameObject& startPanel = kit::cover(canvas, "StartPanel", palette::panel);
    label(startPanel, "Title", "PARKING SCHOOL", 64, {0.5f, 0.5f}, {0, 140}, {900, 100}).color =
        palette::gold;
    label(startPanel, "Subtitle", "Learn the road, park like a pro", 30, {0.5f, 0.5f}, {0, 60}, {900, 60});
    button(startPanel, "StartButton", "START", {0.5f, 0.5f}, {0, -90}, {340, 110}, palette::green,
           call("StartGame"));

    // Covers and loading panels, drawn over every panel.
    GameObject& black = kit::cover(canvas, "BlackScreen", palette::cover);
    black.setActive(false);
    GameObject& loading = kit::cover(canvas, "LoadingPanel", palette::loading);
    label(loading, "Message", "LOADING...", 44);
    // As a child of the loading panel, this picture shows only when both are active; switching on
    // the panel alone gives just the message.
    GameObject& zigzagLoading = widget(loading, "ZigZagLoading", {0.5f, 0.5f}, {0, -120}, {300, 300});
    zigzagLoading.addComponent<engine::Image>().sprite = "zigzag_loading";
    zigzagLoading.setActive(false);
    loading.setActive(false);
    GameObject& loadAds = kit::cover(canvas, "LoadAdsPanel", palette::loading);
    label(loadAds, "Message", "LOADING ADS...", 40);
    loadAds.setActive(false);
    GameObject& assets = kit::cover(canvas, "AssetsLoadingPanel", palette::loading);
    label(assets, "Message", "LOADING ASSETS...", 40);
    assets.setActive(false);

    // The world's pointers become refs on the menu here, since the struct that holds them ends
    // with this function.
    menu.car1 = world.cars[0]->ref();
    menu.car2 = world.cars[1]->ref();
    menu.car3 = world.cars[2]->ref();
    menu.car4 = world.cars[3]->ref();
    menu.car5 = world.cars[4]->ref();
    menu.maincamera = world.maincamera->ref();
    menu.garagecam = world.garagecam->ref();
    menu.cutscenecam = world.cutscenecam->ref();
    // The whole group is handed over, so switching this one object shows or hides the continue and
    // skip buttons together.
    menu.starbtn = introButtons.ref();
    menu.floor = world.floor->ref();
    menu.jeepcut = world.jeepcut->ref();
    menu.Music = world.music->ref<engine::AudioSource>();
    menu.musicslider = musicSlider.ref<engine::Slider>();
    menu.volumeslider = soundSlider.ref<engine::Slider>();
    menu.volumeslider1 = soundSlider1.ref<engine::Slider>();
    menu.Mode1 = mode1.panel->ref();
    menu.Mode2 = mode2.panel->ref();
    menu.MenuCarPos = world.menuCarPos->ref();
    menu.GragCarPos = world.garageCarPos->ref();
    menu.ZigZagloding = zigzagLoading.ref();
    menu.BlkScrn = black.ref();
    menu.MainMenuPanel = mainPanel.ref();
    menu.LoadAdsPanel = loadAds.ref();
    menu.AssetsLoadingPnl = assets.ref();
    menu.ExitPanel = exitPanel.ref();
    menu.SettingPanel = settings.ref();
    menu.SaveCodeButton = saveCode.gameObject().ref();
    menu.RestoreButton = restore.gameObject().ref();
    // The field's name differs from its content: it holds the garage panel.
    menu.TractorSelectionPanel = garage.ref();
    menu.LoadingPanel = loading.ref();
    menu.ModeSelectionPanel = modes.ref();
    menu.AdNotAvailable = noAd.ref();
    menu.RateUsPage = kRateUsPage;
    menu.MoreGamesPage = kMoreGamesPage;
    menu.PrivacyPolicyPage = kPrivacyPolicyPage;
    menu.BusAdPage = kBusAdPage;
    menu.TractorAdPage = kTractorAdPage;
    // Last: the menu finds its panels by their place among the canvas's children.
    worldPages(canvas, *mode2.panel, self);
}

} // namespace scenes
