// The game itself in a window: consent, main menu, garage, modes and the zig-zag run, driven by
// real clicks on the window and checked on its screenshots.

#include "window/GameWindowFixture.h"

#include "menu/Mainmenu2.h"
#include "platform/backend/window/OverlayLayout.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace testing_support;

namespace {

// Each test boots the game through the fixture and walks it from screen to screen, holding at
// every stage until the engine reports the wanted scene or widget active. Checks come last: frames
// are drawn, a picture is taken, and shares of a colour or counts of distinct colours are measured
// inside rectangles from the same layout that places the widgets. One test clicks through consent,
// menu, garage and the zig-zag run; the other two answer consent directly and reach a parking
// level, one by setting the mode and level, one by clicks. Positions are in screen pixels with y
// growing upwards.
class GameWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameFixtureSettings settings;
        // The callback reads `game` only when it is called, which matters because startGame
        // creates the game after it has been handed these settings. The answer function moves into
        // the overlay, so pressing a button on the form is what reports the player's choice back.
        settings.consent.presentForm = [this](std::function<void(bool)> answer) {
            ConsentOverlay form;
            form.onAnswer = std::move(answer);
            (*game)->overlays().showConsent(std::move(form));
        };
        startGame(std::move(settings));
    }
    // The object must exist and carry an Image, as neither lookup is checked. The colour comes
    // from the component, not from the screen, so it can be read for a button that is not being
    // drawn.
    Color imageColour(const std::string& path) { return e().find(path)->getComponent<Image>()->color; }
    /// Whether the picture shows the button at `path` in its own colour (left of its label).
    void expectButton(const Picture& p, const std::string& path) {
        Vec2 c = centreOf(path);
        for (const auto& el : window::layoutUi(e(), window->screenSize()))
            if (el.object == e().find(path)) {
                // A patch 16 by 8 pixels, starting 8 in from the left edge and centred on the
                // button's height, so the label stays out of it. For a button whose left edge is
                // at 100 it spans 108 to 124, and about 77 of its 128 pixels must be near the
                // button's colour.
                EXPECT_GT(p.share(el.rect.x + 8, c.y - 4, 16, 8, imageColour(path), 0.12f), 0.6) << path;
                EXPECT_GT(p.colours(el.rect.x, el.rect.y, el.rect.width, el.rect.height), 6)
                    << path << " label";
            }
    }
};

TEST_F(GameWindowTest, APlayerClicksFromTheConsentFormThroughTheMenuAndGarageIntoTheZigZagRun) {
    ASSERT_TRUE(stepUntil([&] { return e().overlays().consent() != nullptr; }, 10)) << "the consent form";
    // The form is drawn once before its layout is worked out here to find where the accept button
    // lies.
    window->draw();
    window::OverlayLayout o = window::layoutOverlays(e().overlays(), window->screenSize(), 0);
    click(o.consent->accept.rect.centre());
    EXPECT_TRUE(game->consent->canRequestAds());

    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    ASSERT_TRUE(stepUntil([&] { return e().overlays().banners().size() >= 2; }, 10)) << "the menu's banners";
    frames(2);
    Picture menu = shot("start_panel");
    expectButton(menu, "MainMenu/StartPanel/StartButton");
    Color bannerGreen{0.2f, 0.62f, 0.32f, 1};
    for (auto& [id, banner] : e().overlays().banners()) {
        window::Rect r = window::bannerRect(banner, window->screenSize(), 720.0f / 540);
        // With y upwards, a banner at the top of a 720-high screen has its upper edge at exactly
        // 720.
        EXPECT_EQ(r.y + r.height, 720) << "the menu's banners are at the top";
        // The inset keeps the banner's border out of the sample, and half is enough because the
        // label covers part of the green.
        EXPECT_GT(menu.share(r.x + 8, r.y + 6, r.width - 16, r.height - 12, bannerGreen), 0.5)
            << banner.label;
    }

    clickWidget("MainMenu/StartPanel/StartButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/IntroButtons/ContinueButton"); }, 10));
    frames(2);
    // The intro alone: its continue button, and none of the menu's (PLAY's green, left).
    Picture intro = shot("intro");
    expectButton(intro, "MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
    const Color playGreen = imageColour("MainMenu/MainMenuPanel/PlayButton");
    // This comes to (230.4, 465), so the rectangle sampled around it runs from 130.4 to 330.4
    // across and from 445 to 485 up. The same rectangle is measured during the intro and after it:
    // under 5% green, then over half.
    const Vec2 play{0.18f * 1280, 720 - 255};
    EXPECT_LT(intro.share(play.x - 100, play.y - 20, 200, 40, playGreen, 0.05f), 0.05)
        << "no PLAY in the intro";
    clickWidget("MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/PlayButton"); }, 10));
    wait(5); // the intro's moves and their interstitial
    settle();
    frames(2);
    EXPECT_GT(shot("main_menu").share(play.x - 100, play.y - 20, 200, 40, playGreen, 0.05f), 0.5)
        << "PLAY once the intro is over";
    clickWidget("MainMenu/MainMenuPanel/PlayButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/GaragePanel/SelectButton"); }, 15)) << "the garage";
    wait(1);
    settle();
    frames(2);
    Picture garage = shot("garage");
    expectButton(garage, "MainMenu/GaragePanel/SelectButton");

    clickWidget("MainMenu/GaragePanel/SelectButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/ModeSelectionPanel/CarParkingButton"); }, 15));
    wait(1);
    clickWidget("MainMenu/ModeSelectionPanel/CarParkingButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/Mode2Panel/Level1"); }, 15)) << "the level panel";
    wait(1);
    settle();
    frames(2);
    Picture levels = shot("levels");
    expectButton(levels, "MainMenu/Mode2Panel/Level1");
    clickWidget("MainMenu/Mode2Panel/Level2");
    // The level panel must still be open after the press; the back button then leads to the modes.
    EXPECT_TRUE(active("MainMenu/Mode2Panel")) << "a locked level takes no press";
    clickWidget("MainMenu/Mode2Panel/BackButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/ModeSelectionPanel/ZigZagButton"); }, 15));
    wait(1);
    clickWidget("MainMenu/ModeSelectionPanel/ZigZagButton");
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kZigZagScene; }, 20));
    wait(1);
    settle();
    frames(2);
    // The screen has turned, so the pictures from here on are measured over 720 by 1280.
    EXPECT_EQ(window->screenSize(), (Vec2{720, 1280})) << "the zig-zag run is portrait";
    Picture zigzag = shot("zigzag_start");
    EXPECT_EQ(zigzag.width, 720);
    EXPECT_GT(window->meshesDrawn(), 5) << "the road is drawn";
    EXPECT_GT(zigzag.colours(0, 0, 720, 1280), 40);

    // A run left to run off the road: the end screen shows the money it was paid into.
    clickWidget("Canvas/StartScreen/TapToStart");
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/TurnScreen/TapToTurn"); }, 5));
    clickWidget("Canvas/TurnScreen/TapToTurn");
    // Short enough that the run is still on its road; after this nothing more is pressed, and the
    // run ends by itself.
    wait(0.4);
    frames(2);
    EXPECT_GT(shot("zigzag").colours(0, 0, 720, 1280), 40) << "the run on its road";
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/GameOverScreen/Base/TextMoney"); }, 30));
    wait(1);
    settle();
    frames(2);
    Picture over = shot("zigzag_game_over");
    // The expected text is built from the saved amount, so a balance of 250 must read "250$"; with
    // nothing saved it is "0$".
    const std::string money = std::to_string(e().prefs().getInt("Money", 0)) + "$";
    for (const auto& el : window::layoutUi(e(), window->screenSize()))
        if (el.object == e().find("Canvas/GameOverScreen/Base/TextMoney")) {
            EXPECT_EQ(el.text->text, money);
            EXPECT_GT(over.colours(el.rect.x, el.rect.y, el.rect.width, el.rect.height), 6)
                << "the money drawn";
        }
}

TEST_F(GameWindowTest, ALevelRunIsDrawnWithItsVehicleAndControls) {
    ASSERT_TRUE(stepUntil([&] { return e().overlays().consent() != nullptr; }, 10));
    // Answers without a click, since the form's own button is covered by the first test.
    e().overlays().answerConsent(true);
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    window->step();
    // As the car parking mode's level 1 button would.
    Mainmenu2::modeno(e()) = 2;
    // Mode and level are both set before the gameplay scene is loaded.
    Mainmenu2::levelNo(e()) = 1;
    e().scenes().loadScene(scenes::kGameplayScene);
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kGameplayScene; }, 20));
    wait(3);
    settle();
    frames(2);
    EXPECT_EQ(window->screenSize(), (Vec2{1280, 720}));
    Picture level = shot("gameplay");
    EXPECT_GT(window->meshesDrawn(), 20) << "the level's props, road and vehicle";
    EXPECT_GT(level.colours(0, 0, 1280, 720), 60);
}

} // namespace

TEST_F(GameWindowTest, APlayerWhoFinishedTheFiveClicksIntoAWorldsPageAndPlaysItsFirstLevel) {
    // Saved before consent is answered, so the value is in place when the main menu loads; the
    // level panel is then expected to offer its further buttons.
    e().prefs().setInt("levelsTwo", 6);
    ASSERT_TRUE(stepUntil([&] { return e().overlays().consent() != nullptr; }, 10));
    e().overlays().answerConsent(true);
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    frames(2);
    clickWidget("MainMenu/StartPanel/StartButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/IntroButtons/ContinueButton"); }, 10));
    clickWidget("MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/PlayButton"); }, 10));
    wait(5);
    clickWidget("MainMenu/MainMenuPanel/PlayButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/GaragePanel/SelectButton"); }, 15));
    wait(1);
    clickWidget("MainMenu/GaragePanel/SelectButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/ModeSelectionPanel/CarParkingButton"); }, 15));
    wait(1);
    clickWidget("MainMenu/ModeSelectionPanel/CarParkingButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/Mode2Panel/MoreLevelsButton"); }, 15));
    wait(1);
    settle();
    frames(2);
    Picture levels = shot("levels_more");
    expectButton(levels, "MainMenu/Mode2Panel/MoreLevelsButton");
    expectButton(levels, "MainMenu/Mode2Panel/TodayButton");
    clickWidget("MainMenu/Mode2Panel/MoreLevelsButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/WorldPanel/Tile12"); }, 5));
    wait(0.5);
    settle();
    frames(2);
    Picture page = shot("world_page");
    for (const char* tile : {"MainMenu/WorldPanel/Tile1", "MainMenu/WorldPanel/Tile12"})
        expectButton(page, tile);
    // Unlike the test above, nothing sets the mode or level here: the tile's press alone has to
    // lead to the gameplay scene.
    clickWidget("MainMenu/WorldPanel/Tile1");
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kGameplayScene; }, 20));
    wait(3);
    settle();
    frames(2);
    Picture level = shot("world_level");
    EXPECT_GT(window->meshesDrawn(), 20) << "the level file's lot, cars and bay";
    EXPECT_GT(level.colours(0, 0, 1280, 720), 40);
}
