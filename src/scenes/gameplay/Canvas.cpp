/*
 * Builds the gameplay scene's whole 2D interface under one Canvas object and stores references to
 * its parts in the game and level controllers, which show and hide them during a run. Buttons are
 * tied to their targets by operation name, so each string has to match an operation the target
 * answers to. Sections are created from the back to the front: HUD and aids, driving controls,
 * lessons, panels, then full-screen covers. Creation order is therefore stacking order, and moving
 * a call changes what covers what. Much of the interface is created inactive through hidden().
 */
#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"
#include "scenes/gameplay/SelfHide.h"

#include "core/HomeComp.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/DashboardExtensions.h"
#include "gameplay/TextTyper.h"
#include "gameplay/coinCounter.h"
#include "platform/engine/animation/Animation.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleControls.h"

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0};

// Gives back the same object, so a widget can be created, hidden and stored in one expression.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// A centred dialog with a title.
GameObject& dialog(GameObject& canvas, const char* name, const char* title, Vec2 size = {560, 380},
                   Vec2 offset = {}) {
    // The title is 40 narrower than the dialog, which leaves 20 on each side: 520 wide for the
    // default 560. Callers get the dialog inactive and add their own buttons to it.
    GameObject& d = hidden(panel(canvas, name, kCentre, offset, size, colors::panel));
    d.getComponent<engine::UiRect>()->clearOfBanners = true;
    label(d, "Title", title, {0.5f, 1}, {0, -50}, {size.x - 40, 60}, 40);
    return d;
}

// An instruction panel whose text types itself out when shown.
GameObject& instruction(GameObject& parent, const std::string& name, const char* text) {
    // The words go to the typer and not to the label. Typing time grows with length: "STOP at the
    // line ahead" has 22 characters, so at an interval of 0.03 it takes 22 * 0.03 = 0.66.
    GameObject& p = hidden(panel(parent, name, {0.5f, 0.78f}, {}, {720, 90}, {0.1f, 0.2f, 0.45f, 0.9f}));
    auto& caption = label(p, "Text", "", kCentre, {}, {700, 80}, 32);
    auto& typer = caption.gameObject().addComponent<TextTyper>();
    typer.m_text = text;
    typer.m_characterInterval = 0.03f;
    return p;
}

// The HUD's buttons and counters; gives back the hits-left counter, which hits mark.
GameObject& hud(GameObject& canvas, Controllers& c) {
    GameObject& game = c.game.gameObject();
    // Below the top-left banner, which shows while driving.
    button(canvas, "PauseBtn", "II", kTopLeft, {50, -125}, {70, 70}, game, "Pause");
    // Each of these buttons calls the game controller's object, so the last argument must be spelt
    // exactly as that operation is named, capitals included.
    button(canvas, "SettingsBtn", "Set", kTopLeft, {140, -125}, {70, 70}, game, "settings");
    button(canvas, "CameraBtn", "Cam", kTopRight, {-50, -140}, {70, 70}, game, "OnButtonClick2");
    button(canvas, "HornBtn", "Horn", {1, 0.5f}, {-60, 60}, {90, 90}, game, "Horn");

    // Clear of the top-left banner (427 px wide on a 720 px high screen).
    GameObject& hits = panel(canvas, "HitCounter", kTop, {-100, -40}, {210, 56}, colors::panel);
    // The panel's centre is 100 left of the middle and it is 210 wide, so on a 1280 wide screen it
    // starts at 640 - 100 - 105 = 435, which is 8 clear of the banner's 427.
    hits.getComponent<engine::UiRect>()->clearOfBanners = true;
    label(hits, "Caption", "Hits left", {0, 0.5f}, {65, 0}, {120, 50}, 24);
    auto& hitLabel = label(hits, "HitLabel", "5", {1, 0.5f}, {-40, 0}, {60, 50}, 34);
    hitLabel.gameObject().addComponent<ClashCounting>();

    // Starts at 640 + 100 - 85 = 655, 10 to the right of the hits panel, which ends at 645.
    // Widening either panel uses up that gap.
    GameObject& level = panel(canvas, "LevelInfo", kTop, {100, -40}, {170, 56}, colors::panel);
    level.getComponent<engine::UiRect>()->clearOfBanners = true;
    label(level, "Caption", "Level", {0, 0.5f}, {50, 0}, {90, 50}, 24);
    c.levels.Levelno = label(level, "LevelLabel", "1", {1, 0.5f}, {-35, 0}, {60, 50}, 34).ref<engine::Text>();

    // The coin balance below the camera buttons, where no banner of this scene ever shows, and
    // captioned as the menu's is.
    GameObject& coins = panel(canvas, "Coins", kTopRight, {-135, -222}, {240, 56}, colors::panel);
    label(coins, "Caption", "COINS", {0, 0.5f}, {54, 0}, {96, 50}, 24).color = colors::yellowLine;
    auto& coinLabel = label(coins, "CoinLabel", " 0", {1, 0.5f}, {-68, 0}, {130, 50}, 30);
    // The counter sits on the label's own object and is pointed at that same label's text.
    coinLabel.gameObject().addComponent<coinCounter>().CoinText = coinLabel.ref<engine::Text>();
    return hits;
}

// A pad held to drive, or a dashboard button that runs its own operation when pressed.
GameObject& pad(GameObject& root, const char* name, const char* caption, Vec2 offset, Vec2 size) {
    // Placed from the bottom left corner of the controls. A pad has no click action of its own;
    // the caller adds the component that reacts to holding it.
    GameObject& b = panel(root, name, {0, 0}, offset, size, {1, 1, 1, 0.35f});
    label(b, "Caption", caption, kCentre, {}, size, 30);
    return b;
}
GameObject& dashButton(GameObject& root, const char* name, const char* caption, float x,
                       const char* operation) {
    // Placed from the bottom right corner, so x is negative. Callers space the buttons 100 apart,
    // which leaves 10 between them.
    GameObject& b = panel(root, name, {1, 0}, {x, 270}, {90, 70}, colors::panel);
    label(b, "Caption", caption, kCentre, {}, {90, 70}, 24);
    // The click is sent to the button itself, so the caller must add a component that answers
    // `operation`, as GearStick does for "ChangeGear".
    b.addComponent<engine::Button>().onClick.push_back({b.ref(), operation, {}});
    return b;
}
// A dashboard button that shows its state as a picture, starting from `off`.
GameObject& pictureButton(GameObject& root, const char* name, const char* off, float x,
                          const char* operation) {
    // White leaves the sprite's own colours unchanged; a panel colour would tint the picture.
    GameObject& b = panel(root, name, {1, 0}, {x, 270}, {90, 70}, engine::Color::white());
    b.getComponent<engine::Image>()->sprite = off;
    b.addComponent<engine::Button>().onClick.push_back({b.ref(), operation, {}});
    return b;
}

// The on-screen driving controls: steering (buttons or wheel), pedals and the dashboard.
GameObject& controls(GameObject& canvas, Controllers& c) {
    // The size is fixed because the pads are placed by absolute offsets from the left: Gas at 1170
    // with a width of 140 ends at 1240, 40 short of the right edge.
    GameObject& root = hidden(widget(canvas, "Controlls", kCentre, {}, {1280, 720}));
    auto& group = root.addComponent<engine::VehicleControls>();
    GameObject& left = pad(root, "SteerLeft", "<", {110, 110}, {150, 150});
    left.addComponent<engine::DriveButton>().action = engine::DriveAction::Left;
    GameObject& right = pad(root, "SteerRight", ">", {280, 110}, {150, 150});
    right.addComponent<engine::DriveButton>().action = engine::DriveAction::Right;
    // The arrows and the wheel share the lower left corner: the wheel spans 70 to 310 across and
    // the arrows 35 to 355. They are alternatives, so the group is given each set separately to
    // switch between them.
    group.touchButtons = {left.ref(), right.ref()};
    GameObject& wheel = pad(root, "SteeringWheel", "", {190, 150}, {240, 240});
    wheel.getComponent<engine::Image>()->sprite = "SteeringWheel";
    wheel.addComponent<engine::SteeringWheel>();
    group.steeringWheel = {wheel.ref()};
    pad(root, "Gas", "GAS", {1170, 130}, {140, 200}).addComponent<engine::DriveButton>().action =
        engine::DriveAction::Gas;
    pad(root, "Brake", "BRAKE", {1010, 110}, {150, 150}).addComponent<BrakePedal>();

    // The dashboard row is centred 270 up and 70 high, so it starts at 235, just above the Gas
    // pad's top at 230. A taller pedal would run into it.
    dashButton(root, "Gear", "D/R", -110, "ChangeGear").addComponent<GearStick>();
    pictureButton(root, "Headlight", "HeadlightOff", -210, "ChangeHeadlights")
        .addComponent<HeadlightSwitch>();
    // Both indicators run the same operation; `side` tells them apart. The game controller keeps
    // both references as well.
    GameObject& leftIndi = pictureButton(root, "LeftIndi", "LeftOff", -410, "ChangeIndicator");
    leftIndi.addComponent<IndicatorSwitch>().side = engine::Indicators::Left;
    GameObject& rightIndi = pictureButton(root, "RightIndi", "RightOff", -310, "ChangeIndicator");
    rightIndi.addComponent<IndicatorSwitch>().side = engine::Indicators::Right;
    c.game.LeftIndi = leftIndi.ref();
    c.game.RightIndi = rightIndi.ref();
    // Comes last, when the root already holds the pads, wheel and dashboard buttons.
    controlsAids(root);
    return root;
}

// The start and belt buttons occupy the same place, so the game controller has to show them one at
// a time. Both start hidden, as do the controls.
void driving(GameObject& canvas, Controllers& c) {
    GameObject& game = c.game.gameObject();
    c.game.Controlls = controls(canvas, c).ref();
    // Centred at a quarter of the width and 640 wide, so it covers exactly the left half of the
    // layout, from 0 to 640.
    c.game.MobileDrag = hidden(widget(canvas, "MobileDrag", {0.25f, 0.5f}, {}, {640, 720})).ref();
    GameObject& start = hidden(button(canvas, "StartBtn", "START", kCentre, {0, -120}, {260, 110}, game,
                                      "CamJerk", {}, colors::good));
    c.game.StartBtn = start.ref();
    GameObject& belt = hidden(button(canvas, "SeatBeltBtn", "FASTEN BELT", kCentre, {0, -120}, {300, 110},
                                     game, "startCar", {}, colors::good));
    belt.addComponent<SelfHide>();
    // Appended, so the entry that sends "startCar" to the game stays and comes first. The second
    // entry goes to the SelfHide on the button, which takes it off the screen.
    belt.getComponent<engine::Button>()->onClick.push_back({belt.ref(), "Hide", {}});
    c.game.SeatBeltBtn = belt.ref();
}

void panels(GameObject& canvas, Controllers& c) {
    GameObject& game = c.game.gameObject();
    // Panels stack in the order a run can open them: settings, pause, fail, completion.
    GameObject& settings = dialog(canvas, "SettingPanel1", "Settings", {760, 460});
    const char* weather[][2] = {{"Rain", "RainBtn"}, {"Day", "DayBtn"}, {"Night", "NightBtn"}};
    // Each row of the table pairs a caption, which is also the object's name, with the operation
    // it runs. The three buttons are centred at -240, 0 and 240.
    for (int i = 0; i < 3; ++i)
        button(settings, weather[i][0], weather[i][0], kCentre,
               {-240.0f + 240.0f * static_cast<float>(i), 110}, {200, 64}, game, weather[i][1]);
    button(settings, "Controls", "Steering / Arrows", kCentre, {-180, 15}, {320, 64}, game, "ChangeControl");
    const char* rewards[] = {"Camera", "Rain", "Day", "Night", "Controls"};
    // All five share the operation "GameplayReward" and differ by the argument, so these strings
    // are keys as well as captions. Centres run from -280 to 280 in steps of 140, and a width of
    // 130 leaves gaps of 10.
    for (int i = 0; i < 5; ++i)
        button(settings, std::string("Reward") + rewards[i], std::string("Ad: ") + rewards[i], kCentre,
               {-280.0f + 140.0f * static_cast<float>(i), -77}, {130, 60}, game, "GameplayReward", rewards[i],
               {0.55f, 0.3f, 0.75f, 1});
    button(settings, "Ok", "OK", kCentre, {0, -170}, {200, 64}, game, "ok", {}, colors::good);
    c.game.SettingPanel1 = settings.ref();
    // Called here so that the assists panel stacks directly above Settings and below the pause
    // panel, which is created next.
    assistSettings(canvas, settings);

    GameObject& pause = dialog(canvas, "PausePanel", "Paused");
    button(pause, "Resume", "Resume", kCentre, {0, 50}, {300, 70}, game, "Resume", {}, colors::good);
    button(pause, "Restart", "Restart", kCentre, {0, -40}, {300, 70}, game, "Restart");
    button(pause, "Home", "Home", kCentre, {0, -130}, {300, 70}, game, "Home");
    c.game.PausePanel = pause.ref();

    // Wide and tall enough for the debrief: its words above, its still at the right beside the
    // buttons, and moved right, clear of the banner at the bottom left.
    GameObject& fail = dialog(canvas, "FailPanel", "Level failed", {640, 490}, {40, 0});
    button(fail, "Restart", "Try again", kCentre, {-150, -20}, {260, 70}, game, "Restart", {}, colors::good);
    button(fail, "Home", "Home", kCentre, {-150, -110}, {260, 70}, game, "Home");
    failDebrief(canvas.scene(), fail);
    auto& pop = fail.addComponent<engine::Animation>();
    engine::AnimationClip popIn{"FailPop", 0.4, false, {}, {}};
    // Just the scale is keyed, from 0.6 to full size; position and rotation are left empty so the
    // pop does not disturb the panel's offset. The last key's time equals the clip's length of
    // 0.4, so change them together.
    popIn.keys = {{0, std::nullopt, std::nullopt, Vec3{0.6f, 0.6f, 1}},
                  {0.4, std::nullopt, std::nullopt, Vec3{1, 1, 1}}};
    pop.clips.push_back(popIn);
    pop.playOnEnable = "FailPop";
    // Left disabled, so showing the panel is not enough to play the clip; the component must be
    // enabled as well.
    pop.setEnabled(false);
    c.game.FailPanel = fail.ref();

    // The level-complete screen: the panel with Next and Home, then its ad cover over it, which
    // Home and Next show while the interstitial opens.
    GameObject& complete = hidden(cover(canvas, "LevelComplete", {0, 0, 0, 0.4f}));
    // Tall enough for the stars above the reward.
    GameObject& cmp = dialog(complete, "CmpPnl", "Level complete!", {560, 480});
    parkingRating(canvas.scene(), cmp);
    // The amount is fixed text, not read from the coins actually paid, so a new reward has to be
    // changed here too.
    label(cmp, "Reward", "+2000 coins", kCentre, {0, 50}, {400, 60}, 34).color = colors::yellowLine;
    button(cmp, "Next", "Next", kCentre, {0, -35}, {300, 70}, c.levels.gameObject(), "NextBtnAds", {},
           colors::good);
    // Unlike Home on the other panels, this goes to the panel's own HomeComp, added below, and
    // Next goes to the level controller.
    button(cmp, "Home", "Home", kCentre, {0, -125}, {300, 70}, cmp, "HomeBtnComp");
    GameObject& adCover = cover(complete, "CmpAdsPnl", {0, 0, 0, 0.92f});
    label(adCover, "Text", "Loading ad...", kCentre, {}, {600, 80}, 36);
    cmp.addComponent<HomeComp>().CompAdsPanel = adCover.ref();
    // The game controller holds the outer screen and the level controller the panel inside it.
    // Both start inactive, so the panel appears when both have been activated.
    c.game.levelcompelet = complete.ref();
    c.levels.CmpPnl = cmp.ref();
    c.levels.CmpAdsPnl = adCover.ref();
}

// Created after the panels so that these lie over them. Within the group the order counts too: the
// black screen covers the bars, and the ad notice comes last so that it can still be read over a
// blackout.
void covers(GameObject& canvas, Controllers& c) {
    GameObject& ads = hidden(cover(canvas, "AdsPanel", {0, 0, 0, 0.92f}));
    label(ads, "Text", "Loading ad...", kCentre, {}, {600, 80}, 36);
    c.game.AdsPanel = ads.ref();
    GameObject& bars = hidden(widget(canvas, "blackbar", kCentre, {}, {1280, 720}));
    // Each bar is 90 high and centred 45 from its edge, so it touches the edge and leaves 720 -
    // 180 = 540 of the height for the picture.
    panel(bars, "Top", kTop, {0, -45}, {1280, 90}, engine::Color::black());
    panel(bars, "Bottom", kBottom, {0, 45}, {1280, 90}, engine::Color::black());
    c.game.blackbar = bars.ref();
    c.game.BlackScreen = hidden(cover(canvas, "BlackScreen", engine::Color::black())).ref();
    GameObject& notice = hidden(panel(canvas, "Adnotavailable", kCentre, {0, 200}, {520, 80}, colors::panel));
    label(notice, "Text", "Ad not available", kCentre, {}, {500, 70}, 32);
    c.game.Adnotavailable = notice.ref();
}

// Fills lists by appending, so it must run once per controller; a second run would leave twelve
// instructions and six signals.
void lessons(GameObject& canvas, Controllers& c) {
    GameObject& list = canvas.createChild("Instructions");
    const char* texts[][2] = {{"RightIndicatorIns", "Turn on the RIGHT indicator"},
                              {"LeftIndicatorIns", "Turn on the LEFT indicator"},
                              {"StopIns", "STOP at the line ahead"},
                              {"SlowIns", "SLOW DOWN: speed limit ahead"},
                              {"SignalAheadIns", "Traffic signal ahead"},
                              {"WaitSignalIns", "Wait for the green light"}};
    // The table's order becomes the index in c.game.Instructions: RightIndicatorIns is 0 and
    // WaitSignalIns is 5. Add new rows at the end to keep the existing indices.
    for (auto& t : texts)
        c.game.Instructions.push_back(instruction(list, t[0], t[1]).ref());

    GameObject& cut = canvas.createChild("CutScenePanels");
    const char* lessonTexts[] = {"Always stop completely at a stop line.",
                                 "Slow down where the sign tells you to.", "Keep to your lane.",
                                 "Stop on red, go on green.", "Signal before you turn."};
    // Pointers to the numbered fields let one loop fill them. Index 0 becomes the object "panel1"
    // in c.game.panel1, and the texts follow the order of the cut-scenes: stop, slow down, lane,
    // signal, indicator.
    gameplay::ObjectRef* slots[] = {&c.game.panel1, &c.game.panel2, &c.game.panel3, &c.game.panel4,
                                    &c.game.panel5};
    for (int i = 0; i < 5; ++i)
        *slots[i] = instruction(cut, "panel" + std::to_string(i + 1), lessonTexts[i]).ref();

    // The signal display mirrors the level's traffic light.
    GameObject& display = panel(canvas, "SignalDisplay", {0, 0.5f}, {60, 60}, {70, 190}, {0, 0, 0, 0});
    const Color lamps[] = {colors::bad, colors::yellowLine, colors::good};
    const char* names[] = {"Red", "Yellow", "Green"};
    // The display's own panel is fully transparent, so just the lit lamps are seen. Signals is
    // filled in the order red 0, yellow 1, green 2. Lamps are 60 apart and 52 high, leaving 8
    // between them.
    for (int i = 0; i < 3; ++i)
        c.game.Signals.push_back(
            hidden(panel(display, names[i], {0.5f, 1}, {0, -32.0f - 60.0f * static_cast<float>(i)}, {52, 52},
                         lamps[i]))
                .ref());

    // Both feedback panels share one place, so if both were active the second would cover the
    // first.
    GameObject& good = hidden(panel(canvas, "GoodFeedback", {0.5f, 0.62f}, {}, {320, 90}, colors::good));
    label(good, "Text", "Good job!", kCentre, {}, {300, 80}, 40);
    GameObject& bad = hidden(panel(canvas, "NotGoodFeedback", {0.5f, 0.62f}, {}, {320, 90}, colors::bad));
    label(bad, "Text", "Not good!", kCentre, {}, {300, 80}, 40);
}

} // namespace

// Has to run before buildAids, which looks up this canvas and several of its widgets by name. The
// counter from hud() goes to buildAidsHud, which attaches the "-1" mark to it.
void buildCanvas(engine::Scene& scene, Controllers& c) {
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& hitCounter = hud(canvas, c);
    buildAidsHud(canvas, hitCounter);
    driving(canvas, c);
    lessons(canvas, c);
    panels(canvas, c);
    covers(canvas, c);
    // Sprite names for swapping the dashboard pictures. The three "Off" names must equal those
    // given to pictureButton in controls(), or the first change back to off would show a different
    // picture from the starting one.
    c.game.HeadlightOff = "HeadlightOff";
    c.game.HeadlightOn = "HeadlightOn";
    c.game.LeftIndicator = "LeftIndicator";
    c.game.RightIndicator = "RightIndicator";
    c.game.LeftOff = "LeftOff";
    c.game.RightOff = "RightOff";
}

} // namespace scenes::gameplay_scene
