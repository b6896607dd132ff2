/*
 * Switches on the objects of the level held in core::selection, and moves that selection on for
 * the Next button. Waking only schedules the setup, which then branches on the mode; mode 2 adds a
 * speed limit and a timed camera intro. Next runs an ad-gated sequence that changes the selection
 * before it asks for a scene, because the setup takes its level from there.
 */
#include "gameplay/LevelSelection.h"

#include "core/AdGatedWait.h"
#include "core/CurrentSelection.h"
#include "gameplay/CarSelection.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelTimings.h"
#include "gameplay/VehicleLink.h"
#include "levels/Catalogue.h"
#include "platform/engine/Engine.h"

#include <string>

engine::Ref<LevelSelection>& LevelSelection::Instance(engine::Engine& engine) {
    return engine.instanceOf<LevelSelection>();
}

namespace {
constexpr float kParkingTopSpeed = 35;
}

LevelSelection::LevelSelection() {
    // awake() schedules the setup by this name, so the two strings must stay the same.
    operation("selectLevel", [this] { selectLevel(); });
    operation("NextBtnAds", [this] { NextBtnAds(); });
}

void LevelSelection::awake() {
    Instance(engine()) = ref<LevelSelection>();
    invoke("selectLevel", 0.01);
}

void LevelSelection::selectLevel() {
    Instance(engine()) = ref<LevelSelection>();
    // With a mode other than 1 or 2 neither branch runs, and the scene's objects stay as they are.
    if (core::selection(engine()).modeno == 1) {
        setUpMode(Mode1, Mode1Levels, PlayerPosMode1);
    } else if (core::selection(engine()).modeno == 2) {
        gameplay::setTopSpeed(CarSelection::activePlayer(engine()), kParkingTopSpeed);
        setUpMode(Mode2, Mode2Levels, PlayerPosMode2);
        startIntro();
    }
}

void LevelSelection::setUpMode(const ObjectRef& root, const std::vector<ObjectRef>& levels,
                               const std::vector<ObjectRef>& poses) {
    gameplay::setActive(root, true);
    gameplay::setActive(Ground, true);
    for (auto& level : levels)
        gameplay::setActive(level, false);
    // levelNo counts from 1 and the lists from 0, so level 3 uses entry 2. A number outside the
    // lists gives an empty reference: every listed level stays hidden and the vehicle keeps its
    // pose.
    const int index = core::selection(engine()).levelNo - 1;
    // Must follow the loop, which switches the chosen level off along with the others.
    gameplay::setActive(gameplay::entry(levels, index), true);
    if (engine::GameObject* player = CarSelection::activePlayer(engine()))
        if (ObjectRef pose = gameplay::entry(poses, index)) {
            player->transform().setPosition(pose->transform().position());
            player->transform().setRotation(pose->transform().rotation());
        }
    if (Levelno) {
        const levels::Level* data = levels::current(engine());
        // A world's level shows its number in the world; the day's level a "D".
        Levelno->text = !data              ? std::to_string(core::selection(engine()).levelNo)
                        : data->number > 0 ? std::to_string(data->number)
                                           : std::string("D");
    }
}

// A level with catalogue data brings its own intro time, so its index need not fit the table of
// waits. Without data an index outside the table ends the method early, and the start button and
// traffic steps are never scheduled.
void LevelSelection::startIntro() {
    const int index = core::selection(engine()).levelNo - 1;
    const levels::Level* data = levels::current(engine());
    if (!data && (index < 0 || index >= static_cast<int>(gameplay::kIntroCameraWaits.size())))
        return;
    const double introWait =
        data ? data->intro : gameplay::kIntroCameraWaits[static_cast<std::size_t>(index)];
    // Each step reaches the controller through its handle, which may be gone by then.
    auto onGame = [game = GamePlay2::Instance(engine())](auto fn) {
        return [game, fn] {
            if (game)
                fn(*game);
        };
    };
    // The waits add up: level 1 without catalogue data goes black at 6 s, returns to the driving
    // camera at 7 s and gets its start button at 10 s.
    startSequence(engine::Sequence()
                      .wait(introWait)
                      .then(onGame([](GamePlay2& g) { gameplay::setActive(g.BlackScreen, true); }))
                      .wait(gameplay::kIntroBlackScreen)
                      .then(onGame([index](GamePlay2& g) {
                          gameplay::setActive(g.BlackScreen, false);
                          // The index may have no camera here when the level came from the
                          // catalogue; entry() then returns an empty reference.
                          gameplay::setActive(gameplay::entry(g.CutSceneCams, index), false);
                          g.playCameraClip("CamStartJerk");
                          gameplay::setCameraView(g.VehicleCam.get(), true);
                      }))
                      .wait(gameplay::kIntroToStartButton)
                      .then(onGame([this](GamePlay2& g) {
                          gameplay::setActive(g.StartBtn, true);
                          gameplay::letTrafficSpawn(engine());
                      })));
}

void LevelSelection::NextBtnAds() {
    startSequence(core::adGatedSequence(engine())({
        .before =
            [this] {
                withAds(engine(), &AdsManager::hideAllAdmobBanners);
                gameplay::setActive(CmpAdsPnl, true);
                gameplay::setActive(CmpPnl, false);
            },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.1,
        .finally =
            [this] {
                // Placed ahead of the branches so that normal time returns whether a level or the
                // menu follows; the volume is restored after them for the same reason.
                engine().time().setTimeScale(1);
                core::CurrentSelection& chosen = core::selection(engine());
                if (!chosen.levelId.empty()) {
                    // Beyond the five: the next level of the world, or home after its last.
                    const levels::Level* next = levels::catalogue(engine()).next(chosen.levelId);
                    // After the last level of a world this clears the id, so a later run of this
                    // step takes the levelNo path.
                    chosen.levelId = next ? next->id : std::string();
                    if (next)
                        engine().scenes().loadScene(engine().activeScene().buildIndex());
                    else
                        engine().scenes().loadScene("MainMenu");
                    withAds(engine(), &AdsManager::hideAllAdmobBanners);
                } else if (core::selection(engine()).levelNo < 5) {
                    // Level 4 becomes 5 and the active scene loads again; at 5 the number stays
                    // and the menu opens.
                    ++core::selection(engine()).levelNo;
                    engine().scenes().loadScene(engine().activeScene().buildIndex());
                    withAds(engine(), &AdsManager::hideAllAdmobBanners);
                } else {
                    engine().scenes().loadScene("MainMenu");
                }
                engine().setMasterVolume(1);
            },
        .placement = "level-next",
    }));
}
