// No banner covers text, a counter or a button, and on a phone with a notch none of them meets
// the notch or the bars: every screen of the menu, the gameplay and the zig-zag is walked as a
// player reaches it, with the banners that screen shows, and each laid-out widget with a caption
// or a button is checked against each banner's rectangle and against the safe area.

#include "MenuScreens.h"
#include "gameplay/CarSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/Font.h"
#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::window;

namespace {

// The tests drive the real game to a screen by pressing its buttons, then lay out banners and
// widgets for one window size and compare their rectangles with meets(), for which edges that only
// touch do not overlap. press() and drive() move the game on, and expectClear() inspects whatever
// is on screen at that moment. The order of steps matters, because press() demands that its button
// is active, so each screen has to be reached and left before the next.
bool meets(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(Rect a, Rect within) {
    constexpr float kNear = 0.5f;
    return a.x >= within.x - kNear && a.y >= within.y - kNear &&
           a.x + a.width <= within.x + within.width + kNear &&
           a.y + a.height <= within.y + within.height + kNear;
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
    /// Every widget with a caption or a button, and every panel, that a banner on screen now
    /// meets, on each screen size of `sizes` and on a notched phone of their orientation; a cover
    /// that fills the screen may lie under a banner.
    void expectClear(const std::string& screen, std::initializer_list<Vec2> sizes = kLandscapes) {
        for (Vec2 size : sizes)
            expectClearOn(screen + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)),
                          size, Rect{0, 0, size.x, size.y});
        // An iPhone's safe area (844 x 390 CSS pixels at 3 device pixels each, held sideways:
        // the notch on one side, rounded corners on the other and the home bar at the foot).
        const bool wide = sizes.begin()->x > sizes.begin()->y;
        const Vec2 phone = wide ? Vec2{2532, 1170} : Vec2{1170, 2532};
        const Rect safe = wide ? Rect{141, 63, 2532 - 282, 1170 - 63} : Rect{0, 102, 1170, 2532 - 243};
        expectClearOn(screen + " on a notched phone", phone, safe);
    }
    void expectClearOn(const std::string& screen, Vec2 size, Rect safe) {
        const auto banners = layoutOverlaysInside(e().overlays(), safe, e().time().unscaledTime()).banners;
        EXPECT_FALSE(banners.empty()) << screen << " shows banners";
        const bool notched = safe != Rect{0, 0, size.x, size.y};
        for (const auto& b : banners)
            EXPECT_TRUE(inside(b.rect, safe)) << screen << ": banner " << b.label;
        for (const UiElement& el : layoutUi(e(), size, safe)) {
            const bool panel = el.image && el.image->color.a > 0.5f && !el.button;
            const bool counts = el.button || (el.text && !el.text->text.empty()) || panel;
            if (!counts || el.rect.width <= 0 || el.rect.height <= 0)
                continue;
            // A picture or tap area stretched to the screen's edges goes under the notch too.
            const Rect shown = el.button ? el.rect : el.text ? ink(el) : el.rect;
            EXPECT_TRUE(!notched || (el.stretched && !el.text) || inside(shown, safe))
                << screen << ": " << el.object->path() << " at (" << shown.x << ", " << shown.y << ", "
                << shown.width << " x " << shown.height << ") meets the notch or a bar";
            // A cover, or a backdrop column or row across the screen, may lie under a banner.
            const bool across = el.rect.width >= size.x * 0.95f || el.rect.height >= size.y * 0.95f;
            if ((el.rect.width >= size.x * 0.95f && el.rect.height >= size.y * 0.95f) ||
                (across && !el.button && !el.text))
                continue;
            for (const auto& b : banners)
                EXPECT_FALSE(meets(el.rect, b.rect))
                    << screen << ": " << el.object->path() << " at (" << el.rect.x << ", " << el.rect.y
                    << ", " << el.rect.width << " x " << el.rect.height << ") under " << b.label << " at ("
                    << b.rect.x << ", " << b.rect.y << ", " << b.rect.width << " x " << b.rect.height << ")";
        }
    }
    /// Where a caption's letters go in its box (as the painter sets them, before any shrinking
    /// to fit: a caption's box may be wider than the screen, its letters not).
    Rect ink(const UiElement& el) {
        if (!font)
            font = Font::loadDefault();
        const float size = el.text->fontSize * el.scale;
        const Rect box{el.rect.x + 6 * el.scale, el.rect.y + 2 * el.scale, el.rect.width - 12 * el.scale,
                       el.rect.height - 4 * el.scale};
        float width = 0;
        const auto lines = font->wrap(el.text->text, size, box.width);
        for (const std::string& line : lines)
            width = std::max(width, std::min(box.width, font->width(line, size)));
        const float height = std::min(box.height, static_cast<float>(lines.size()) * font->lineHeight(size));
        const float x = el.text->align == TextAlign::Left    ? box.x
                        : el.text->align == TextAlign::Right ? box.x + box.width - width
                                                             : box.x + (box.width - width) / 2;
        return {x, box.y + (box.height - height) / 2, width, height};
    }
    std::unique_ptr<Font> font;
    static constexpr std::initializer_list<Vec2> kLandscapes = {{1280, 720}, {1024, 768}, {640, 360}};
    static constexpr std::initializer_list<Vec2> kPortraits = {{720, 1280}, {360, 640}};
    testing_support::GameFixture g;
};

TEST_F(BannerClearance, DrivingPausedFailedAndCompleteKeepTheirWidgetsClearOfTheirBanners) {
    drive(1, true);
    expectClear("driving");
    press("Canvas/PauseBtn");
    // An ad panel can come between the press and the pause panel, so the wait needs the one gone
    // and the other shown.
    ASSERT_TRUE(
        g.driver.runUntil([&] { return !active("Canvas/AdsPanel") && active("Canvas/PausePanel"); }, 10));
    g.driver.advance(1);
    expectClear("paused");
    press("Canvas/PausePanel/Resume");
    g.driver.advance(1);

    const Vec3 finish = e().find("World/Mode2/Level1/FinishPose")->transform().position();
    // The car starts 5 units short of the finish and rolls towards it, which takes about 1.7
    // seconds at 3 units a second if nothing slows it.
    place({finish.x, 0, finish.z - 5});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 25));
    g.driver.advance(1);
    expectClear("complete");

    // The engine is already running, so the level is changed without a second start-up.
    drive(5, false);
    place({37, 0, 80});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 15));
    g.driver.advance(1);
    expectClear("failed");
}

// The aids' own edge arrow goes where the bay is, anywhere round the screen's edge: it keeps off
// every control and readout (and the banners) wherever it points from.
TEST_F(BannerClearance, TheEdgeArrowKeepsOffEveryControlReadoutAndBanner) {
    drive(1, true);
    int seen = 0;
    for (Vec3 at : {Vec3{0, 0, -15}, Vec3{-20, 0, 5}, Vec3{18, 0, 30}})
        for (int yaw = 0; yaw < 360; yaw += 20) {
            GameObject& car = *CarSelection::activePlayer(e());
            car.transform().setPosition(at);
            car.transform().setRotation(Quat::axisAngle(Vec3::up(), static_cast<float>(yaw)));
            car.getComponent<Rigidbody>()->setVelocity({});
            g.driver.frames(2);
            if (!active("Canvas/BayGuide/Arrow"))
                continue;
            ++seen;
            for (Vec2 size : kLandscapes) {
                const auto ui = layoutUi(e(), size);
                const GameObject* arrow = e().find("Canvas/BayGuide/Arrow");
                auto found = std::find_if(ui.begin(), ui.end(),
                                          [&](const UiElement& el) { return el.object == arrow; });
                ASSERT_NE(found, ui.end());
                const std::string where = "the arrow from (" + std::to_string(int(at.x)) + ", " +
                                          std::to_string(int(at.z)) + ") facing " + std::to_string(yaw) +
                                          " at " + std::to_string(int(size.x)) + "x" +
                                          std::to_string(int(size.y));
                for (const UiElement& el : ui) {
                    bool within = false;
                    for (const GameObject* o = el.object; o; o = o->parent())
                        within = within || o == arrow;
                    const bool across = el.rect.width >= size.x * 0.95f || el.rect.height >= size.y * 0.95f;
                    if (!within && !across && el.rect.width > 0 && el.rect.height > 0) {
                        EXPECT_FALSE(meets(found->rect, el.rect))
                            << where << " lies over " << el.object->path();
                    }
                }
                for (const auto& b : layoutOverlays(e().overlays(), size, e().time().unscaledTime()).banners)
                    EXPECT_FALSE(meets(found->rect, b.rect)) << where << " lies under " << b.label;
            }
        }
    EXPECT_GT(seen, 10);
}

TEST_F(BannerClearance, EveryMenuScreenKeepsItsWidgetsClearOfItsBanners) {
    window_tests::walkMenuScreens(g, [&](const std::string& screen) { expectClear(screen); });
}

TEST_F(BannerClearance, EveryZigZagScreenKeepsItsWidgetsClearOfItsBanners) {
    g.driver.start(0);
    ASSERT_TRUE(g.runUntilScene(scenes::kMainMenuScene));
    e().scenes().loadScene(scenes::kZigZagScene);
    ASSERT_TRUE(g.runUntilScene(scenes::kZigZagScene));
    g.driver.advance(2);
    expectClear("start", kPortraits);
    press("Canvas/StartScreen/ShopButton");
    g.driver.advance(1);
    expectClear("shop from the start", kPortraits);
    press("Canvas/ShopScreen/CloseButton");
    g.driver.advance(1);

    press("Canvas/StartScreen/TapToStart");
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/TurnScreen/TapToTurn"); }, 5));
    expectClear("first turn", kPortraits);
    press("Canvas/TurnScreen/TapToTurn");
    g.driver.advance(0.2);
    expectClear("run", kPortraits);
    press("Canvas/GameScreen/PauseButton");
    g.driver.advance(1);
    expectClear("paused", kPortraits);
    press("Canvas/PauseScreen/Base/ResumeButton");
    // No more turns: the car runs off the road.
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/GameOverScreen"); }, 30));
    g.driver.advance(1);
    expectClear("game over", kPortraits);
    press("Canvas/GameOverScreen/Base/ShopButton");
    g.driver.advance(1);
    expectClear("shop after a run", kPortraits);
}

} // namespace
