/*
 * Runs one zig-zag game from the start screen to the payout. Start picks the vehicle, builds the
 * first stretch of road and freezes time; Clicked releases it, and from then on each late update
 * extends the road ahead of the vehicle and moves the camera along. Buttons, blocks and the
 * vehicle reach the controller through operations registered by name. The flags for started,
 * paused and over decide what input does, while the engine's time scale both freezes the game and
 * carries its growing speed. Victory and GameOver meet in endRun, which pays out the score and
 * shows the end screen.
 */
#include "zigzag/ZIRGameController.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/CurrentSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/render/Render.h"
#include "zigzag/ZigZagUtil.h"

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr const char* kModeLabel = "Zig_Zag";
// Straight-line distance from the vehicle to the newest road piece below which another section is
// added.
constexpr float kBuildAheadDistance = 20;

/// Half the width along world x of the box that holds the renderer's unit mesh.
float worldExtentX(const engine::MeshRenderer& renderer) {
    const engine::Transform& t = renderer.transform();
    Vec3 scale = t.lossyScale();
    engine::Quat q = t.rotation();
    // The three edges of the box are turned into world space and the absolute x parts are added
    // up. A box scaled 2, 1, 4 and turned 90 degrees about the vertical has its 4-long edge along
    // x, so the result is 2.
    Vec3 ax = q * Vec3{scale.x, 0, 0}, ay = q * Vec3{0, scale.y, 0}, az = q * Vec3{0, 0, scale.z};
    return 0.5f * (std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x));
}

/// Sets the heading (rotation about the vertical axis), keeping the other two angles.
void setHeading(engine::Transform& t, float degrees) {
    Vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x, degrees, e.z});
}

} // namespace

// Callers find these by their text, as TouchFunction does with its default "ChangeScore", so a
// changed string breaks such calls without a compile error. The template argument is the type of
// the value the operation takes.
ZIRGameController::ZIRGameController() {
    operation("Clicked", [this] { Clicked(); });
    operation("TurnPlayer", [this] { TurnPlayer(); });
    operation("Pause", [this] { Pause(); });
    operation("Unpause", [this] { Unpause(); });
    operation("AdBtncar", [this] { AdBtncar(); });
    operation<int>("ChangeScore", [this](int v) { ChangeScore(v); });
    operation("LevelUp", [this] { LevelUp(); });
    operation<float>("GameOver", [this](float d) { GameOver(d); });
    operation("Victory", [this] { Victory(); });
    operation("Restart", [this] { Restart(); });
    operation("MainMenu", [this] { MainMenu(); });
    operation<int>("SetPlayer", [this](int n) { SetPlayer(n); });
}

// Gives null for an index outside the list, which includes an empty list, so callers test the
// result before each use.
GameObject* ZIRGameController::player() const {
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(playerObjects.size()))
        return nullptr;
    return playerObjects[static_cast<std::size_t>(currentPlayer)].get();
}

// The scene name is part of the key, so each scene keeps its own best score.
std::string ZIRGameController::highScoreKey() const {
    return engine().activeScene().name() + "_HighScore";
}

// --- Lifecycle ----------------------------------------------------------------------------------

void ZIRGameController::awake() {
    if (AdsManager* a = AdsManager::live(engine()))
        a->hideAllAdmobBanners();
    zigzag::setActive(pauseCanvas, true);
    if (AdsManager* a = AdsManager::live(engine())) {
        a->showAdMobBannerBottomLeft();
        a->showAdMobBannerTopLeft();
    }
}

void ZIRGameController::start() {
    // A change of 0 writes the first score label without a log line and leaves the score and the
    // level-up count as they are.
    ChangeScore(0);
    // The freeze is queued as a sequence step instead of being set right here. Its wait is in real
    // time, so it does not depend on the time scale. The game then stands still until Clicked.
    startSequence(engine::Sequence().waitRealtime(0).then([this] {
        zigzag::setActive(TapScreen, true);
        engine().time().setTimeScale(0);
    }));
    zigzag::setActive(gameOverCanvas, false);
    zigzag::setActive(victoryCanvas, false);
    zigzag::setActive(pauseCanvas, false);
    highScore = engine().prefs().getInt(highScoreKey(), 0);

    itemDropList.clear();
    // Repeating a template by its weight makes an even draw from the list a weighted one: weights
    // 3 and 1 give four entries and a chance of 3 in 4 for the first. A weight of 0 or less adds
    // none.
    for (const ItemDrop& drop : itemDrops)
        for (int i = 0; i < drop.dropChance; ++i)
            itemDropList.push_back(drop.droppedObject);

    // A selection outside the vehicle list (a scene started without the menu) drives vehicle 1.
    currentPlayer = core::selection(engine()).carNumber - 1;
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(playerObjects.size()))
        currentPlayer = 0;
    SetPlayer(currentPlayer);
    if (GameObject* p = player())
        playerPos = p->transform().position();
    if (!cameraObject)
        if (GameObject* camera = engine().findWithTag("MainCamera"))
            cameraObject = camera->ref();
    // Has to follow the filling of itemDropList, since the straight runs built here already draw
    // their pick-ups from it.
    createSection(precreateRoads);
    speedUpEffect();
}

void ZIRGameController::update() {
    engine::Input& in = engine().input();
    // An ended run is tested first, so its keys restart or leave even if the pause flag is still
    // set.
    if (isGameOver) {
        if (in.getButtonDown(confirmButton))
            engine().scenes().loadScene(engine().activeScene().name());
        if (in.getButtonDown(pauseButton))
            engine().scenes().loadScene(mainMenuLevelName);
    } else if (isPaused) {
        if (in.getButtonDown(pauseButton))
            Unpause();
        if (in.getButtonDown(confirmButton))
            Unpause();
    } else {
        // The turn instruction freezes time without setting isPaused, so this branch still handles
        // the key while it is shown.
        if (in.getButtonDown(turnButton)) {
            TurnPlayer();
            // At the turn instruction the key does what the instruction's tap does.
            if (TurnCanvas && TurnCanvas->activeSelf())
                Unpause();
        }
        if (in.getButtonDown(pauseButton))
            Pause();
    }

    // The ground plane travels with the camera at its own height, and its texture offset is worked
    // out from the position: at x 10 it is -4. The camera moves in lateUpdate, so this uses where
    // it stood after the frame before.
    if (cameraObject && groundObject) {
        Vec3 camera = cameraObject->transform().position();
        engine::Transform& ground = groundObject->transform();
        ground.setPosition({camera.x, ground.position().y, camera.z});
        playerPos = camera;
        if (auto* renderer = groundObject->getComponent<engine::MeshRenderer>())
            renderer->material.textureOffset = {-0.4f * playerPos.x, -0.4f * playerPos.z};
    }
}

// Without a vehicle nothing here happens: the road stops growing, and the camera and message stay
// where they are.
void ZIRGameController::lateUpdate() {
    GameObject* p = player();
    if (!p)
        return;
    Vec3 position = p->transform().position();
    // Adds at most one section a frame; the new last piece is measured again in the next frame.
    if (nextRoadSection &&
        Vec3::distance(position, nextRoadSection->transform().position()) < kBuildAheadDistance)
        createSection(1);
    if (cameraObject) {
        engine::Transform& camera = cameraObject->transform();
        camera.setPosition({position.x, camera.position().y, position.z});
    }
    if (messageObject)
        messageObject->transform().setPosition(position);
}

// --- Road ---------------------------------------------------------------------------------------

void ZIRGameController::createSection(int sectionCount) {
    // Corners and straight runs take turns: after a straight run, four sections are corner, run,
    // corner, run. With no corner template every section is a run. A corner that could not be made
    // leaves the flag unset, so it is tried again on the next pass.
    for (int n = 0; n < sectionCount; ++n) {
        if (!previousWasATurn && !roadTurn.empty())
            buildCorner();
        else if (!roadStraight.empty())
            buildStraightRun();
    }
}

void ZIRGameController::buildCorner() {
    // Road grows from its last piece, so there must be one to start from.
    if (!nextRoadSection)
        return;
    Vec3 from = nextRoadSection->transform().position();
    GameObject* corner = engine().instantiate(roadTurn);
    if (!corner)
        return;
    auto size = static_cast<float>(defaultRoadSize);
    // Direction 90 means the road runs along x, 0 along z. The corner is placed one step on in the
    // old direction, and only the pieces after it follow the new one. With size 2, direction 90
    // and the last piece at x 10, z 5, the corner lies at x 12, z 5 and the next piece at x 12, z
    // 7.
    if (roadDirection == 90) {
        roadDirection = 0;
        corner->transform().setPosition(from + Vec3{size, 0, 0});
        setHeading(corner->transform(), 180);
    } else {
        roadDirection = 90;
        corner->transform().setPosition(from + Vec3{0, 0, size});
    }
    nextRoadSection = corner->ref();
    previousWasATurn = true;
    engine().log().debug("Zig-zag: corner at " + engine::groundText(corner->transform().position()));
}

void ZIRGameController::buildStraightRun() {
    engine::Random& random = engine().random();
    // Rounded to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 4.5 gives 4 and 4.7 gives 5. A length of 0 adds no piece, yet the flag is
    // still cleared below, so a corner is tried next.
    int length = static_cast<int>(std::nearbyint(random.range(roadSectionLength.x, roadSectionLength.y)));
    // Drawn once for the run, so all its pick-ups lie in one line at the same distance from the
    // middle of the road.
    float offset = random.range(-itemDropOffset, itemDropOffset);
    auto size = static_cast<float>(defaultRoadSize);
    for (int i = 0; i < length && nextRoadSection; ++i) {
        Vec3 from = nextRoadSection->transform().position();
        GameObject* piece = engine().instantiate(roadStraight);
        if (!piece)
            break;
        if (roadDirection != 0) {
            piece->transform().setPosition(from + Vec3{size, 0, 0});
            setHeading(piece->transform(), 90);
        } else {
            piece->transform().setPosition(from + Vec3{0, 0, size});
        }
        nextRoadSection = piece->ref();

        if (!itemDropList.empty()) {
            // The whole-number range must leave out its upper bound, as the result is used
            // directly as an index.
            const std::string& drop = itemDropList[static_cast<std::size_t>(
                random.range(0, static_cast<int>(itemDropList.size())))];
            if (GameObject* pickUp = engine().instantiate(drop)) {
                pickUp->transform().setPosition(piece->transform().position());
                pickUp->transform().translate(piece->transform().right() * offset, true);
            }
        }
        // Leaves out the first and last piece of the run, which lie next to corners. A run of 5
        // gets details at i 1, 2 and 3, a run of 2 gets none.
        if (i >= 1 && i <= length - 2 && !groundDetails.empty())
            placeGroundDetail(*piece);
    }
    previousWasATurn = false;
}

void ZIRGameController::placeGroundDetail(GameObject& piece) {
    engine::Random& random = engine().random();
    const std::string& name =
        groundDetails[static_cast<std::size_t>(random.range(0, static_cast<int>(groundDetails.size())))];
    GameObject* detail = engine().instantiate(name);
    if (!detail)
        return;
    Vec3 at = piece.transform().position();
    float groundY = groundObject ? groundObject->transform().position().y : 0;
    detail->transform().setPosition({at.x, at.y + groundY, at.z});

    auto* renderer = detail->getComponentInChildren<engine::MeshRenderer>(true);
    // The least sideways distance is half the detail's width plus one road size. With 1.5, 2 and a
    // detailsOffset of 4, the detail lands 3.5 to 7.5 from the road's middle. The width is taken
    // before the random turn below.
    float base = (renderer ? worldExtentX(*renderer) : 0) + static_cast<float>(defaultRoadSize);
    float d = 0;
    bool move = true;
    // The sign of d changes with the road's direction, so details go to the piece's right on runs
    // along x and to its left on runs along z.
    if (roadDirection == 90)
        d = random.range(base, base + detailsOffset);
    else if (roadDirection == 0)
        d = random.range(-base - detailsOffset, -base);
    else
        move = false;
    if (move)
        detail->transform().translate(piece.transform().right() * d);
    auto degrees = static_cast<float>(random.range(0, 360));
    // The random turn is multiplied in from the left, so it acts about the world's vertical and
    // keeps any tilt the template has.
    detail->transform().setRotation(engine::Quat::axisAngle(Vec3::up(), degrees) *
                                    detail->transform().rotation());
}

// --- Operations ---------------------------------------------------------------------------------

void ZIRGameController::Clicked() {
    engine().log().debug("Zig-zag: run started");
    // Until this is set, TurnPlayer and Pause return without doing anything.
    runStarted_ = true;
    engine().time().setTimeScale(1);
    zigzag::setActive(TapScreen, false);
    zigzag::setActive(TapBtn, true);
    if (engine().prefs().getInt("TurnPanel", 0) == 0) {
        // This wait runs in game time, unlike the one in start, so a pause during the 1.35 seconds
        // holds it up too.
        startSequence(engine::Sequence().wait(1.35).then([this] {
            engine().log().debug("Zig-zag: turn instruction shown");
            zigzag::setActive(TurnCanvas, true);
            zigzag::setActive(gameCanvas, false);
            engine().time().setTimeScale(0);
        }));
        // Stored when the instruction is scheduled, not when it appears, so later runs skip it
        // even if this one ends before it is shown.
        engine().prefs().setInt("TurnPanel", 1);
    }
}

void ZIRGameController::TurnPlayer() {
    GameObject* p = player();
    // Behind the start screen a turn would send the vehicle off the road as the run starts.
    if (isPaused || !runStarted_ || !p)
        return;
    if (!turnDirections.empty()) {
        int count = static_cast<int>(turnDirections.size());
        // Steps through the list and wraps: with 4 directions, index 3 is followed by 0.
        turnDirectionIndex = turnDirectionIndex < count - 1 ? turnDirectionIndex + 1 : 0;
        turnDirection = turnDirections[static_cast<std::size_t>(turnDirectionIndex)];
    } else {
        // Without a list the heading swaps between 0 and 90, the two directions the road takes.
        turnDirection = turnDirection == 0 ? 90.0f : 0.0f;
    }
    engine().log().debug("Zig-zag: tap turns to heading " + std::to_string(static_cast<int>(turnDirection)) +
                         " at " + engine::groundText(p->transform().position()));
    p->sendMessage("SetTurn", turnDirection);
}

void ZIRGameController::Pause() {
    // Nothing to pause before the start screen is dismissed (resuming would start the run
    // behind it), nor once the vehicle is gone: its 2 s to the end screen lead to the payout.
    if (!runStarted_ || isGameOver || !player())
        return;
    isPaused = true;
    // Must be read before the instruction is hidden two lines down, as Unpause relies on it to
    // bring the instruction back.
    pausedOverInstruction_ = TurnCanvas && TurnCanvas->activeSelf();
    engine().time().setTimeScale(0);
    zigzag::setActive(TurnCanvas, false);
    zigzag::setActive(pauseCanvas, true);
    zigzag::setActive(gameCanvas, false);
    if (AdsManager* a = AdsManager::live(engine())) {
        a->hideAdmobTopLeftBanner();
        a->showAdMobRectangleBannerTopLeft();
    }
    if (zigzag::connected(engine()))
        AnalyticsManager::LevelPause(engine(), kModeLabel);
}

// Also called when no pause is in force, to dismiss the turn instruction. isPaused is then false,
// so the lower branch hides the instruction and lets time run at gameSpeed. Both flags are read
// before they are cleared.
void ZIRGameController::Unpause() {
    // A pause over the turn instruction resumes to it, still frozen: the vehicle stands at the
    // first corner, and only the instruction's tap turns it there.
    const bool backToInstruction = isPaused && pausedOverInstruction_;
    isPaused = false;
    pausedOverInstruction_ = false;
    zigzag::setActive(pauseCanvas, false);
    if (backToInstruction) {
        zigzag::setActive(TurnCanvas, true);
    } else {
        engine().time().setTimeScale(gameSpeed);
        zigzag::setActive(TurnCanvas, false);
        zigzag::setActive(gameCanvas, true);
    }
    if (AdsManager* a = AdsManager::live(engine())) {
        a->hideAdmobTopLeftBanner();
        a->showAdMobBannerTopLeft();
    }
}

void ZIRGameController::AdBtncar() {
    zigzag::openPage(engine(), ZigZagCarAdPage);
}

void ZIRGameController::ChangeScore(int changeValue) {
    score = engine::cappedSum(score, changeValue);
    if (changeValue != 0)
        engine().log().debug("Zig-zag: score " + std::to_string(score));
    if (scoreText) {
        zigzag::setLabel(scoreText.get(), std::to_string(score) + scoreTextSuffix);
        if (auto* animation = scoreText->getComponent<engine::Animation>())
            animation->play(zigzag::defaultClip(*animation));
    }
    increaseCount += changeValue;
    // A target of 0 or less means the run has no winning score. Reaching the target returns early,
    // so the same points do not also raise the level.
    if (scoreToWin > 0 && score >= scoreToWin) {
        Victory();
        return;
    }
    // Gives at most one level per call and carries the rest over: with a step of 100, a count of
    // 90 and 30 new points make 120, which raises the level and leaves 20.
    if (increaseCount >= levelUpEveryScore) {
        increaseCount -= levelUpEveryScore;
        gameSpeed += levelUpSpeedIncrease;
        engine().time().setTimeScale(gameSpeed);
        speedUpEffect();
    }
}

// Raises the speed just as ChangeScore does, but leaves the count towards the next score level
// alone.
void ZIRGameController::LevelUp() {
    gameSpeed += levelUpSpeedIncrease;
    engine().time().setTimeScale(gameSpeed);
    speedUpEffect();
}

// Shows and sounds the message only; the callers change the speed, and start uses it with no
// change at all. Without a message object just the sound is played.
void ZIRGameController::speedUpEffect() {
    if (messageObject) {
        if (auto* animation = messageObject->getComponent<engine::Animation>())
            animation->play(zigzag::defaultClip(*animation));
        if (!levelUpMessages.empty()) {
            auto pick = engine().random().range(0, static_cast<int>(levelUpMessages.size()));
            zigzag::setLabel(messageObject.get(), levelUpMessages[static_cast<std::size_t>(pick)],
                             "Base/Text");
        }
    }
    zigzag::playOneShotOnTag(engine(), soundSourceTag, soundLevelUp);
}

void ZIRGameController::GameOver(float delay) {
    startSequence(engine::Sequence().wait(delay).then([this] {
        if (AdsManager* a = AdsManager::live(engine())) {
            a->hideAdmobTopLeftBanner();
            a->showAdMobRectangleBannerTopLeft();
        }
        // Set after the delay, not when GameOver is called, so until then update still handles
        // input as in a running game.
        isGameOver = true;
        endRun(gameOverCanvas, soundGameOver);
        if (zigzag::connected(engine()))
            AnalyticsManager::LevelFail(engine(), kModeLabel);
    }));
}

void ZIRGameController::Victory() {
    if (AdsManager* a = AdsManager::live(engine())) {
        a->hideAdmobTopLeftBanner();
        a->showAdMobRectangleBannerTopLeft();
    }
    isGameOver = true;
    // The vehicle may already be gone, in which case the run is still closed and paid out.
    if (GameObject* p = player())
        p->sendMessage("Victory");
    endRun(victoryCanvas, soundVictory);
    if (zigzag::connected(engine()))
        AnalyticsManager::LevelComplete(engine(), kModeLabel);
}

void ZIRGameController::endRun(const ObjectRef& screen, const std::string& sound) {
    for (const ObjectRef* canvas : {&pauseCanvas, &gameCanvas})
        if (*canvas)
            engine().destroy(**canvas);
    engine::PreferenceStore& prefs = engine().prefs();
    // Adds the score to the stored money whether or not there is an end screen, so each call pays
    // once more.
    prefs.addInt(moneyPrefsKey, score);
    if (screen) {
        screen->setActive(true);
        zigzag::setLabel(screen.get(), std::to_string(score), "Base/TextScore");
        // Compared and stored before the best score is written to the screen. With a best of 300,
        // a score of 450 is saved and shown as the new best, while another 300 writes nothing.
        if (score > highScore) {
            highScore = score;
            prefs.setInt(highScoreKey(), highScore);
        }
        zigzag::setLabel(screen.get(), std::to_string(highScore), "Base/TextHighScore");
    }
    zigzag::playOneShotOnTag(engine(), soundSourceTag, sound);
}

void ZIRGameController::Restart() {
    engine().scenes().loadScene(engine().activeScene().name());
}

void ZIRGameController::MainMenu() {
    engine().scenes().loadScene(mainMenuLevelName);
}

// Counts from 0, while the menu's carNumber counts from 1. A number outside the list switches
// every vehicle off.
void ZIRGameController::SetPlayer(int playerNumber) {
    for (std::size_t i = 0; i < playerObjects.size(); ++i)
        zigzag::setActive(playerObjects[i], static_cast<int>(i) == playerNumber);
}
