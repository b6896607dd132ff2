// On the smallest phone (640 x 360 CSS pixels held sideways, 360 x 640 for the zig-zag run) a
// thumb hits every control and every text is readable: each screen is walked as a player
// reaches it, and each laid-out control's tap area, each text's fitted size and each
// overlay button is checked.

#include "MenuScreens.h"
#include "gameplay/CarSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/Font.h"
#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/PointerRouter.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;
using namespace engine::window;

namespace {

constexpr Vec2 kLandscape = kSmallestScreen;
// The same screen turned on its side, with width and height swapped.
constexpr Vec2 kPortrait{kSmallestScreen.y, kSmallestScreen.x};

// The rectangle is passed separately because callers report either the tap area or the text box of
// the element.
std::string describe(const UiElement& e, Rect r) {
    std::ostringstream s;
    s << e.object->path() << " (" << r.width << " x " << r.height << ")";
    return s.str();
}

// Starts at the parent, so an object is not its own ancestor.
bool isAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = b->parent(); o; o = o->parent())
        if (o == a)
            return true;
    return false;
}

// Brings the game to one screen after another and measures each with check(). Buttons are pressed
// directly to move on, while check() probes the layout with hit tests, so a control that is too
// small fails its check without blocking the way to later screens.
class ThumbSize : public ::testing::Test {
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
    void boot() {
        g.driver.start(0);
        ASSERT_TRUE(g.runUntilScene(scenes::kMainMenuScene));
        g.driver.advance(1);
    }
    // The choices are stored before the scene is loaded, since the run is set up from them. It can
    // follow the menu or an earlier run. On the way to the driving view it checks the start and
    // seat belt screens, which are gone once their buttons are pressed.
    void drive(int mode, int level) {
        Mainmenu2::modeno(e()) = mode;
        Mainmenu2::levelNo(e()) = level;
        Mainmenu2::carNumber(e()) = 1;
        e().scenes().loadScene(scenes::kGameplayScene);
        ASSERT_TRUE(g.runUntilScene(scenes::kGameplayScene));
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30));
        check("level start");
        press("Canvas/StartBtn");
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5));
        check("seat belt");
        press("Canvas/SeatBeltBtn");
        g.driver.advance(1);
    }

    // Puts the player's car at a point with a speed of 3 along +z, so it rolls on into whatever
    // lies ahead without being driven.
    void place(Vec3 at) {
        GameObject& car = *CarSelection::activePlayer(e());
        car.transform().setPosition(at);
        car.transform().setRotation({});
        car.getComponent<Rigidbody>()->setVelocity({0, 0, 3});
    }

    /// Every control on this screen takes every press within a thumb's square about its middle,
    /// and every text fits its box at a readable size. A control under a panel is not on screen.
    void check(const std::string& screen, Vec2 size = kLandscape) {
        const std::vector<UiElement> ui = layoutUi(e(), size);
        // Climbs from the element that was hit to its parents, so a press on a control's label or
        // picture counts as a press on the control.
        auto reaches = [&](Vec2 p, const GameObject* control) {
            const UiElement* hit = hitTest(ui, p);
            const GameObject* o = hit ? hit->object : nullptr;
            while (o && o != control)
                o = o->parent();
            return o != nullptr;
        };
        for (const UiElement& el : ui) {
            // Pedals and the steering wheel are controls without being a Button or a Slider, so
            // they are recognised by their components. Buttons and sliders that are not
            // interactable are left out.
            const bool control =
                (el.button && el.button->interactable) || (el.slider && el.slider->interactable) ||
                el.object->getComponent<DriveButton>() || el.object->getComponent<SteeringWheel>();
            if (control && el.rect.width > 0 && el.rect.height > 0 && onScreen(ui, el)) {
                const Vec2 c = el.rect.centre();
                // Half a pixel inside the thumb's square, so the outermost presses do not fall
                // exactly on an edge.
                const float half = kThumbPixels / 2 - 0.5f;
                int missed = 0;
                // Steps of half / 2 give five positions per axis, -half, -half / 2, 0, half / 2
                // and half, hence 25 presses. The extra 0.01 keeps rounding from dropping the last
                // one.
                for (float dx = -half; dx <= half + 0.01f; dx += half / 2)
                    for (float dy = -half; dy <= half + 0.01f; dy += half / 2)
                        missed += reaches({c.x + dx, c.y + dy}, el.object) ? 0 : 1;
                EXPECT_EQ(missed, 0) << screen << ": " << describe(el, el.tap) << " misses " << missed
                                     << " of 25 presses within a thumb of its middle";
            }
            if (el.text && !el.text->text.empty()) {
                // The text is fitted as it would be drawn, starting from its font size times the
                // canvas scale. The fitted size must not fall below the smallest readable one, and
                // no line may be wider than the box.
                const Rect box = textBox(el);
                const FittedText fitted =
                    font->fit(el.text->text, {box.width, box.height}, el.text->fontSize * el.scale);
                EXPECT_GE(fitted.pixelSize, kSmallestTextPixels - 0.01f)
                    << screen << ": \"" << el.text->text << "\" of " << describe(el, box) << " is drawn at "
                    << fitted.pixelSize << " px";
                for (const std::string& line : fitted.lines)
                    EXPECT_LE(font->width(line, fitted.pixelSize), box.width + 0.01f)
                        << screen << ": \"" << line << "\" runs past " << describe(el, box);
            }
        }
    }
    /// A control is on screen unless something drawn after it, not a part of it, hides some of
    /// its picture: a panel over it, or a control of a panel over it.
    static bool onScreen(const std::vector<UiElement>& ui, const UiElement& control) {
        const Rect r = control.rect;
        // The layout is in drawing order, so what comes after the control lies over it. The index
        // is taken from the control's address, which means the control must be an element of this
        // very vector.
        for (auto it = ui.begin() + (&control - ui.data()) + 1; it != ui.end(); ++it) {
            // Plain text and nearly transparent pictures hide nothing.
            const bool takes = it->button || it->slider || (it->image && it->image->color.a > 0.01f);
            const Rect o = it->rect;
            // Strict comparisons: rectangles that merely touch, one ending at x 100 and the next
            // starting there, do not overlap.
            const bool hides =
                o.x < r.x + r.width && r.x < o.x + o.width && o.y < r.y + r.height && r.y < o.y + o.height;
            if (takes && hides && !isAncestor(control.object, it->object))
                return false;
        }
        return true;
    }

    // May be null when no font could be loaded; check() uses it without asking, so the tests
    // assert it first.
    std::unique_ptr<Font> font = Font::loadDefault();
    testing_support::GameFixture g;
};

TEST_F(ThumbSize, EveryMenuScreen) {
    ASSERT_TRUE(font);
    window_tests::walkMenuScreens(g, [&](const std::string& screen) { check(screen); });
}

TEST_F(ThumbSize, EveryGameplayScreen) {
    ASSERT_TRUE(font);
    boot();
    drive(1, 5); // driving school: the indicators
    check("driving school");
    drive(2, 1);
    check("car parking");
    press("Canvas/SettingsBtn");
    check("settings");
    press("Canvas/SettingPanel1/Assists");
    check("assists");
    press("Canvas/AssistsPanel/Ok");
    press("Canvas/SettingPanel1/Ok");
    press("Canvas/PauseBtn");
    // The pause panel may be up while the ads panel is still over it, so the wait is for both
    // conditions together.
    ASSERT_TRUE(
        g.driver.runUntil([&] { return !active("Canvas/AdsPanel") && active("Canvas/PausePanel"); }, 10));
    g.driver.advance(1);
    check("paused");
    press("Canvas/PausePanel/Resume");
    g.driver.advance(1);

    // Five short of the finish along z, so the car rolls into it at its speed of 3.
    const Vec3 finish = e().find("World/Mode2/Level1/FinishPose")->transform().position();
    place({finish.x, 0, finish.z - 5});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 25));
    g.driver.advance(1);
    check("complete");

    // Loads the gameplay scene afresh, so nothing of the completed run is left on screen.
    drive(2, 5);
    place({37, 0, 80});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 15));
    g.driver.advance(1);
    check("failed");
}

TEST_F(ThumbSize, EveryZigZagScreen) {
    ASSERT_TRUE(font);
    boot();
    e().scenes().loadScene(scenes::kZigZagScene);
    ASSERT_TRUE(g.runUntilScene(scenes::kZigZagScene));
    g.driver.advance(2);
    check("start", kPortrait);
    press("Canvas/StartScreen/ShopButton");
    g.driver.advance(1);
    check("shop", kPortrait);
    press("Canvas/ShopScreen/CloseButton");
    g.driver.advance(1);
    press("Canvas/StartScreen/TapToStart");
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/TurnScreen/TapToTurn"); }, 5));
    check("first turn", kPortrait);
    press("Canvas/TurnScreen/TapToTurn");
    // Long enough for the run screen to show, short enough that the run is still going when it is
    // checked and paused.
    g.driver.advance(0.2);
    check("run", kPortrait);
    press("Canvas/GameScreen/PauseButton");
    g.driver.advance(1);
    check("paused", kPortrait);
    press("Canvas/PauseScreen/Base/ResumeButton");
    // Nobody turns after the resume, so the run ends by itself.
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/GameOverScreen"); }, 30));
    g.driver.advance(1);
    check("game over", kPortrait);
}

// Both overlays are laid out together at time 0. The ad is marked closable early because otherwise
// it would have no close button yet, and the loop below reads that button's rectangle.
TEST(ThumbSizeOverlays, TheConsentFormAndTheAdsCloseAreAThumbWide) {
    ScreenOverlays overlays;
    overlays.showConsent({});
    FullScreenOverlay ad;
    ad.label = "Interstitial";
    ad.closableEarly = true;
    overlays.showFullScreen(ad);
    for (Vec2 screen : {kLandscape, kPortrait}) {
        const OverlayLayout o = layoutOverlays(overlays, screen, 0);
        ASSERT_TRUE(o.consent && o.fullScreen && o.fullScreen->close);
        for (const OverlayButton* b : {&o.consent->accept, &o.consent->decline, &*o.fullScreen->close})
            EXPECT_TRUE(b->rect.width >= kThumbPixels && b->rect.height >= kThumbPixels)
                << b->label << " on " << screen.x << " x " << screen.y << " is " << b->rect.width << " x "
                << b->rect.height;
    }
}

} // namespace
