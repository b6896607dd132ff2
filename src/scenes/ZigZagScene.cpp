#include "scenes/FreezeWhileAway.h"
#include "scenes/PanelSwitch.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/ShowWhilePlaying.h"
#include "scenes/StoredNumberLabel.h"
#include "scenes/VehicleModel.h"
#include "scenes/ZigZagPrefabs.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"
#include "zigzag/ZIRBlock.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRPlayer.h"
#include "zigzag/ZIRScreenUtilities.h"
#include "zigzag/ZIRShop.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Binding;
using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec2;
using engine::Vec3;

// --- Look -----------------------------------------------------------------------------------------

constexpr Color kDim{0.05f, 0.07f, 0.12f, 0.55f};
constexpr Color kPanel{0.1f, 0.13f, 0.22f, 0.92f};
constexpr Color kAccent{1.0f, 0.55f, 0.25f, 1};
constexpr Color kCalm{0.3f, 0.7f, 0.9f, 1};
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kMoney{1.0f, 0.83f, 0.2f, 1};
/// The vehicle starts where it reaches the first corner's centre exactly when the one-time
/// turn instruction appears (1.35 s after the start at the speed below).
constexpr float kVehicleSpeed = 3;
constexpr Vec3 kVehicleStart{0, 0, 2 - kVehicleSpeed * 1.35f};

// --- UI builders ------------------------------------------------------------------------------------

GameObject& label(GameObject& parent, const char* name, const std::string& text, float fontSize, Vec2 anchor,
                  Vec2 offset, Color color = Color::white(), float width = 660) {
    GameObject& o = kit::widget(parent, name, anchor, offset, {width, fontSize * 1.6f});
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return o;
}

GameObject& button(GameObject& parent, const char* name, const std::string& caption, Vec2 offset, Vec2 size,
                   Color color, std::vector<Binding> onClick) {
    GameObject& o = kit::widget(parent, name, {0.5f, 0.5f}, offset, size);
    o.addComponent<engine::Image>().color = color;
    o.addComponent<engine::Button>().onClick = std::move(onClick);
    if (!caption.empty()) {
        GameObject& c = kit::widget(o, "Caption", {0.5f, 0.5f}, {0, 0}, size);
        auto& t = c.addComponent<engine::Text>();
        t.text = caption;
        t.fontSize = size.y * 0.42f;
    }
    return o;
}

/// A screen's centre panel with an entrance that plays on real time, so it also runs frozen.
GameObject& base(GameObject& screen, Vec2 size) {
    GameObject& b = kit::widget(screen, "Base", {0.5f, 0.5f}, {0, 0}, size);
    b.getComponent<engine::UiRect>()->clearOfBanners = true;
    b.addComponent<engine::Image>().color = kPanel;
    auto& animation = b.addComponent<engine::Animation>();
    engine::AnimationClip in{"PanelIn", 0.35, false, {}, {}};
    in.keys = {{0, {}, {}, Vec3{0.6f, 0.6f, 1}},
               {0.25, {}, {}, Vec3{1.06f, 1.06f, 1}},
               {0.35, {}, {}, Vec3{1, 1, 1}}};
    animation.clips = {in};
    b.addComponent<ZIRAnimateUI>().introAnimation = "PanelIn";
    return b;
}

Binding call(GameObject& target, const char* operation, engine::CallArg arg = {}) {
    return {target.ref(), operation, std::move(arg)};
}

// --- World ------------------------------------------------------------------------------------------

struct VehicleLook {
    const char* name;
    const char* title;
    VehicleShape shape; // its width is the collider's
};

// Entry 0 is vehicle 1, the main game's first vehicle. Small and seen from high up: a low body,
// a tall cabin (the roof and side windows are what shows), wheels as wide as a phone shows.
constexpr Color kRed{0.92f, 0.22f, 0.22f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1}, kBlue{0.2f, 0.45f, 0.85f, 1},
    kYellow{1.0f, 0.8f, 0.15f, 1}, kOrange{1.0f, 0.5f, 0.15f, 1}, kSilver{0.85f, 0.85f, 0.85f, 1},
    kGreen{0.3f, 0.6f, 0.3f, 1}, kDarkGreen{0.2f, 0.25f, 0.2f, 1};
// Body size, body and cabin paint, clearance, wheel radius, cabin height, length and shift.
const VehicleLook kVehicles[] = {
    {"Vehicle1", "CAR", {{0.55f, 0.2f, 0.95f}, kRed, kRed, 0.08f, 0.1f, 0.17f}},
    {"Vehicle2", "VAN", {{0.6f, 0.3f, 1.1f}, kWhite, kBlue, 0.08f, 0.11f, 0.2f, 0.7f, -0.1f}},
    {"Vehicle3", "BUS", {{0.65f, 0.3f, 1.4f}, kYellow, kYellow, 0.08f, 0.11f, 0.22f, 0.9f, 0}},
    {"Vehicle4", "TRUCK", {{0.65f, 0.3f, 1.3f}, kOrange, kSilver, 0.08f, 0.11f, 0.2f, 0.3f, 0.32f}},
    {"Vehicle5", "JEEP", {{0.6f, 0.28f, 0.95f}, kGreen, kDarkGreen, 0.1f, 0.12f, 0.18f, 0.55f, -0.1f}},
};

GameObject& vehicle(engine::Scene& scene, const VehicleLook& look) {
    GameObject& v = scene.createObject(look.name);
    v.setTag("Player");
    v.transform().setPosition(kVehicleStart);
    auto& player = v.addComponent<ZIRPlayer>();
    player.speed = kVehicleSpeed;
    // A quick turn (within 5 degrees of the new heading after three frames at 60 a second): a
    // slow one carries the vehicle on past the corner's centre, so an early tap would survive
    // where a late one, as far past the centre, would not.
    player.turnSpeed = 40;
    player.deathEffect = "Explosion";
    player.soundTurn = {"turn1", "turn2"};
    // Round, as wide as the body: the road's edges are met alike whichever way the vehicle
    // faces, so a tap as far before a corner's centre as another is after it fares the same.
    // (A body-long box would put its nose into the far edge while turning.)
    v.addComponent<engine::SphereCollider>().setRadius(look.shape.size.x / 2);
    v.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& animation = v.addComponent<engine::Animation>();
    engine::AnimationClip hop{"PlayerVictory", 0.8, false, {}, {}};
    hop.keys = {{0, {}, {}, Vec3{1, 1, 1}},
                {0.2, {}, {}, Vec3{1.15f, 0.8f, 1.15f}},
                {0.5, {}, {}, Vec3{0.9f, 1.3f, 0.9f}},
                {0.8, {}, {}, Vec3{1, 1, 1}}};
    animation.clips = {hop};
    // The shadow keeps its heading while the vehicle turns: square, it fits either way.
    GameObject& shadow = vehicleModel(v, look.shape);
    const float across = look.shape.size.z * 1.1f;
    shadow.transform().setLocalScale({across, 1, across});
    shadow.addComponent<ZIRLockRotation>();
    vehicleLights(v, look.shape);
    return v;
}

GameObject& roadPiece(engine::Scene& scene, const char* name, float z) {
    GameObject& piece = scene.createObject(name);
    piece.transform().setPosition({0, 0, z});
    zigzag::buildRoadStraight(piece);
    return piece;
}

void scenery(engine::Scene& scene) {
    GameObject& root = scene.createObject("Scenery");
    struct Variant {
        const char* name;
        float intensity;
        Color color;
    };
    const Variant variants[] = {{"Day", 1.1f, {1, 0.97f, 0.9f, 1}},
                                {"Sunset", 0.85f, {1, 0.65f, 0.45f, 1}},
                                {"Night", 0.5f, {0.55f, 0.65f, 1, 1}}};
    auto& switcher = root.addComponent<ZIRSwitchObjects>();
    for (const Variant& v : variants) {
        GameObject& o = root.createChild(v.name);
        o.transform().setEulerAngles({50, 30, 0});
        auto& light = o.addComponent<engine::Light>();
        light.intensity = v.intensity;
        light.color = v.color;
        switcher.switchObjects.push_back(o.ref());
    }
}

// --- Screens ----------------------------------------------------------------------------------------

struct Screens {
    GameObject* game = nullptr;
    GameObject* tapButton = nullptr;
    GameObject* score = nullptr;
    GameObject* message = nullptr;
    GameObject* start = nullptr;
    GameObject* turn = nullptr;
    GameObject* pause = nullptr;
    GameObject* gameOver = nullptr;
    GameObject* victory = nullptr;
    GameObject* shop = nullptr;
    GameObject* adPanel = nullptr;
};

GameObject& loaderButton(GameObject& parent, const char* name, const std::string& caption, Vec2 offset,
                         const char* operation, const std::string& levelName, GameObject& adPanel) {
    GameObject& b = button(parent, name, caption, offset, {420, 96}, kCalm, {});
    auto& loader = b.addComponent<ZIRLoadLevel>();
    loader.levelName = levelName;
    loader.soundLoad = "click";
    loader.AdPanel = adPanel.ref();
    loader.loadDelay = 0.3f;
    b.getComponent<engine::Button>()->onClick = {call(b, operation)};
    return b;
}

GameObject& homeButton(GameObject& parent, Vec2 offset, GameObject& adPanel) {
    GameObject& b = button(parent, "HomeButton", "HOME", offset, {420, 96}, kCalm, {});
    b.addComponent<ZIRSkipIntro>().adspanel = adPanel.ref();
    b.getComponent<engine::Button>()->onClick = {call(b, "Home")};
    return b;
}

/// The game-over and victory screens share their layout.
GameObject& endScreen(GameObject& canvas, const char* name, const char* title, GameObject& controller,
                      Screens& s) {
    GameObject& screen = kit::cover(canvas, name, kDim);
    // Everything sits below the tall banner at the top left that these screens show.
    GameObject& b = base(screen, {600, 940});
    label(b, "Title", title, 64, {0.5f, 1}, {0, -220}, kAccent);
    label(b, "ScoreCaption", "SCORE", 30, {0.5f, 1}, {0, -300});
    label(b, "TextScore", "0", 72, {0.5f, 1}, {0, -360});
    // Best and the money balance the run was just paid into, side by side.
    label(b, "BestCaption", "BEST", 30, {0.5f, 1}, {-140, -445}, Color::white(), 260);
    label(b, "TextHighScore", "0", 56, {0.5f, 1}, {-140, -510}, Color::white(), 260);
    label(b, "MoneyCaption", "MONEY", 30, {0.5f, 1}, {140, -445}, Color::white(), 260);
    auto& money = label(b, "TextMoney", "0$", 56, {0.5f, 1}, {140, -510}, kMoney, 260)
                      .addComponent<StoredNumberLabel>();
    money.key = controller.getComponent<ZIRGameController>()->moneyPrefsKey;
    money.suffix = "$";
    GameObject& restart =
        loaderButton(b, "RestartButton", "PLAY AGAIN", {0, -130}, "RestartLevel", "", *s.adPanel);
    button(b, "ShopButton", "SHOP", {0, -240}, {420, 96}, kCalm, {call(*s.shop, "SetActive", 1)});
    homeButton(b, {0, -350}, *s.adPanel);
    button(b, "MoreGamesButton", "MORE GAMES", {0, -442}, {300, 64}, {0.45f, 0.45f, 0.55f, 1},
           {call(controller, "AdBtncar")});
    screen.addComponent<ZIRSelectButton>().selectedButton = restart.ref();
    screen.setActive(false);
    return screen;
}

Screens buildScreens(engine::Scene& scene, GameObject& controller) {
    Screens s;
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().referenceSize = {720, 1280};

    // Built first so that every screen can bind to them; moved to the top of the drawing order below.
    GameObject& adPanel = kit::cover(canvas, "AdPanel", {0.02f, 0.02f, 0.05f, 0.96f});
    label(adPanel, "Text", "LOADING...", 40, {0.5f, 0.5f}, {0, 0});
    adPanel.setActive(false);
    s.adPanel = &adPanel;

    // Shop: five vehicles for the zig-zag money; below the tall top-left banner of the end screens
    // it opens from, and above the bottom banner of the start screen.
    GameObject& shop = kit::cover(canvas, "ShopScreen", kPanel);
    shop.addComponent<PanelSwitch>();
    label(shop, "Title", "SHOP", 64, {0.5f, 1}, {0, -390}, kAccent);
    label(shop, "Money", "0$", 44, {0.5f, 1}, {0, -460});
    auto& shopBehaviour = shop.addComponent<ZIRShop>();
    shopBehaviour.moneyText = kit::require(shop, "Money").ref();
    const int prices[] = {0, 1000, 2500, 5000, 10000};
    for (int i = 0; i < 5; ++i) {
        std::string itemName = "Item" + std::to_string(i + 1);
        GameObject& item = button(shop, itemName.c_str(), "", {0, 80 - 110.0f * i}, {560, 100},
                                  Color::white(), {call(shop, "BuyItem", i)});
        label(item, "Name", kVehicles[i].title, 40, {0.5f, 0.5f}, {-120, 0}, {0.1f, 0.1f, 0.2f, 1});
        label(item, "TextPrice", "", 36, {0.5f, 0.5f}, {150, 0}, {0.1f, 0.1f, 0.2f, 1});
        ShopItem entry;
        entry.itemButton = item.ref();
        entry.lockState = i == 0 ? 1 : 0;
        entry.costToUnlock = prices[i];
        entry.prefsKey = "Van" + std::to_string(i + 1) + "Unlock";
        shopBehaviour.shopItems.push_back(entry);
    }
    button(shop, "CloseButton", "BACK", {0, -490}, {420, 96}, kCalm, {call(shop, "SetActive", 0)});
    shop.setActive(false);
    s.shop = &shop;

    // In-game: the tap area behind the score and the pause button.
    GameObject& game = kit::cover(canvas, "GameScreen", kClear);
    GameObject& tap = kit::cover(game, "TapButton", kClear);
    auto& tapTurn = tap.addComponent<engine::Button>();
    tapTurn.onClick = {call(controller, "TurnPlayer")};
    tapTurn.pressOnDown = true; // at top speed a turn's moment is about as long as a tap is held
    tap.setActive(false);
    s.tapButton = &tap;
    GameObject& hud = kit::widget(game, "Base", {0.5f, 1}, {0, -140}, {720, 160});
    GameObject& score = label(hud, "Score", "0$", 84, {0.5f, 0.5f}, {0, 0});
    auto& pop = score.addComponent<engine::Animation>();
    engine::AnimationClip scorePop{"ScorePop", 0.2, false, {}, {}};
    scorePop.keys = {{0, {}, {}, Vec3{1.25f, 1.25f, 1}}, {0.2, {}, {}, Vec3{1, 1, 1}}};
    pop.clips = {scorePop};
    s.score = &score;
    button(game, "PauseButton", "II", {290, 570}, {100, 100}, {1, 1, 1, 0.25f}, {call(controller, "Pause")});
    GameObject& message = kit::widget(game, "Message", {0.5f, 0.7f}, {0, 0}, {640, 100});
    auto& messagePop = message.addComponent<engine::Animation>();
    // Pops up and shrinks away; on real time, so the message of the start also plays out.
    engine::AnimationClip rise{"MessageRise", 1.6, false, {}, {}};
    rise.keys = {{0, {}, {}, Vec3{0.5f, 0.5f, 1}},
                 {0.15, {}, {}, Vec3{1.2f, 1.2f, 1}},
                 {0.3, {}, {}, Vec3{1, 1, 1}},
                 {1.3, {}, {}, Vec3{1, 1, 1}},
                 {1.6, {}, {}, Vec3{0, 0, 1}}};
    messagePop.unscaledTime = true;
    message.addComponent<ShowWhilePlaying>();
    messagePop.clips = {rise};
    label(kit::widget(message, "Base", {0.5f, 0.5f}, {0, 0}, {640, 100}), "Text", "", 56, {0.5f, 0.5f},
          {0, 0}, kAccent);
    s.message = &message;
    s.game = &game;

    // Start screen: tap anywhere; the shop, sound and more games on top.
    GameObject& start = kit::cover(canvas, "StartScreen", kDim);
    kit::cover(start, "TapToStart", kClear).addComponent<engine::Button>().onClick = {
        call(controller, "Clicked")};
    label(start, "Title", "ZIG ZAG", 110, {0.5f, 0.78f}, {0, 0}, kAccent);
    label(start, "Prompt", "TAP TO START", 44, {0.5f, 0.45f}, {0, 0}).addComponent<ZIRTextByPlatform>();
    GameObject& showroom = kit::widget(start, "Vehicles", {0.5f, 0.6f}, {0, 0}, {200, 120});
    auto& display = showroom.addComponent<ZZMainMenu>();
    for (const VehicleLook& look : kVehicles) {
        GameObject& icon = kit::widget(showroom, look.name, {0.5f, 0.5f}, {0, 0}, {220, 70});
        icon.addComponent<engine::Image>().color = look.shape.paint;
        label(icon, "Name", look.title, 34, {0.5f, 0.5f}, {0, 0}, {0.1f, 0.1f, 0.15f, 1});
        display.playerObjects.push_back(icon.ref());
    }
    button(start, "ShopButton", "SHOP", {-160, -380}, {260, 96}, kCalm, {call(shop, "SetActive", 1)});
    GameObject& sound = button(start, "SoundButton", "SOUND", {160, -380}, {260, 96}, kCalm, {});
    // One toggle per object that plays sound (music; run, block and button sounds; effects),
    // all on one stored state.
    for (const char* tag : {"Music", "GameController", "Sound"})
        sound.addComponent<ZIRToggleSound>().soundObjectTag = tag;
    sound.getComponent<engine::Button>()->onClick = {call(sound, "ToggleSound")};
    button(start, "MoreGamesButton", "MORE GAMES", {0, -495}, {300, 64}, {0.45f, 0.45f, 0.55f, 1},
           {call(showroom, "AdBtn")});
    // Live from the start (the controller shows it frozen on the next frame), so that the sound
    // toggles apply the stored state before the first sound plays.
    s.start = &start;

    // The one-time turn instruction: the tap that dismisses it is the first turn.
    GameObject& turn = kit::cover(canvas, "TurnScreen", kDim);
    label(turn, "Text", "TAP TO TURN AT EVERY CORNER", 44, {0.5f, 0.62f}, {0, 0});
    kit::cover(turn, "TapToTurn", kClear).addComponent<engine::Button>().onClick = {
        call(controller, "TurnPlayer"), call(controller, "Unpause")};
    turn.setActive(false);
    s.turn = &turn;

    // Pause.
    GameObject& pause = kit::cover(canvas, "PauseScreen", kDim);
    GameObject& pauseBase = base(pause, {600, 700});
    label(pauseBase, "Title", "PAUSED", 64, {0.5f, 1}, {0, -100}, kAccent);
    GameObject& resume = button(pauseBase, "ResumeButton", "RESUME", {0, 80}, {420, 96}, kAccent,
                                {call(controller, "Unpause")});
    loaderButton(pauseBase, "RestartButton", "RESTART", {0, -40}, "RestartLevel", "", adPanel);
    loaderButton(pauseBase, "MenuButton", "MAIN MENU", {0, -160}, "LoadLevel", kMainMenuScene, adPanel);
    pause.addComponent<ZIRSelectButton>().selectedButton = resume.ref();
    s.pause = &pause;

    s.gameOver = &endScreen(canvas, "GameOverScreen", "GAME OVER", controller, s);
    s.victory = &endScreen(canvas, "VictoryScreen", "YOU WIN!", controller, s);

    // Drawing order: the shop over the end screens, the ad panel over everything.
    shop.setParent(nullptr);
    shop.setParent(&canvas);
    adPanel.setParent(nullptr);
    adPanel.setParent(&canvas);
    return s;
}

} // namespace

void buildZigZagScene(engine::Scene& scene) {
    GameObject& music = scene.createObject("Music");
    music.setTag("Music");
    auto& theme = music.addComponent<engine::AudioSource>();
    theme.clip = "zigzag_theme";
    theme.loop = theme.playOnAwake = true;
    music.addComponent<ZIRGlobalMusic>();

    GameObject& sfx = scene.createObject("Sfx");
    sfx.setTag("Sound");
    sfx.addComponent<engine::AudioSource>();

    auto& freeze = scene.createObject("FreezeWhileAway").addComponent<FreezeWhileAway>();

    GameObject& controllerObject = scene.createObject("GameController");
    controllerObject.setTag("GameController");
    controllerObject.addComponent<engine::AudioSource>();
    auto& c = controllerObject.addComponent<ZIRGameController>();

    GameObject& rig = scene.createObject("CameraRig");
    rig.setTag("MainCamera");
    rig.transform().setPosition(kVehicleStart);
    GameObject& cameraObject = rig.createChild("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setLocalPosition({-6.2f, 13.5f, -6.2f});
    cameraObject.transform().setLocalEulerAngles({52, 45, 0});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.background = {0.55f, 0.78f, 0.95f, 1};

    GameObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -3, 0});
    ground.transform().setLocalScale({140, 1, 140});
    auto& groundMesh = ground.addComponent<engine::MeshRenderer>();
    groundMesh.shape = MeshShape::Plane;
    groundMesh.material.color = {0.45f, 0.75f, 0.55f, 1};
    groundMesh.material.texture = "grass";
    groundMesh.material.textureScale = {35, 35};

    scenery(scene);

    roadPiece(scene, "LeadIn", -4);
    roadPiece(scene, "LeadIn2", -2);
    GameObject& startPiece = roadPiece(scene, "StartPiece", 0);

    std::vector<GameObject*> vehicles;
    for (const VehicleLook& look : kVehicles)
        vehicles.push_back(&vehicle(scene, look));

    Screens s = buildScreens(scene, controllerObject);

    freeze.covers = {s.adPanel->ref()};
    c.cameraObject = rig.ref();
    for (GameObject* v : vehicles)
        c.playerObjects.push_back(v->ref());
    c.TapBtn = s.tapButton->ref();
    c.groundObject = ground.ref();
    c.groundDetails = {"Tree", "Bush", "Rock"};
    c.detailsOffset = 4;
    c.nextRoadSection = startPiece.ref();
    c.defaultRoadSize = zigzag::kRoadSize;
    c.roadStraight = zigzag::kRoadStraight;
    c.roadTurn = zigzag::kRoadTurn;
    c.roadSectionLength = {0, 5};
    c.precreateRoads = 20;
    c.itemDrops = {{zigzag::kCoin, 3}, {zigzag::kGem, 1}};
    c.itemDropOffset = 0.5f;
    c.scoreText = s.score->ref();
    c.scoreTextSuffix = "$";
    c.scoreToWin = 10000; // about five minutes of good driving, by then at three times the first speed
    c.levelUpEveryScore = 500;
    c.levelUpSpeedIncrease = 0.1f;
    c.levelUpMessages = {"FASTER!", "SPEED UP!", "KEEP GOING!", "AWESOME!"};
    c.messageObject = s.message->ref();
    c.gameCanvas = s.game->ref();
    c.TapScreen = s.start->ref();
    c.pauseCanvas = s.pause->ref();
    c.gameOverCanvas = s.gameOver->ref();
    c.victoryCanvas = s.victory->ref();
    c.TurnCanvas = s.turn->ref();
    c.mainMenuLevelName = kMainMenuScene;
    c.soundLevelUp = "levelup";
    c.soundGameOver = "gameover";
    c.soundVictory = "victory";
}

} // namespace scenes
