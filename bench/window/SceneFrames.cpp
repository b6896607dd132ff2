// One scene of the game in a window, as bench/window.sh measures it against the floor: each
// frame is one engine step and one drawn picture, as fast as they draw.
//
// window_scene SCENE [FRAMES [PNG]], SCENE one of
//   menu          the main menu with its intro running, from the boot scene on
//   zigzag        the zig-zag run, played by its bot (720 x 1280)
//   zigzag-still  the zig-zag start screen waiting for a press (720 x 1280)
//   level:M:L     level L of mode M, driven by the autopilot
//   level-still:M:L  the same level's pause panel over the frozen game
//   level-bare:M:L   the level driven with every player aid switched off (the aids' cost)
//   level-night:M:L  the level at night with the headlights on
//   level-rain:M:L   the level in rain with the headlights on
//   level-stills:M:L the level with a still (the fail debrief's picture) taken every frame
// With PNG, the last frame's picture is written there too, to compare the look before and after
// a change.

#include "FrameStats.h"

#include "app/Autopilot.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/aids/PlayerAids.h"
#include "menu/Mainmenu2.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/backend/window/WindowDriver.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "platform/engine/render/Stills.h"
#include "scenes/Scenes.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZigZagBot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

/// The game's engine with its scenes and simulated SDKs; no full-screen ads, so the frames
/// measured are the game's own.
std::unique_ptr<engine::Engine> makeEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->log().setCapture(false);
    e->log().setEcho(nullptr);
    e->setConsent(std::make_unique<consent::SimulatedConsentSdk>(e->notices(), consent::ConsentSettings{}));
    ads::AdNetworkSettings ads;
    for (ads::AdFormat f : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                            ads::AdFormat::RewardedInterstitial, ads::AdFormat::AppOpen})
        ads.formats[static_cast<std::size_t>(f)].fillRate = 0;
    ads.overlays = &e->overlays();
    e->setAds(std::make_unique<ads::SimulatedAdNetwork>(e->notices(), ads));
    e->setAnalytics(std::make_unique<analytics::SimulatedAnalyticsSdk>());
    e->scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(e->prefabs());
    return e;
}

void steps(engine::window::WindowDriver& w, int n) {
    for (int i = 0; i < n; ++i)
        w.step();
}

void stepUntilScene(engine::window::WindowDriver& w, const char* name) {
    for (int i = 0; i < 60 * 30 && w.engine().activeScene().name() != name; ++i)
        w.step();
}

} // namespace

int main(int argc, char** argv) {
    auto start = bench_window::Clock::now();
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_scene SCENE [FRAMES]\n");
        return 2;
    }
    std::string scene = argv[1];
    int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    int mode = 0, level = 0;
    bool still = scene.rfind("level-still:", 0) == 0;
    bool bare = scene.rfind("level-bare:", 0) == 0, night = scene.rfind("level-night:", 0) == 0,
         rain = scene.rfind("level-rain:", 0) == 0, stills = scene.rfind("level-stills:", 0) == 0;
    if ((scene.rfind("level:", 0) == 0 || still || bare || night || rain || stills) &&
        std::sscanf(scene.c_str() + scene.find(':'), ":%d:%d", &mode, &level) != 2) {
        std::fprintf(stderr, "window_scene: %s is not level:MODE:LEVEL\n", scene.c_str());
        return 2;
    }
    bool zigzag = scene.rfind("zigzag", 0) == 0;
    if (!zigzag && mode == 0 && scene != "menu") {
        std::fprintf(stderr, "window_scene: unknown scene %s\n", scene.c_str());
        return 2;
    }

    auto e = makeEngine();
    Mainmenu2::carNumber(*e) = 1;
    if (bare)
        for (int aid = 0; aid < static_cast<int>(aids::Aid::Count); ++aid)
            aids::setOn(*e, static_cast<aids::Aid>(aid), false);
    if (zigzag) {
        e->device().setOrientation(engine::ScreenOrientation::Portrait);
        e->startScene(3);
    } else if (mode) {
        Mainmenu2::modeno(*e) = mode;
        Mainmenu2::levelNo(*e) = level;
        e->startScene(2);
    } else {
        e->startScene(0);
    }
    engine::window::WindowOptions options;
    options.sound = false;
    options.screenshot = "unused"; // no vsync: frames as fast as they are drawn
    engine::window::WindowDriver w(*e, options);
    w.frame();
    double startMillis = bench_window::millisSince(start);

    if (scene == "menu") {
        stepUntilScene(w, scenes::kMainMenuScene);
    } else if (scene == "zigzag") {
        e->activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
        w.step();
        e->findWithTag("GameController")->getComponent<ZIRGameController>()->scoreToWin = 0;
    } else if (mode) {
        e->activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
        steps(w, 60 * 16); // past the intro: the car is under way
        if (still)
            GamePlay2::Instance(*e)->Pause();
        if (night || rain) {
            if (night)
                GamePlay2::Instance(*e)->NightBtn();
            else
                GamePlay2::Instance(*e)->RainBtn();
            if (auto* lights = e->find("Canvas/Controlls/Headlight"))
                lights->getComponent<engine::Button>()->press();
        }
    }
    steps(w, 60);
    for (int i = 0; i < 10; ++i)
        w.frame();
    engine::Vec2 size = w.screenSize();
    bench_window::measure(
        scene, static_cast<int>(size.x), static_cast<int>(size.y), startMillis, frames,
        [&] {
            w.frame();
            if (stills)
                e->extension<engine::Stills>().take({"still:bench", engine::Camera::current(*e)}, 0);
        },
        [&] {
            const engine::window::DrawCounts c = w.drawCounts();
            return bench_window::Counts{c.draws, c.triangles};
        });
    if (argc > 3 && !w.screenshot(argv[3])) {
        std::fprintf(stderr, "window_scene: cannot write %s\n", argv[3]);
        return 1;
    }
}
