/*
 * Builds the objects behind the player's aids and ties them to their components: widgets on the
 * canvas, extra cameras in the scene and the references between them. The work has two stages.
 * While the canvas is being built, buildAidsHud, controlsAids, assistSettings, failDebrief and
 * parkingRating add their share to parents the caller passes in. buildAids has to come after that,
 * because it looks up finished objects by name to give them the top camera and to connect the
 * cars' hit reporters. The cameras made here start inactive.
 */
#include "scenes/PanelSwitch.h"
#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/aids/BayGuide.h"
#include "gameplay/aids/ControlsVeil.h"
#include "gameplay/aids/FailDebrief.h"
#include "gameplay/aids/HitFeedback.h"
#include "gameplay/aids/IntroReplay.h"
#include "gameplay/aids/ParkingRating.h"
#include "gameplay/aids/ParkingSensors.h"
#include "gameplay/aids/PlayerAids.h"
#include "gameplay/aids/RearView.h"
#include "gameplay/aids/ReverseGuides.h"
#include "gameplay/aids/TopCamera.h"

#include <tuple>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

// Anchors are fractions of the parent with y pointing up, so {0.5, 1} is the middle of the top
// edge. Offsets and sizes are in units of the 1280 by 720 layout.
constexpr Vec2 kCentre{0.5f, 0.5f};

// The edge arrow to the bay, drawn with the HUD, under the panels.
void bayGuide(GameObject& canvas) {
    GameObject& root = widget(canvas, "BayGuide", kCentre, {}, {1280, 720});
    // The component sits on the root, which stays active. On the arrow it would be switched off
    // together with the arrow, which starts hidden.
    auto& guide = root.addComponent<aids::BayGuide>();
    GameObject& arrow = panel(root, "Arrow", kCentre, {}, {200, 64}, {0.1f, 0.45f, 0.2f, 0.92f});
    arrow.getComponent<engine::UiRect>()->clearOfWidgets = true;
    arrow.setActive(false);
    guide.arrow = arrow.ref();
    guide.caption = label(arrow, "Text", "", kCentre, {}, {190, 60}, 30).ref<engine::Text>();
}

// One sensor bar: a caption, segments that fill towards the obstacle, the distance.
aids::ParkingSensors::Bar sensorBar(GameObject& root, const char* name, const char* caption, Vec2 anchor,
                                    Vec2 offset) {
    aids::ParkingSensors::Bar bar;
    GameObject& b = panel(root, name, anchor, offset, {430, 52}, colors::panel);
    b.setActive(false);
    bar.root = b.ref();
    label(b, "Caption", caption, {0, 0.5f}, {50, 0}, {90, 44}, 22);
    // Segments step 42 to the right and are 36 wide, which leaves gaps of 6. Heights grow by 8
    // from 14, so the first three are 14, 22 and 30 high. The index order in bar.segments is
    // therefore left to right, shortest to tallest.
    for (int i = 0; i < aids::kSensorSegments; ++i)
        bar.segments[static_cast<std::size_t>(i)] =
            panel(b, "Segment" + std::to_string(i), {0, 0.5f}, {120.0f + 42.0f * static_cast<float>(i), 0},
                  {36, 14.0f + 8.0f * static_cast<float>(i)}, engine::Color::white())
                .ref();
    bar.reading = label(b, "Reading", "", {1, 0.5f}, {-65, 0}, {120, 44}, 26).ref<engine::Text>();
    return bar;
}

void parkingSensors(GameObject& canvas) {
    GameObject& root = widget(canvas, "Sensors", kCentre, {}, {1280, 720});
    auto& sensors = root.addComponent<aids::ParkingSensors>();
    sensors.front = sensorBar(root, "Front", "FRONT", {0.5f, 1}, {0, -100});
    sensors.rear = sensorBar(root, "Rear", "REAR", {0.5f, 0}, {0, 40});
    auto& beep = root.addComponent<engine::AudioSource>();
    beep.clip = "beep";
    sensors.beep = beep.ref<engine::AudioSource>();
}

// The parking view from above: its button beside the camera button; the camera comes later.
void topCameraButton(GameObject& canvas) {
    GameObject& holder = widget(canvas, "TopView", kCentre, {}, {0, 0});
    auto& top = holder.addComponent<aids::TopCamera>();
    GameObject& b = button(canvas, "TopCamBtn", "Top", {1, 1}, {-140, -140}, {70, 70}, holder, "Toggle");
    // The button is a child of the canvas, not of the holder, so it can be hidden while the holder
    // with TopCamera stays active to receive "Toggle". TopCamera has no camera until buildAids
    // sets one.
    b.setActive(false);
    top.button = b.ref();
}

// What a hit shows: a flash over the scene, a tag naming what was struck, "-1" by the counter.
void hitFeedback(GameObject& canvas, GameObject& counter) {
    GameObject& root = widget(canvas, "HitFeedback", kCentre, {}, {1280, 720});
    auto& feedback = root.addComponent<aids::HitFeedback>();
    // Hidden twice over: the object is inactive and its colour has zero alpha. Showing the flash
    // takes both activating it and raising the alpha.
    GameObject& flash = cover(root, "Flash", {0.9f, 0.1f, 0.1f, 0});
    flash.setActive(false);
    feedback.flash = flash.ref();
    GameObject& tag = panel(root, "Tag", kCentre, {}, {200, 56}, {0.9f, 0.15f, 0.15f, 0.95f});
    tag.setActive(false);
    feedback.tag = tag.ref();
    feedback.tagText = label(tag, "Text", "", kCentre, {}, {190, 52}, 32).ref<engine::Text>();
    feedback.counter = counter.ref();
    // A child of the counter and not of the feedback root, so it moves and disappears with the
    // counter. The negative offset from the left edge puts it just outside the counter's panel.
    auto& minus = label(counter, "MinusOne", "-1", {0, 0.5f}, {-40, 0}, {70, 50}, 36);
    minus.color = colors::bad;
    minus.gameObject().setActive(false);
    feedback.minusOne = minus.gameObject().ref();
    feedback.sound = root.addComponent<engine::AudioSource>().ref<engine::AudioSource>();
}

} // namespace

void assistSettings(GameObject& canvas, GameObject& settings) {
    // Opaque: it opens over the Settings panel, which must not show through.
    GameObject& assists = panel(canvas, "AssistsPanel", kCentre, {}, {900, 540}, {0.08f, 0.1f, 0.16f, 1});
    assists.setActive(false);
    assists.addComponent<PanelSwitch>();
    label(assists, "Title", "Assists", {0.5f, 1}, {0, -45}, {580, 60}, 38);
    // Two columns, so every row is a thumb high on the smallest phone.
    constexpr int kRows = (static_cast<int>(aids::Aid::Count) + 1) / 2;
    // kRows rounds up, so an odd count puts the extra row on the left: 7 aids give 4 rows, with 0
    // to 3 on the left and 4 to 6 on the right. Rows are 90 apart, and the fourth lies 390 below
    // the top. A fifth would lie at 480, just 60 above the bottom edge and on top of the OK
    // button, so more than eight aids need a taller panel.
    for (int i = 0; i < static_cast<int>(aids::Aid::Count); ++i) {
        const auto aid = static_cast<aids::Aid>(i);
        const float column = i < kRows ? -220.0f : 220.0f, row = static_cast<float>(i % kRows);
        GameObject& b = button(assists, std::string("Toggle") + aids::info(aid).key, "", {0.5f, 1},
                               {column, -120.0f - 90.0f * row}, {420, 64}, assists, "");
        auto& toggle = b.addComponent<aids::AidToggle>();
        toggle.aid = aid;
        toggle.caption = require(b, "Caption").getComponent<engine::Text>()->ref<engine::Text>();
        // Assigned, not appended, so this is the button's single click entry. It targets the
        // button itself, where the AidToggle was just added.
        b.getComponent<engine::Button>()->onClick = {{b.ref(), "Toggle", {}}};
    }
    button(assists, "Ok", "OK", {0.5f, 0}, {0, 50}, {200, 60}, assists, "SetActive", false, colors::good);
    // Opening leaves the Settings panel active underneath, so OK above just hides this panel and
    // the player is back in Settings.
    button(settings, "Assists", "Assists...", kCentre, {180, 15}, {320, 64}, assists, "SetActive", true);
}

namespace {

// The rear view in reverse: a camera drawn into an inset at the top middle, like a mirror, below
// the front sensor bar and the bay arrow, and its caption under it.
void rearView(engine::Scene& scene, GameObject& canvas) {
    // In fractions of the screen: 0.375 + 0.25 / 2 = 0.5 centres the picture across. The size
    // comes to 320 by 200 layout units, and the frame below is derived from these same two values,
    // so a change here moves both.
    constexpr Vec2 kOrigin{0.375f, 0.5f}, kSize{0.25f, 0.2778f};
    auto& view = scene.createObject("RearView").addComponent<aids::RearView>();
    GameObject& cam = scene.createObject("RearViewCam");
    auto& camera = cam.addComponent<engine::Camera>();
    // The highest depth of the cameras built here; the top view uses 2 and the bay replay 3.
    camera.depth = 10;
    camera.fieldOfView = 70;
    camera.nearClip = 0.05f;
    camera.farClip = 20; // the ground just behind matters; this keeps the extra draws few
    camera.viewportOrigin = kOrigin;
    camera.viewportSize = kSize;
    camera.mirrored = true; // the car's left on the picture's left, as the driver sees it
    cam.setActive(false);
    view.camera = cam.ref();
    // A frame round the picture (the widgets draw over the scene, so it lies just outside it).
    constexpr Vec2 kInset{1280 * kSize.x, 720 * kSize.y};
    constexpr float kBorder = 4;
    // The anchor is the centre of the camera's viewport, about 0.639 of the height. With a 200
    // high picture the top bar's centre is (200 + 4) / 2 = 102 above that, so the bar covers 100
    // to 104 and leaves the picture free. The top and bottom bars are 8 wider than the picture to
    // close the corners.
    GameObject& frame = widget(canvas, "RearViewFrame", {0.5f, kOrigin.y + kSize.y / 2}, {}, kInset);
    for (auto [name, offset, size] :
         {std::tuple{"Top", Vec2{0, (kInset.y + kBorder) / 2}, Vec2{kInset.x + 2 * kBorder, kBorder}},
          std::tuple{"Bottom", Vec2{0, -(kInset.y + kBorder) / 2}, Vec2{kInset.x + 2 * kBorder, kBorder}},
          std::tuple{"Left", Vec2{-(kInset.x + kBorder) / 2, 0}, Vec2{kBorder, kInset.y}},
          std::tuple{"Right", Vec2{(kInset.x + kBorder) / 2, 0}, Vec2{kBorder, kInset.y}}})
        panel(frame, name, kCentre, offset, size, colors::panel);
    GameObject& caption = panel(frame, "Caption", {0.5f, 0}, {0, -20}, {180, 34}, colors::panel);
    label(caption, "Text", "REAR VIEW", kCentre, {}, {170, 30}, 22);
    // Hiding the frame hides its bars and caption too. The camera is a separate scene object, so
    // RearView holds a reference to each and the two must be switched together.
    frame.setActive(false);
    view.frame = frame.ref();
}

// The bay shown again at the start button after an intro an ad covered.
void introReplay(engine::Scene& scene, GameObject& canvas) {
    GameObject& root = scene.createObject("IntroReplay");
    auto& replay = root.addComponent<aids::IntroReplay>();
    GameObject& cam = node(root, "BayReplayCam");
    // One above the top view's depth of 2, so the two full-size cameras never tie.
    cam.addComponent<engine::Camera>().depth = 3;
    cam.setActive(false);
    replay.camera = cam.ref();
    GameObject& caption = panel(canvas, "BayReplayCaption", {0.5f, 0.72f}, {}, {420, 70}, colors::panel);
    label(caption, "Text", "PARK HERE", kCentre, {}, {400, 64}, 38);
    caption.setActive(false);
    replay.caption = caption.ref();
}

} // namespace

// The component goes on a scene object of its own, not on the panel, because the panel starts
// hidden and would keep it inactive. The two labels do belong to the panel, so they need both the
// panel and themselves active to be seen.
void parkingRating(engine::Scene& scene, GameObject& cmp) {
    auto& rating = scene.createObject("ParkingRating").addComponent<aids::ParkingRating>();
    auto& stars = label(cmp, "Stars", "", kCentre, {0, 140}, {520, 56}, 44);
    stars.color = colors::yellowLine;
    stars.gameObject().setActive(false);
    auto& detail = label(cmp, "RatingDetail", "", kCentre, {0, 98}, {540, 34}, 24);
    detail.gameObject().setActive(false);
    rating.stars = stars.ref<engine::Text>();
    rating.detail = detail.ref<engine::Text>();
}

// As with the rating, the component lives outside the panel it fills, so it is active before the
// panel opens. The object's name matters: buildAids finds it as "FailDebrief".
void failDebrief(engine::Scene& scene, GameObject& fail) {
    auto& debrief = scene.createObject("FailDebrief").addComponent<aids::FailDebrief>();
    debrief.failPanel = fail.ref();
    debrief.what = label(fail, "DebriefWhat", "", kCentre, {0, 140}, {600, 40}, 28).ref<engine::Text>();
    auto& tip = label(fail, "DebriefTip", "", kCentre, {0, 92}, {620, 60}, 24);
    tip.color = colors::yellowLine;
    debrief.tip = tip.ref<engine::Text>();
    debrief.alsoNoted = label(fail, "DebriefAlso", "", kCentre, {0, 44}, {620, 34}, 24).ref<engine::Text>();
    // A fifth of the 1280 by 720 layout each way, which keeps the 16:9 shape. Its left edge is at
    // 145 - 128 = 17, clear of the panel's buttons, which end at -20.
    GameObject& picture =
        panel(fail, "DebriefStill", kCentre, {145, -65}, {256, 144}, engine::Color::white());
    picture.getComponent<engine::Image>()->sprite = aids::kFailStill;
    label(picture, "Caption", "The moment it happened", {0.5f, 0}, {0, -32}, {256, 60}, 24);
    picture.setActive(false);
    debrief.picture = picture.ref();
}

void buildAidsHud(GameObject& canvas, GameObject& hitCounter) {
    bayGuide(canvas);
    parkingSensors(canvas);
    topCameraButton(canvas);
    hitFeedback(canvas, hitCounter);
}

void controlsAids(GameObject& controls) {
    controls.addComponent<aids::HandedLayout>();
    controls.addComponent<aids::ControlsVeil>();
}

// Needs a finished canvas, including the fail panel's debrief, and cars that already exist. A car
// added later would have no feedback or debrief set by this loop.
void buildAids(engine::Scene& scene, Controllers& c) {
    GameObject& canvas = require(scene, "Canvas");
    introReplay(scene, canvas);
    scene.createObject("ReverseGuides").addComponent<aids::ReverseGuides>();
    rearView(scene, canvas);
    GameObject& topCam = scene.createObject("TopViewCam");
    topCam.addComponent<engine::Camera>().depth = 2;
    topCam.setActive(false);
    require(canvas, "TopView").getComponent<aids::TopCamera>()->camera = topCam.ref();
    // The top camera is shared: TopCamera gets it as its own camera, and BayGuide gets the same
    // one as a second viewpoint.
    require(canvas, "BayGuide").getComponent<aids::BayGuide>()->alsoFrom = topCam.ref();
    auto feedback =
        require(canvas, "HitFeedback").getComponent<aids::HitFeedback>()->ref<aids::HitFeedback>();
    auto debrief = require(scene, "FailDebrief").getComponent<aids::FailDebrief>()->ref<aids::FailDebrief>();
    for (GameObject* car : c.cars.vehicles()) {
        // Each vehicle must already carry a HitReporter, since the pointer is dereferenced
        // unchecked. All cars share one feedback and one debrief.
        auto& reporter = *car->getComponent<aids::HitReporter>();
        reporter.feedback = feedback;
        reporter.debrief = debrief;
    }
}

} // namespace scenes::gameplay_scene
