#include "window/TestScenes.h"
#include "window/WindowFixture.h"

#include "platform/backend/window/OverlayLayout.h"

using namespace engine;
using namespace testing_support;

namespace {

class WindowRunTest : public WindowFixture {};

TEST_F(WindowRunTest, RealClicksGoFromTheStartPanelThroughTheGarageIntoThePortraitScene) {
    installTestScenes(*t);
    t->startScene(0);
    open();
    frames(2);
    ASSERT_EQ(window->screenSize(), (Vec2{1280, 720}));

    Picture start = shot("start");
    ASSERT_EQ(start.width, 1280);
    EXPECT_GT(start.share(20, 300, 200, 100, kStartPanel), 0.95) << "the start panel fills the screen";
    EXPECT_GT(start.share(500, 330, 60, 60, kPlayButton, 0.12f), 0.3) << "the play button is at the centre";
    EXPECT_GT(start.colours(480, 325, 320, 70), 8) << "its label is drawn";
    EXPECT_GT(start.colours(190, 540, 900, 100), 8) << "the title is drawn";

    click({640, 180}); // the locked button takes no press
    EXPECT_EQ(t->activeScene().name(), "Start");
    click({640, 360});
    ASSERT_EQ(t->activeScene().name(), "Garage");
    frames(1);

    Picture garage = shot("garage");
    window::Rect banner = window::bannerRect({"", {320, 50}, OverlayAnchor::Top}, {1280, 720}, 720.0f / 540);
    EXPECT_EQ(banner.y + banner.height, 720);
    EXPECT_NEAR(banner.x + banner.width / 2, 640, 1);
    Color bannerGreen{0.2f, 0.62f, 0.32f, 1};
    EXPECT_GT(garage.share(banner.x + 10, banner.y + 6, banner.width - 20, banner.height - 12, bannerGreen),
              0.5)
        << "the banner is drawn at its anchor";
    EXPECT_LT(garage.share(20, banner.y + 6, 200, banner.height - 12, bannerGreen), 0.05) << "and only there";
    EXPECT_GT(garage.share(20, 20, 300, 70, kGaragePanel), 0.5) << "the garage bar";

    auto* slider = t->find("Canvas/Volume")->getComponent<Slider>();
    click({320 - 200 + 400 * 0.9f, 216});
    EXPECT_NEAR(slider->value(), 0.9f, 0.02f) << "a click on the slider moves it";

    click({960, 216});
    ASSERT_EQ(t->activeScene().name(), "Road");
    frames(2);
    EXPECT_EQ(window->screenSize(), (Vec2{720, 1280})) << "the window turned to portrait";
    EXPECT_GT(window->meshesDrawn(), 10);
    Picture road = shot("road");
    EXPECT_EQ(road.width, 720);
    EXPECT_EQ(road.height, 1280);
    EXPECT_GT(road.colours(0, 0, 720, 900), 50) << "a lit, textured scene";
    EXPECT_GT(road.colours(60, 1130, 600, 90), 8) << "the score text";
}

} // namespace
