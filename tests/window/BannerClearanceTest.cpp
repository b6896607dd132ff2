// No banner covers text, a counter or a button: every gameplay screen is walked as a player
// reaches it, with the banners that screen shows, and each laid-out widget with a caption or a
// button is checked against each banner's rectangle.

#include "gameplay/CarSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::window;

namespace {

bool meets(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class BannerClearance : public ::testing::Test {
protected:
    Engine& e() { return *g.engine; }
    bool active(const std::string& path) {
        GameObject* o = e().find(path);
        return o && o->activeInHierarchy();
    }
    void press(const std::string& path) {
        ASSERT_TRUE(active(path)) << path;
        e().find(path)->getComponent<Button>()->press();
        g.driver.frame();
    }
    /// From the start-up (consent, the ad manager) to the menu, then into a car-parking level
    /// as its level button would, then start and belt.
    void drive(int level, bool boot) {
        if (boot) {
            g.driver.start(0);
            ASSERT_TRUE(g.runUntilScene(scenes::kMainMenuScene));
            g.driver.advance(1);
        }
        Mainmenu2::modeno(e()) = 2;
        Mainmenu2::levelNo(e()) = level;
        Mainmenu2::carNumber(e()) = 1;
        e().scenes().loadScene(scenes::kGameplayScene);
        ASSERT_TRUE(g.runUntilScene(scenes::kGameplayScene));
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30));
        press("Canvas/StartBtn");
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5));
        press("Canvas/SeatBeltBtn");
        g.driver.advance(1);
    }
    void place(Vec3 at) {
        GameObject& car = *CarSelection::activePlayer(e());
        car.transform().setPosition(at);
        car.transform().setRotation({});
        car.getComponent<Rigidbody>()->setVelocity({0, 0, 3});
    }
    /// Every widget with a caption or a button that a banner on screen now meets.
    void expectClear(const std::string& screen) {
        const Vec2 size{1280, 720};
        const auto banners = layoutOverlays(e().overlays(), size, e().time().unscaledTime()).banners;
        EXPECT_FALSE(banners.empty()) << screen << " shows banners";
        for (const UiElement& el : layoutUi(e(), size)) {
            const bool counts = el.button || (el.text && !el.text->text.empty());
            if (!counts || el.rect.width <= 0 || el.rect.height <= 0)
                continue;
            for (const auto& b : banners)
                EXPECT_FALSE(meets(el.rect, b.rect))
                    << screen << ": " << el.object->path() << " under a banner";
        }
    }
    testing_support::GameFixture g;
};

TEST_F(BannerClearance, DrivingPausedFailedAndCompleteKeepTheirWidgetsClearOfTheirBanners) {
    drive(1, true);
    expectClear("driving");
    press("Canvas/PauseBtn");
    ASSERT_TRUE(
        g.driver.runUntil([&] { return !active("Canvas/AdsPanel") && active("Canvas/PausePanel"); }, 10));
    g.driver.advance(1);
    expectClear("paused");
    press("Canvas/PausePanel/Resume");
    g.driver.advance(1);

    const Vec3 finish = e().find("World/Mode2/Level1/FinishPose")->transform().position();
    place({finish.x, 0, finish.z - 5});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 25));
    g.driver.advance(1);
    expectClear("complete");

    drive(5, false);
    place({37, 0, 80});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 15));
    g.driver.advance(1);
    expectClear("failed");
}

} // namespace
