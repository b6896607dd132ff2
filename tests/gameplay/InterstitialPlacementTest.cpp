// Each interstitial a run or the zig-zag game offers reaches the ad network with its own name
// (the menu's are checked with its forward moves).

#include "GameplayFixture.h"

#include "core/HomeComp.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "zigzag/ZIRShop.h"

#include <functional>

namespace {

// One offer to check: the scene to load, a way to find the component in it and the operation to
// call on it. `name` is both the trace label and the placement the ad network must report.
struct Placement {
    const char* name;
    const char* scene;
    std::function<engine::Component*(engine::Engine&)> find;
    const char* operation;
};

// Has the signature of Placement::find, so `first<GamePlay2>` goes into the table without a
// lambda.
template <class T> engine::Component* first(engine::Engine& e) {
    return e.findObjectOfType<T>();
}

/// The component on the object at `path`, with the panels above it shown as the game shows them.
template <class T> std::function<engine::Component*(engine::Engine&)> shownAt(const char* path) {
    // Only the pointer is captured, so the path must outlive the returned function; the string
    // literals in the table do.
    return [path](engine::Engine& e) -> engine::Component* {
        engine::GameObject* o = e.find(path);
        // Starts at the object itself and climbs to the root, because an object under an inactive
        // parent stays inactive in the hierarchy. If the path finds nothing the loop is skipped
        // and null comes back, which the test asserts against.
        for (engine::GameObject* up = o; up; up = up->parent())
            up->setActive(true);
        return o ? o->getComponent<T>() : nullptr;
    };
}

TEST(InterstitialPlacement, EveryOfferOfARunAndOfTheZigZagGameCarriesItsName) {
    for (const Placement& p : std::vector<Placement>{
             {"level-pause", "Gameplay", first<GamePlay2>, "Pause"},
             {"level-fail", "Gameplay", first<GamePlay2>, "LevelFail"},
             {"level-home", "Gameplay", first<GamePlay2>, "Home"},
             {"level-complete", "Gameplay", first<CollisionControl2>, "CompPnlAds"},
             {"level-next", "Gameplay", first<LevelSelection>, "NextBtnAds"},
             {"complete-home", "Gameplay", shownAt<HomeComp>("Canvas/LevelComplete/CmpPnl"), "HomeBtnComp"},
             {"zigzag-home", "ZigZag", shownAt<ZIRSkipIntro>("Canvas/GameOverScreen/Base/HomeButton"),
              "Home"},
             {"zigzag-restart", "ZigZag", shownAt<ZIRLoadLevel>("Canvas/GameOverScreen/Base/RestartButton"),
              "RestartLevel"},
             {"zigzag-restart-current", "ZigZag",
              shownAt<ZIRLoadLevel>("Canvas/GameOverScreen/Base/RestartButton"), "RestartCurrentLevel"},
         }) {
        SCOPED_TRACE(p.name);
        // A new game for each row, so a placement reported in an earlier row cannot satisfy a
        // later one.
        testing_support::GameFixture game;
        game.driver.start(0);
        ASSERT_TRUE(game.runUntilScene("MainMenu"));
        Mainmenu2::modeno(*game.engine) = 2;
        Mainmenu2::levelNo(*game.engine) = 1;
        Mainmenu2::carNumber(*game.engine) = 1;
        game->scenes().loadScene(p.scene);
        ASSERT_TRUE(game.runUntilScene(p.scene));
        if (std::string(p.scene) == "ZigZag") { // the run under way, as after the player's tap
            game->prefs().setInt("TurnPanel", 1);
            game.driver.frames(2);
            auto* tap = game->find("Canvas/StartScreen/TapToStart")->getComponent<engine::Button>();
            ASSERT_TRUE(tap && tap->press());
        }
        game.driver.advance(1);
        engine::Component* c = p.find(*game.engine);
        ASSERT_NE(c, nullptr);
        // The operation is named by a string the compiler cannot check, so a refused call stops
        // the test here. A failed ASSERT also skips the remaining rows, while a failed EXPECT lets
        // them run.
        ASSERT_TRUE(c->call(p.operation));
        // Polled for up to 4 seconds, so an offer that reaches the network some frames after the
        // call still counts.
        EXPECT_TRUE(game.driver.runUntil([&] { return game.ads->placement() == p.name; }, 4))
            << game.ads->placement();
    }
}

} // namespace
