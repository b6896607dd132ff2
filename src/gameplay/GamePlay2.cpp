/*
 * Runs one level from setup to its end through button handlers, timed sequences and a few shared
 * flags. Buttons reach the methods by the names bound in the constructor; start() prepares the
 * controls and, in mode 1, plays a lesson's cut-scene that ends by showing the start button.
 * startCar() then sets engineHandedOver_, and from there pausing and settings go through hold()
 * and release(), which share paused_ and the held state of the vehicle. endDriving() sets
 * runOver_, which shuts out pausing, resuming and a second fail, while finish guards completion
 * separately. update() mirrors the traffic lights, follows the reverse beep and logs the car's
 * place.
 */
#include "gameplay/GamePlay2.h"

#include "analytics/AnalyticsManager.h"
#include "core/AdGatedWait.h"
#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "gameplay/CarSelection.h"
#include "gameplay/CollisionControl2.h"
#include "gameplay/LevelTimings.h"
#include "gameplay/VehicleChildren.h"
#include "gameplay/VehicleLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DriverControls.h"

#include <algorithm>
#include <cmath>
#include <map>

engine::Ref<GamePlay2>& GamePlay2::Instance(engine::Engine& engine) {
    return engine.instanceOf<GamePlay2>();
}

using gameplay::setActive;

namespace {
// Looked up afresh on every call rather than kept, and it can be null, so code that dereferences
// the result checks it first.
engine::GameObject* player(engine::Engine& e) {
    return CarSelection::activePlayer(e);
}
void play(const GamePlay2::SoundRef& sound) {
    if (sound)
        sound->play();
}
} // namespace

// Binds each handler to the name it is called by. These strings are the link to the callers, so
// renaming a method is harmless but changing its string breaks the binding.
GamePlay2::GamePlay2() {
    const std::pair<const char*, void (GamePlay2::*)()> buttons[] = {
        {"Horn", &GamePlay2::Horn},
        {"CamJerk", &GamePlay2::CamJerk},
        {"startCar", &GamePlay2::startCar},
        {"Pause", &GamePlay2::Pause},
        {"Resume", &GamePlay2::Resume},
        {"Restart", &GamePlay2::Restart},
        {"Home", &GamePlay2::Home},
        {"settings", &GamePlay2::settings},
        {"ok", &GamePlay2::ok},
        {"RainBtn", &GamePlay2::RainBtn},
        {"DayBtn", &GamePlay2::DayBtn},
        {"NightBtn", &GamePlay2::NightBtn},
        {"ChangeControl", &GamePlay2::ChangeControl},
        {"OnButtonClick2", &GamePlay2::OnButtonClick2},
        {"GiveReward", &GamePlay2::GiveReward},
        {"LevelFail", &GamePlay2::LevelFail},
        {"LevelComplete", &GamePlay2::LevelComplete},
        {"signalsdykh", &GamePlay2::signalsdykh},
    };
    // fn is copied into the lambda because the table is local and gone once the constructor
    // returns, while the operations are called later.
    for (auto [name, fn] : buttons)
        operation(name, [this, fn = fn] { (this->*fn)(); });
    operation<std::string>("GameplayReward", [this](const std::string& name) { GameplayReward(name); });
}

// The instance is published before the environment is created, so anything that comes with it can
// already find the controller.
void GamePlay2::awake() {
    Instance(engine()) = ref<GamePlay2>();
    engine().instantiate("Environment");
}

void GamePlay2::start() {
    // The control type outlives the scene: a restart keeps the player's choice, so the switch
    // starts from it.
    controlNumb =
        engine::DriverControls::of(engine()).controlType() == engine::ControlType::SteeringWheel ? 1 : 0;
    // Clears whatever banners an earlier screen left, so that the top-left one shown at the end of
    // start() stands alone.
    withAds(engine(), &AdsManager::hideAllAdmobBanners);
    engine().time().setTimeScale(1);
    if (core::selection(engine()).modeno == 1)
        startCutScene();
    // The engine stays off in every mode until startCar() hands the vehicle over.
    gameplay::killEngine(player(engine()));
    withAds(engine(), &AdsManager::showAdMobBannerTopLeft);
}

// The lamps are refreshed every frame on level 4, because signalsdykh() takes a snapshot and does
// not follow later changes by itself.
void GamePlay2::update() {
    if (core::selection(engine()).levelNo == 4)
        signalsdykh();
    // A phone's back button, Escape in the window.
    if (engine().input().getButtonDown("Cancel") && !paused_)
        Pause();
    followReverseBeep();
    logPosition();
}

// Half a second is counted from the last logged line, not from a fixed clock. positionLoggedAt_
// starts at -1, so even at time 0 the difference is 1 and the first line is not held back.
void GamePlay2::logPosition() {
    engine::GameObject* car = player(engine());
    const double now = engine().time().time();
    if (!car || !engineHandedOver_ || runOver_ || paused_ || now - positionLoggedAt_ < 0.5)
        return;
    positionLoggedAt_ = now;
    engine().log().debug("Car at " + engine::groundText(car->transform().position()));
}

// Compares this frame's gear with the last one's to catch the moment reverse is chosen or left,
// and uses backedUp_ to tell a car that has not moved yet from one that has stopped after backing.
// A finished run counts as not in reverse, which silences the beep.
void GamePlay2::followReverseBeep() {
    engine::GameObject* car = player(engine());
    if (!ReverseBeep || !car)
        return;
    // Two thresholds keep the beep from flickering around standstill. Backing at -3 sets
    // backedUp_; slowing to -0.7 changes nothing; at -0.3 the beep stops; creeping at -0.8 leaves
    // it off, and it takes -1.2 to start it again.
    constexpr float kStill = 0.5f, kBacking = 1; // km/h
    const bool reverse = gameplay::inReverse(car) && !runOver_;
    const float speed = gameplay::forwardSpeed(car);
    if (reverse && !wasInReverse_) {
        // Cleared on entering reverse, so the standing car's speed of 0 on the next frames does
        // not count as a stop after backing, and the beep goes on until the car has moved.
        backedUp_ = false;
        if (!ReverseBeep->isPlaying())
            ReverseBeep->play();
    } else if (reverse && speed < -kBacking) {
        backedUp_ = true;
        if (!ReverseBeep->isPlaying())
            ReverseBeep->play();
    } else if (reverse && backedUp_ && std::abs(speed) < kStill) {
        backedUp_ = false;
        ReverseBeep->stop();
    } else if (!reverse && wasInReverse_) {
        ReverseBeep->stop();
    }
    // Must come last: the branches above need the previous frame's value.
    wasInReverse_ = reverse;
}

// Freezes the body by making it kinematic and restores its earlier setting on release. Without a
// player vehicle or a rigid body it does nothing and vehicleHeld_ keeps its value.
void GamePlay2::holdVehicle(bool held) {
    engine::GameObject* car = player(engine());
    auto* body = car ? car->getComponent<engine::Rigidbody>() : nullptr;
    // A repeated call must do nothing. Pausing from an open settings panel holds a vehicle that is
    // already held; saving isKinematic again would store true, and the release would then leave
    // the vehicle fixed.
    if (!body || held == vehicleHeld_)
        return;
    vehicleHeld_ = held;
    if (held) {
        heldWasKinematic_ = body->isKinematic;
        // The speed is cleared so that the vehicle does not carry on with its old motion when it
        // is released.
        body->setVelocity({});
        body->setAngularVelocity(0);
        body->isKinematic = true;
    } else {
        body->isKinematic = heldWasKinematic_;
    }
}

// The first ending wins: later calls return at once. It has no counterpart that hands driving
// back, and since Resume() and ok() check runOver_, the vehicle stays held.
void GamePlay2::endDriving() {
    if (runOver_)
        return;
    runOver_ = true;
    gameplay::killEngine(player(engine()));
    holdVehicle(true);
    setActive(Controlls, false);
    setActive(MobileDrag, false);
    if (ReverseBeep)
        ReverseBeep->stop();
}

void GamePlay2::endDrivingParked() {
    if (runOver_)
        return;
    // Set only after the runOver_ check, so a run that has already failed can never be marked as
    // parked, and set before endDriving() so that both flags agree once the driving has ended.
    parked_ = true;
    endDriving();
}

void GamePlay2::playCameraClip(const std::string& clip) {
    if (VehicleCam)
        if (auto* animation = VehicleCam->getComponent<engine::Animation>())
            animation->play(clip);
}

void GamePlay2::Horn() {
    if (!runOver_)
        play(horn);
}

// The seat-belt button follows half a second after the camera clip is started, and its press leads
// on to startCar().
void GamePlay2::CamJerk() {
    if (runOver_)
        return;
    playCameraClip("CamMovement");
    setActive(StartBtn, false);
    if (CollisionControl2::Instance(engine()))
        setActive(CollisionControl2::Instance(engine())->CarSmoke, true);
    startSequence(engine::Sequence().wait(0.5).then([this] { setActive(SeatBeltBtn, true); }));
}

void GamePlay2::startCar() {
    if (runOver_)
        return;
    // Set at once, outside the sequence, so that a pause from now on knows the engine has to be
    // started on resuming.
    engineHandedOver_ = true;
    startSequence(engine::Sequence()
                      .then([this] {
                          if (engine::GameObject* car = player(engine())) {
                              engine::Transform& t = car->transform();
                              engine().log().info(
                                  "Level started: mode " + std::to_string(core::selection(engine()).modeno) +
                                  " level " + std::to_string(core::selection(engine()).levelNo) +
                                  ", the car is the player's at " + engine::groundText(t.position()) +
                                  " facing " + engine::groundText(t.forward()));
                          }
                          // If the game is already paused the engine stays off here; release()
                          // starts it later because engineHandedOver_ is set.
                          if (!paused_)
                              gameplay::startEngine(player(engine()));
                          setActive(Controlls, true);
                          setActive(MobileDrag, true);
                          setActive(StartBtn, false);
                      })
                      .wait(2)
                      .then([this] { play(ReadyToGo); })
                      .wait(1.5)
                      .then([this] {
                          // Reached 3.5 seconds after the start, 2 before the ready sound and 1.5
                          // after it. The vehicle is looked up again since time has passed.
                          if (engine::GameObject* car = player(engine()))
                              if (engine::GameObject* c = car->child(gameplay::vehicleChild::EngineRunning))
                                  c->setActive(true);
                          setActive(bgmusic, true);
                      }));
}

// Also returns false when the network is unreachable, even though both labels are then filled in,
// so callers must go by the result. A level id takes precedence over the number: with an empty id,
// level 3 is reported as "3".
bool GamePlay2::analyticsLabels(std::string& mode, std::string& level) const {
    if (core::selection(engine()).modeno != 1 && core::selection(engine()).modeno != 2)
        return false;
    mode = core::selection(engine()).modeno == 1 ? "Driving_School" : "Car_Parking";
    level = core::selection(engine()).levelId.empty() ? std::to_string(core::selection(engine()).levelNo)
                                                      : core::selection(engine()).levelId;
    return engine().device().networkReachable();
}

// Safe to call while already paused, as holdVehicle() ignores the repeat. It leaves the time scale
// alone, so sequences such as the ad wait are not stopped by it.
void GamePlay2::hold() {
    paused_ = true;
    gameplay::killEngine(player(engine()));
    holdVehicle(true);
}

void GamePlay2::Pause() {
    if (runOver_)
        return;
    // One dialog at a time: Pause takes the place of an open Settings panel.
    setActive(SettingPanel1, false);
    settingsOverPause_ = false;
    setActive(PausePanel, true);
    hold();
    if (std::string mode, level; analyticsLabels(mode, level))
        AnalyticsManager::ModeLevelPause(engine(), mode, level);
    // Nothing needs to follow the ad here, because the pause panel is already up behind it.
    panelAdWait("level-pause", {});
}

// Timed as 1.5 seconds before the interstitial and 0.15 after it. The closing step takes the ad
// panel down before it runs `then`, so a panel opened there is not covered; an empty `then` is
// allowed.
void GamePlay2::panelAdWait(const char* placement, std::function<void()> then) {
    startSequence(core::adGatedSequence(engine())({
        .before =
            [this] {
                withAds(engine(), &AdsManager::hideAllAdmobBanners);
                setActive(AdsPanel, true);
            },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.15,
        .finally =
            [this, then = std::move(then)] {
                setActive(AdsPanel, false);
                withAds(engine(), &AdsManager::showAdMobRectangleBannerBottomLeft,
                        &AdsManager::showAdMobBannerTopLeft, &AdsManager::showAdMobBannerTopRight);
                if (then)
                    then();
            },
        .placement = placement,
    }));
}

// The panel is closed even when there is nothing to resume, but the vehicle is released only from
// a real pause in a run that is still going.
void GamePlay2::Resume() {
    setActive(PausePanel, false);
    if (!paused_ || runOver_)
        return;
    release();
    withAds(engine(), &AdsManager::showAdMobBannerTopLeft, &AdsManager::hideAdmobBottomLeftBanner,
            &AdsManager::hideAdmobTopRightBanner);
}

void GamePlay2::release() {
    paused_ = false;
    holdVehicle(false);
    // A pause before the seat belt is fastened must not end with a running engine, so the engine
    // stays off until startCar() has been called.
    if (engineHandedOver_)
        gameplay::startEngine(player(engine()));
}

void GamePlay2::Restart() {
    engine().scenes().loadScene(2);
    withAds(engine(), &AdsManager::hideAllAdmobBanners);
}

// The menu is loaded by the last step of the sequence, after the ad, whereas the time scale and
// banners below are set straight away.
void GamePlay2::Home() {
    startSequence(core::adGatedSequence(engine())({
        .before = [this] { setActive(AdsPanel, true); },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.15,
        .finally = [this] { engine().scenes().loadScene("MainMenu"); },
        .placement = "level-home",
    }));
    engine().time().setTimeScale(1);
    withAds(engine(), &AdsManager::hideAdmobBottomLeftBanner, &AdsManager::hideAdmobTopRightBanner);
}

void GamePlay2::settings() {
    if (runOver_)
        return;
    // Settings holds the car as Pause does; opened from the Pause panel it takes its place, and
    // OK brings that panel back.
    settingsOverPause_ = paused_ && PausePanel && PausePanel->activeSelf();
    setActive(PausePanel, false);
    if (!paused_)
        hold();
    setActive(SettingPanel1, true);
}

// Goes back to where settings was opened from: to the pause panel with the vehicle still held, or
// straight to driving.
void GamePlay2::ok() {
    setActive(SettingPanel1, false);
    if (runOver_ || !paused_)
        return;
    if (settingsOverPause_)
        setActive(PausePanel, true);
    else
        release();
}

void GamePlay2::applySkybox(const engine::Material& sky) {
    engine::RenderSettings& settings = engine().renderSettings();
    settings.skybox = sky.name;
    settings.skyTop = sky.color;
    // The horizon follows the sky: pale by day, dark at night.
    const engine::Color c = sky.color;
    // Weighted brightness, with green counting most and blue least. Sky (0.5, 0.7, 1) gives 0.673,
    // times 0.8 is 0.538, capped to 0.5, so the horizon lies halfway to white at (0.75, 0.85, 1).
    // A dark sky (0.05, 0.05, 0.1) gives 0.0555 and moves only about 4 percent towards white.
    const float brightness = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float pale = std::min(0.5f, brightness * 0.8f);
    settings.skyHorizon = {c.r + (1 - c.r) * pale, c.g + (1 - c.g) * pale, c.b + (1 - c.b) * pale, 1};
}

void GamePlay2::setLightAnimation(bool on) {
    if (DirectionalLight)
        if (auto* animation = DirectionalLight->gameObject().getComponent<engine::Animation>())
            animation->setEnabled(on);
}

// Switches the light back on as well, since night may have turned its object off.
void GamePlay2::RainBtn() {
    setActive(Rain, true);
    if (DirectionalLight) {
        DirectionalLight->gameObject().setActive(true);
        DirectionalLight->intensity = 0.5f;
    }
    applySkybox(RainSkybox);
    setLightAnimation(true);
}

void GamePlay2::DayBtn() {
    setActive(Rain, false);
    if (DirectionalLight) {
        // Set back to full because rain leaves the light at half.
        DirectionalLight->intensity = 1;
        DirectionalLight->gameObject().setActive(true);
    }
    setLightAnimation(false);
    applySkybox(DaySkybox);
}

void GamePlay2::NightBtn() {
    setActive(Rain, false);
    if (DirectionalLight)
        DirectionalLight->gameObject().setActive(false);
    setLightAnimation(false);
    applySkybox(NightSkybox);
}

// controlNumb and the number passed to setControlType() are different scales: the wheel is 1 here
// but 2 there, so one cannot stand in for the other.
void GamePlay2::ChangeControl() {
    if (controlNumb != 0) {
        controlNumb = 0;
        gameplay::setControlType(engine(), 0);
        engine().log().info("Touch Screen");
    } else {
        controlNumb = 1;
        gameplay::setControlType(engine(), 2);
        engine().log().info("ActiveSteering");
    }
}

// Toggles between the two views through count. A vehicle without its own view object still
// switches the driving camera and count, so the next press brings the camera back.
void GamePlay2::OnButtonClick2() {
    if (runOver_)
        return;
    engine::GameObject* car = player(engine());
    engine::GameObject* ownView = car ? car->child(gameplay::vehicleChild::OwnView) : nullptr;
    if (count == 0) {
        gameplay::setCameraView(VehicleCam.get(), false);
        count = 1;
        if (ownView)
            ownView->setActive(true);
    } else if (count == 1) {
        gameplay::setCameraView(VehicleCam.get(), true);
        if (ownView)
            ownView->setActive(false);
        count = 0;
    }
}

void GamePlay2::GameplayReward(const std::string& BtnRewardName) {
    AdsManager* manager = AdsManager::live(engine());
    // The null check on the manager must stay ahead of the call on it. With no network, manager or
    // loaded ad, a notice shows for 2 seconds and Rewardname keeps its earlier value.
    if (!engine().device().networkReachable() || !manager ||
        !manager->CheckIfAdmobRewardVideoRewardInterIsLoaded()) {
        startSequence(
            engine::Sequence().then([this] { setActive(Adnotavailable, true); }).wait(2).then([this] {
                setActive(Adnotavailable, false);
            }));
        return;
    }
    // Stored before the ad is shown, because GiveReward() reads it when the ad reports back.
    Rewardname = BtnRewardName;
    // The ad can report after this controller is gone, so the callback holds a reference it can
    // test instead of a bare this.
    manager->ShowAdmobRewardVideoRewardInter([self = ref<GamePlay2>()] {
        if (self)
            self->GiveReward();
    });
}

// Turns the name in Rewardname into an action. The camera is handled apart because it is not a
// method of this class; a name that matches nothing grants nothing.
void GamePlay2::GiveReward() {
    static const std::map<std::string, void (GamePlay2::*)(), std::less<>> rewards = {
        {"Rain", &GamePlay2::RainBtn},
        {"Day", &GamePlay2::DayBtn},
        {"Night", &GamePlay2::NightBtn},
        {"Controls", &GamePlay2::ChangeControl},
    };
    if (Rewardname == "Camera") {
        gameplay::nextCameraMode(VehicleCam.get());
    } else if (auto it = rewards.find(Rewardname); it != rewards.end()) {
        (this->*(it->second))();
    }
}

void GamePlay2::LevelFail() {
    // A run fails once, and not after the vehicle has parked.
    if (runOver_)
        return;
    // Driving ends before the ad wait, so the vehicle cannot move or park while the ad is up. The
    // fail panel comes only after the ad and replaces an open pause or settings panel.
    endDriving();
    if (std::string mode, level; analyticsLabels(mode, level))
        AnalyticsManager::ModeLevelFail(engine(), mode, level);
    panelAdWait("level-fail", [this] {
        setActive(PausePanel, false);
        setActive(SettingPanel1, false);
        setActive(FailPanel, true);
        if (FailPanel)
            if (auto* animation = FailPanel->getComponent<engine::Animation>())
                animation->setEnabled(true);
    });
}

// Guarded by finish rather than runOver_, since parking has normally ended the driving by the time
// the level completes.
void GamePlay2::LevelComplete() {
    if (finish)
        return;
    finish = true;
    if (VehicleCam && VehicleCam->parent())
        VehicleCam->parent()->setActive(false);
    gameObject().setActive(false);
    setActive(levelcompelet, true);
    auto& prefs = engine().prefs();
    if (core::selection(engine()).modeno == 1) {
        int completions = prefs.getInt(keys::count1, 0);
        // Levels 1 to 5 of mode 1 add to the count; from level 6 on the stored number is written
        // back unchanged.
        if (core::selection(engine()).levelNo < 6)
            ++completions;
        prefs.setInt(keys::count1, completions);
    } else if (core::selection(engine()).modeno == 2 && core::selection(engine()).levelId.empty()) {
        // Keeps the highest value reached: finishing level 3 stores 4, and replaying level 1 later
        // offers 2, which is not above 4 and is ignored. Levels with an id do not touch this
        // progress.
        if (core::selection(engine()).levelNo + 1 > prefs.getInt(keys::levelsTwo, 0))
            prefs.setInt(keys::levelsTwo, core::selection(engine()).levelNo + 1);
    }
}

// The tags are tried in the order red, yellow, green, and the first that finds an object lights
// its lamp and turns the other two off. If none is found, the lamps stay as they were.
void GamePlay2::signalsdykh() {
    static const char* const lamps[] = {"RedSignal", "YellowSignal", "GreenSignal"};
    for (std::size_t lit = 0; lit < 3; ++lit) {
        if (!engine().findWithTag(lamps[lit]))
            continue;
        for (std::size_t i = 0; i < 3; ++i)
            setActive(gameplay::entry(Signals, static_cast<int>(i)), i == lit);
        return;
    }
}

void GamePlay2::startCutScene() {
    const int n = core::selection(engine()).levelNo;
    // Only levels 1 to 5 have a cut-scene; this also keeps the index n - 1 within the five-entry
    // arrays below.
    if (n < 1 || n > 5)
        return;
    const ObjectRef cutscenes[] = {cutscene1, cutscene2, cutscene3, cutscene4, cutscene5};
    const ObjectRef panels[] = {panel1, panel2, panel3, panel4, panel5};
    const ObjectRef voices[] = {stopvoice, slowvoice, lanevoice, siganlvoice, indicatorvoice};
    const auto i = static_cast<std::size_t>(n - 1);
    const gameplay::CutSceneTiming& timing = gameplay::kCutScenes[i];
    // The steps run after this method has returned, so they capture copies of the references, not
    // the local arrays. The order matters to the player: the traffic and the driving camera come
    // back when the scene ends, and the start button appears only after a further wait.
    startSequence(engine::Sequence()
                      .then([this, scene = cutscenes[i]] {
                          gameplay::killEngine(player(engine()));
                          setActive(blackbar, true);
                          setActive(bgmusic, false);
                          setActive(Controlls, false);
                          gameplay::setCameraView(VehicleCam.get(), false);
                          setActive(scene, true);
                      })
                      .wait(timing.beforeInstruction)
                      .then([panel = panels[i], voice = voices[i]] {
                          setActive(panel, true);
                          setActive(voice, true);
                      })
                      .wait(timing.instructionShown)
                      .then([panel = panels[i]] { setActive(panel, false); })
                      .wait(timing.afterInstruction)
                      .then([this, scene = cutscenes[i]] {
                          setActive(blackbar, false);
                          gameplay::setCameraView(VehicleCam.get(), true);
                          playCameraClip("CamStartJerk");
                          gameplay::letTrafficSpawn(engine());
                          setActive(scene, false);
                      })
                      .wait(gameplay::kCutSceneToStartButton)
                      .then([this] { setActive(StartBtn, true); }));
}
