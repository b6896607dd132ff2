#pragma once
// The zig-zag scene's controller: builds the road ahead of the vehicle, keeps score, money and
// high score, raises the speed through the time scale, freezes and resumes the run, and ends it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "zigzag/ItemDrop.h"

#include <string>
#include <vector>

class ZIRGameController : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // --- Settings (templates are prefab names) ----------------------------------------------
    ObjectRef cameraObject;
    std::vector<ObjectRef> playerObjects;
    int currentPlayer = 0;
    std::string turnButton = "Submit";
    ObjectRef TapBtn;
    ObjectRef groundObject;
    std::vector<std::string> groundDetails;
    float detailsOffset = 4;
    ObjectRef nextRoadSection;
    int defaultRoadSize = 2;
    std::string roadStraight;
    std::string roadTurn;
    /// Range (min, max) of the number of straight pieces between two corners.
    engine::Vec2 roadSectionLength{0, 5};
    int precreateRoads = 20;
    std::vector<ItemDrop> itemDrops;
    float itemDropOffset = 0.5f;
    int score = 0;
    ObjectRef scoreText;
    std::string scoreTextSuffix = "$";
    int scoreToWin = 0;
    std::string moneyPrefsKey = "Money";
    float gameSpeed = 1;
    int levelUpEveryScore = 500;
    float levelUpSpeedIncrease = 0.1f;
    std::vector<std::string> levelUpMessages;
    ObjectRef messageObject;
    ObjectRef gameCanvas;
    ObjectRef TapScreen;
    ObjectRef pauseCanvas;
    ObjectRef gameOverCanvas;
    ObjectRef victoryCanvas;
    ObjectRef TurnCanvas;
    std::string mainMenuLevelName = "MainMenu";
    std::string soundLevelUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "GameController";
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    /// Store page of the sibling car game.
    std::string ZigZagCarAdPage = "https://studio.example/games/zigzag-car";

    // --- Run state ----------------------------------------------------------------------------
    engine::Vec3 playerPos;
    float turnDirection = 0;
    std::vector<float> turnDirections{0, 90};
    int turnDirectionIndex = 0;
    /// Heading of the road's open end: 0 runs towards +z, 90 towards +x.
    float roadDirection = 0;
    bool previousWasATurn = false;
    std::vector<std::string> itemDropList;
    int highScore = 0;
    int increaseCount = 0;
    bool isGameOver = false;
    bool isPaused = false;

    ZIRGameController();

    // --- Operations -----------------------------------------------------------------------------
    void Clicked();
    void TurnPlayer();
    void Pause();
    void Unpause();
    void AdBtncar();
    void ChangeScore(int changeValue);
    void LevelUp();
    void GameOver(float delay);
    void Victory();
    void Restart();
    void MainMenu();
    void SetPlayer(int playerNumber);

    /// Adds `sectionCount` sections (a corner or a straight run each) to the road's open end.
    void createSection(int sectionCount);
    /// The driving vehicle, or nullptr once it is gone.
    engine::GameObject* player() const;
    /// The preference key of this scene's best score.
    std::string highScoreKey() const;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void buildCorner();
    void buildStraightRun();
    void placeGroundDetail(engine::GameObject& piece);
    void speedUpEffect();
    void endRun(const ObjectRef& screen, const std::string& sound);

    /// The start screen has been dismissed.
    bool runStarted_ = false;
    /// The pause screen covers the one-time turn instruction, which comes back on resume.
    bool pausedOverInstruction_ = false;
};
