/*
 * Plays small scenes and the whole program through a real window and judges them by what a player
 * would see: the active scene, the window's size, and the share of a known colour or the number of
 * colours in a box of the picture. The tests that click install the scenes, start scene 0 and open
 * the window before the first frame, then go on from scene to scene, so a step relies on the ones
 * before it. The last two leave opening the window to runWindow and to a program run as a child.
 */
#include "window/TestScenes.h"
#include "window/WindowFixture.h"

#include "platform/backend/window/OverlayLayout.h"
#include "support/RunParking.h"

#include <sstream>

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
    // A flat patch counts as one colour, while the blended edges of letters bring many shades, so
    // more than 8 means text.
    EXPECT_GT(start.colours(480, 325, 320, 70), 8) << "its label is drawn";
    EXPECT_GT(start.colours(190, 540, 900, 100), 8) << "the title is drawn";

    click({640, 180}); // the locked button takes no press
    EXPECT_EQ(t->activeScene().name(), "Start");
    click({640, 360});
    ASSERT_EQ(t->activeScene().name(), "Garage");
    frames(1);

    Picture garage = shot("garage");
    // The box comes from the window's own layout code, so the two numbers checked next, top edge
    // 720 and middle 640, are what pin it. The green is then looked for 10 and 6 pixels inside it,
    // clear of its edges.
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
    // The slider is centred on 320 and 400 wide, from 120 to 520, so 0.9 of the way is x = 480.
    // The 0.02 allowed is 8 pixels of that width.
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

    // Counted from the bottom left of the portrait window: click() looks the window up again, so
    // the new height is allowed for.
    click({360, 102});
    ASSERT_EQ(t->activeScene().name(), "Start");
    frames(1);
    EXPECT_EQ(window->screenSize(), (Vec2{1280, 720})) << "and back to landscape";
}

// A desktop of 1080 lines: the portrait window is no taller than the screen it opens on, in the
// same proportions, and landscape again once the portrait scene is left.
class SmallScreenTest : public WindowFixture {
protected:
    void SetUp() override {
        // Must come first, as the base SetUp starts the server with this size.
        xvfbScreen = "1920x1080x24";
        WindowFixture::SetUp();
    }
};

TEST_F(SmallScreenTest, ThePortraitWindowFitsTheScreenItOpensOn) {
    installTestScenes(*t);
    t->startScene(0);
    open();
    frames(2);
    ASSERT_EQ(window->screenSize(), (Vec2{1280, 720}));
    click({640, 360});
    ASSERT_EQ(t->activeScene().name(), "Garage");
    frames(1);
    click({960, 216});
    ASSERT_EQ(t->activeScene().name(), "Road");
    frames(2);
    // The exact size is left to the window, so the test sets bounds and a ratio: 1000 high would
    // ask for a width near 562. The box below is a part of the height for the same reason.
    const Vec2 portrait = window->screenSize();
    EXPECT_LE(portrait.y, 1080) << "no taller than the screen";
    EXPECT_GT(portrait.y, 900);
    EXPECT_NEAR(portrait.x / portrait.y, 720.0f / 1280, 0.01f) << "in the portrait proportions";
    Picture road = shot("road_small_screen");
    EXPECT_GT(road.colours(0, 0, portrait.x, portrait.y * 0.7f), 50) << "the scene drawn at that size";
}

TEST_F(WindowRunTest, AStillScreenKeepsItsPictureUndrawnUntilSomethingInItChanges) {
    installTestScenes(*t);
    t->startScene(0);
    open();
    frames(3);
    // Counted once the first frames have drawn the scene, so that a picture drawn in the next 20
    // is one too many.
    int drawn = window->picturesDrawn();
    frames(20);
    EXPECT_EQ(window->picturesDrawn(), drawn) << "the start panel waits for a press: nothing to draw";
    // Read from the X server, because shot() would draw the picture again and hide a lost one.
    Picture still = onScreen();
    ASSERT_EQ(still.width, 1280);
    EXPECT_GT(still.share(20, 300, 200, 100, kStartPanel), 0.95) << "and its picture stays on screen";
    EXPECT_GT(still.share(500, 330, 60, 60, kPlayButton, 0.12f), 0.3);

    click({640, 360});
    ASSERT_EQ(t->activeScene().name(), "Garage");
    frames(2);
    EXPECT_GT(window->picturesDrawn(), drawn) << "a press and a new scene are drawn";
    EXPECT_GT(onScreen().share(20, 20, 300, 70, kGaragePanel), 0.5) << "the garage is on screen";
    EXPECT_LT(onScreen().share(20, 300, 200, 100, kStartPanel), 0.05);
}

TEST_F(WindowRunTest, TheConsentFormAndFullScreenAdsAreDrawnAndAnsweredWithRealClicks) {
    installTestScenes(*t);
    t->startScene(0);
    open();
    // Each callback adds an entry, so comparing the whole list checks the answer and also that it
    // came just once.
    std::vector<bool> answers, closes;
    t->overlays().showConsent({"Your privacy", "May we show you personalised ads?",
                               [&](bool accepted) { answers.push_back(accepted); }});
    frames(2);
    Picture consent = shot("consent");
    window::OverlayLayout o = window::layoutOverlays(t->overlays(), window->screenSize(), 0);
    ASSERT_TRUE(o.consent);
    const window::Rect panel = o.consent->panel;
    EXPECT_GT(consent.share(panel.x + 10, panel.y + panel.height / 2, 20, 20, {0.98f, 0.98f, 0.98f, 1}), 0.9);
    EXPECT_GT(consent.colours(panel.x + 30, panel.y + 100, panel.width - 60, panel.height - 200), 8)
        << "its text";
    EXPECT_LT(consent.share(20, 300, 200, 100, kStartPanel), 0.05) << "the game is dimmed behind it";
    click({640, 360}); // the play button, under the form
    EXPECT_EQ(t->activeScene().name(), "Start");
    click(o.consent->decline.rect.centre());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(t->overlays().consent(), nullptr);

    auto show = [&](bool rewarded, double countdown) {
        t->overlays().showFullScreen({rewarded ? "Rewarded ad" : "Interstitial ad", rewarded,
                                      t->time().unscaledTime(), countdown, rewarded,
                                      [&](bool completed) { closes.push_back(completed); }});
        frames(1);
        // This is a snapshot: a close button that comes later is found by laying out again.
        return window::layoutOverlays(t->overlays(), window->screenSize(), t->time().unscaledTime());
    };
    // A rewarded ad has its close button from the start, but closing it before the 5 seconds are
    // over reports false.
    o = show(true, 5);
    ASSERT_TRUE(o.fullScreen && o.fullScreen->close);
    Picture ad = shot("rewarded");
    EXPECT_GT(ad.share(10, 10, 60, 60, {0.08f, 0.09f, 0.14f, 1}), 0.9) << "the ad covers the game";
    EXPECT_GT(ad.colours(20, 720 - 76, 300, 56), 4) << "the countdown";
    click(o.fullScreen->close->rect.centre());
    EXPECT_EQ(closes, std::vector<bool>{false}) << "closed early: no reward";

    o = show(false, 0.5);
    EXPECT_FALSE(o.fullScreen->close) << "an interstitial closes only after its countdown";
    click({640, 360});
    EXPECT_EQ(t->activeScene().name(), "Start") << "the game under it takes no press";
    // At 60 frames a second these 30 make up the countdown's 0.5 seconds, and the frames of the
    // click above carry it past the end.
    frames(30);
    o = window::layoutOverlays(t->overlays(), window->screenSize(), t->time().unscaledTime());
    ASSERT_TRUE(o.fullScreen->close);
    click(o.fullScreen->close->rect.centre());
    // The false is still the rewarded ad's; the true is this one, closed after its countdown.
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
    click({640, 360});
    EXPECT_EQ(t->activeScene().name(), "Garage");
}

TEST_F(WindowRunTest, RunWindowOpensInTheGamesOrientationAndWritesTheScreenshot) {
    installTestScenes(*t);
    t->device().setOrientation(ScreenOrientation::Portrait);
    window::WindowOptions options;
    options.frames = 3;
    options.startScene = 2;
    // Set by hand, since runWindow opens its own window and open() isn't there to turn the sound
    // off.
    options.sound = false;
    options.screenshot = tempPath("run.png");
    std::ostringstream err;
    ASSERT_EQ(window::runWindow(*t, options, err), 0) << err.str();
    EXPECT_EQ(t->time().frameCount(), 3);
    Picture p = readPng(*options.screenshot);
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 1280);

    // The folder doesn't exist, so the picture can't be written and the run must return 1 and say
    // why.
    options.screenshot = "/no/such/dir/run.png";
    EXPECT_EQ(window::runWindow(*t, options, err), 1);
    EXPECT_NE(err.str().find("cannot write the screenshot"), std::string::npos);
}

TEST_F(WindowRunTest, TheCommandLineChoosesTheConsentAnswerAndTheZigZagSceneTurnsToPortrait) {
    // Mesa's allocations outlive the child's libraries, where no suppression can name them.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    struct Case {
        const char* name;
        const char* args;
        const char* scene;
        int width, height;
    };
    for (Case c : {Case{"--consent on a fresh data directory: no form waits for a click", "--consent decline",
                        "Scene 1 loaded: MainMenu", 1280, 720},
                   Case{"--scene 3 shows the run in portrait, as the menu's way there does",
                        "--consent accept --scene 3", "Scene 3 loaded: ZigZag", 720, 1280}}) {
        SCOPED_TRACE(c.name);
        // A new data folder for each case, so nothing the first run stores reaches the second.
        TempDir dir;
        // Both cases write the same file. Their sizes are swapped, so a picture left over from the
        // first would fail the second.
        std::string png = tempPath("run.png");
        auto r = runParking(std::string(c.args) + " --seconds 3 --screenshot " + png, dir.path);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.scene), std::string::npos) << r.output;
        Picture p = readPng(png);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
}

} // namespace
