#pragma once
// The gameplay scene's controller: starts a level run, hands the vehicle to the player, pause,
// resume, restart and home, weather, camera and control changes (also as ad rewards), and the
// end of a run in failure or completion.

#include "gameplay/SceneRefs.h"
#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Render.h"

#include <functional>
#include <string>
#include <vector>

class GamePlay2 : public engine::Component {
public:
    GamePlay2();

    /// The live controller, set on creation; not cleared when its scene unloads.
    static engine::Ref<GamePlay2>& Instance(engine::Engine& engine);

    using ObjectRef = gameplay::ObjectRef;
    using SoundRef = engine::Ref<engine::AudioSource>;

    // Panels and buttons. levelcompelet is the level-complete screen, Controlls the on-screen
    // driving controls (names as the scene data spells them).
    ObjectRef PausePanel, levelcompelet, FailPanel, SettingPanel1, MobileDrag, Controlls, StartBtn,
        SeatBeltBtn, blackbar, AdsPanel, BlackScreen, Adnotavailable, LeftIndi, RightIndi;
    // Voices (objects that speak when activated) and sounds; siganlvoice is the signal lesson's.
    ObjectRef stopvoice, slowvoice, lanevoice, siganlvoice, indicatorvoice;
    SoundRef horn, ParkSound, ReadyToGo, Crash, WaterFall, ReverseBeep;
    ObjectRef bgmusic;
    // Cameras and cut-scenes. VehicleCam's parent is the camera rig.
    ObjectRef VehicleCam;
    ObjectRef cutscene1, cutscene2, cutscene3, cutscene4, cutscene5;
    ObjectRef panel1, panel2, panel3, panel4, panel5;
    std::vector<ObjectRef> CutSceneCams;
    ObjectRef CheckCubes, GoodJObCubes;
    std::vector<ObjectRef> FinishPositions;
    /// 0 right indicator, 1 left indicator, 2 stop, 3 slow down, 4 signal ahead, 5 wait for it.
    std::vector<ObjectRef> Instructions;
    /// Display lamps: 0 red, 1 yellow, 2 green.
    std::vector<ObjectRef> Signals;
    // Weather.
    ObjectRef Rain;
    engine::Ref<engine::Light> DirectionalLight;
    engine::Material NightSkybox, DaySkybox, RainSkybox;
    engine::Material RedBlink;
    // Dashboard sprites.
    std::string HeadlightOff, HeadlightOn, LeftIndicator, RightIndicator, LeftOff, RightOff;

    /// Control type chosen here: 0 touch-screen buttons, 1 steering wheel.
    int controlNumb = 0;
    /// The reward asked for with the last rewarded ad.
    std::string Rewardname;
    /// Camera toggle: 0 driving camera, 1 the vehicle's own view.
    int count = 0;
    /// Set once the level is complete.
    bool finish = false;

    void awake() override;
    void start() override;
    void update() override;

    void Horn();
    /// START: the camera swings round to the car, then the seat-belt button comes up.
    void CamJerk();
    /// The seat belt is fastened: the player drives from here on.
    void startCar();
    void Pause();
    void Resume();
    void Restart();
    void Home();
    /// Opens the settings panel; ok() closes it.
    void settings();
    void ok();
    void RainBtn();
    void DayBtn();
    void NightBtn();
    /// Switches between the steering buttons and the steering wheel.
    void ChangeControl();
    /// The camera button: the chase camera or the vehicle's own view (`count`).
    void OnButtonClick2();
    void GameplayReward(const std::string& BtnRewardName);
    /// Grants the reward the controller asked for before it showed a rewarded ad.
    void GiveReward();
    void LevelFail();
    void LevelComplete();
    /// Copies the scene's traffic-light state onto the display lamps.
    void signalsdykh();

    /// Plays a clip on the driving camera's animation.
    void playCameraClip(const std::string& clip);

    /// True once the run has failed or the vehicle has parked: from then on only the panels'
    /// own buttons act.
    bool runOver() const { return runOver_; }
    /// Ends the driving: the engine stops, the vehicle stands still and the controls go.
    void endDriving();
    /// Ends the driving because the vehicle reached the finish (not a fail, not a pause).
    void endDrivingParked();
    /// True once the run has ended with the vehicle in the finish bay.
    bool parked() const { return parked_; }

private:
    void startCutScene();
    void applySkybox(const engine::Material& sky);
    void setLightAnimation(bool on);
    /// Mode label and level for analytics, or false outside the parking modes.
    bool analyticsLabels(std::string& mode, std::string& level) const;
    /// The ad-gated wait of pause and fail: banners off behind the ad panel, the interstitial,
    /// then the panel's banners back on and `then`.
    void panelAdWait(const char* placement, std::function<void()> then);
    /// Holds the vehicle still (pause, end of the run) or lets physics move it again.
    void holdVehicle(bool held);
    /// Pause's hold without its panel, analytics or ad: the engine off, the vehicle held.
    void hold();
    /// Undoes hold(): the vehicle moves again and the engine runs if it had been started.
    void release();
    /// The reverse beep sounds from the moment reverse is chosen (button or keyboard) until the
    /// car stops after backing up, or goes forward.
    void followReverseBeep();
    /// The car's place in the log (debug) twice a second of play while the player drives.
    void logPosition();

    bool runOver_ = false;
    bool parked_ = false;
    bool settingsOverPause_ = false;
    bool paused_ = false;
    /// The player has pressed start: Resume may start the engine again.
    bool engineHandedOver_ = false;
    bool vehicleHeld_ = false;
    bool heldWasKinematic_ = false;
    bool wasInReverse_ = false;
    bool backedUp_ = false;
    double positionLoggedAt_ = -1;
};
