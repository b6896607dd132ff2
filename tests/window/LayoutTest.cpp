// Layout, hit-testing and pointer routing need no display: they run on the headless driver
// with taps injected into the engine's input.

#include "gameplay/CollisionControl2.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/PointerRouter.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "support/GameFixture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::window;

namespace {

// Each row gives a UiRect and the rectangle it must take in the same parent. Where both anchors
// agree on an axis, the widget keeps its own size there, centred on the anchor plus the offset. In
// the second row the anchor is (100, 250), the offset moves it to (160, 220), and half of 100 x 40
// back from there is (110, 200). Where the anchors differ, the widget takes the parent's extent
// less its size.
TEST(UiLayout, PlacesFixedAndStretchedWidgetsPerAxis) {
    struct Case {
        Vec2 anchorMin, anchorMax, offset, size;
        Rect expected;
    };
    // The parent starts away from the origin, so a placement that forgets to add its corner gives
    // a wrong rectangle.
    const Rect parent{100, 50, 400, 200};
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}}, // centred
        {{0, 1}, {0, 1}, {60, -30}, {100, 40}, {110, 200, 100, 40}},          // top-left corner, moved in
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, parent},                             // fills the parent
        {{0, 0}, {1, 1}, {0, 0}, {40, 20}, {120, 60, 360, 180}},              // inset by its size
        {{0, 0}, {1, 0}, {0, 30}, {0, 60}, {100, 50, 400, 60}},               // bottom bar: stretched x only
    };
    for (const Case& c : cases) {
        UiRect r;
        r.anchorMin = c.anchorMin, r.anchorMax = c.anchorMax, r.offset = c.offset, r.size = c.size;
        Rect got = placeRect(r, parent, 1);
        EXPECT_EQ(got, c.expected) << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
    UiRect doubled;
    // The anchors keep their defaults, which the expected rectangle shows to be the middle: the
    // centre is (200, 100), and 200 x 80 about it starts at (100, 60).
    doubled.size = {100, 40};
    EXPECT_EQ(placeRect(doubled, {0, 0, 400, 200}, 2), (Rect{100, 60, 200, 80}))
        << "sizes scale with the canvas";
}

TEST(UiLayout, TheReferenceSizeFitsBothOrientations) {
    EXPECT_FLOAT_EQ(canvasScale({1280, 720}, {1280, 720}), 1);
    EXPECT_FLOAT_EQ(canvasScale({1280, 720}, {2560, 1440}), 2);
    EXPECT_FLOAT_EQ(canvasScale({1280, 720}, {720, 1280}), 720.0f / 1280) << "a landscape layout stays whole";
    EXPECT_FLOAT_EQ(canvasScale({720, 1280}, {720, 1280}), 1);
    // A reference size of zero gives no ratio to divide by, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(canvasScale({0, 0}, {720, 1280}), 1);
}

// Banner sizes are multiplied by the density and then placed against the screen's edges, with y
// counted up from the bottom. At density 2 a 320 x 50 banner is 640 x 100, so Top gives x = (1280
// - 640) / 2 = 320 and y = 720 - 100 = 620. A width of -1 takes the screen's width instead.
TEST(OverlayLayout, BannersSitAtTheirAnchors) {
    const Vec2 screen{1280, 720};
    const float d = 2;
    struct Case {
        OverlayAnchor anchor;
        Vec2 size;
        Rect expected;
    };
    const Case cases[] = {
        {OverlayAnchor::Top, {320, 50}, {320, 620, 640, 100}},
        {OverlayAnchor::Bottom, {320, 50}, {320, 0, 640, 100}},
        {OverlayAnchor::TopLeft, {320, 50}, {0, 620, 640, 100}},
        {OverlayAnchor::TopRight, {320, 50}, {640, 620, 640, 100}},
        {OverlayAnchor::BottomLeft, {300, 250}, {0, 0, 600, 500}},
        {OverlayAnchor::BottomRight, {320, 50}, {640, 0, 640, 100}},
        {OverlayAnchor::Center, {320, 50}, {320, 310, 640, 100}},
        {OverlayAnchor::Top, {-1, 50}, {0, 620, 1280, 100}}, // full width
    };
    for (const Case& c : cases)
        EXPECT_EQ(bannerRect({"", c.size, c.anchor}, screen, d), c.expected) << static_cast<int>(c.anchor);
}

TEST(OverlayLayout, TheCloseButtonComesWithTheEndOfTheCountdownOrAtOnceForRewardedAds) {
    ScreenOverlays o;
    // The ad starts at 10 and runs for 5 seconds, so at 12 there are 3 left and at 15 the close
    // button appears.
    o.showFullScreen({"Interstitial", false, 10, 5, false, {}});
    OverlayLayout at12 = layoutOverlays(o, {1280, 720}, 12);
    ASSERT_TRUE(at12.fullScreen);
    EXPECT_FALSE(at12.fullScreen->close);
    EXPECT_EQ(at12.fullScreen->countdown, "Closes in 3");
    EXPECT_TRUE(at12.modal());
    EXPECT_TRUE(layoutOverlays(o, {1280, 720}, 15).fullScreen->close);

    // This ad takes the place of the one above. At 11.5 there are 3.5 seconds left, which the
    // label rounds up to 4. Its last flag lets it be closed before the end, so the button is there
    // while the countdown still runs.
    o.showFullScreen({"Rewarded", true, 10, 5, true, {}});
    OverlayLayout rewarded = layoutOverlays(o, {1280, 720}, 11.5);
    EXPECT_TRUE(rewarded.fullScreen->close);
    EXPECT_EQ(rewarded.fullScreen->countdown, "Reward in 4");
    EXPECT_EQ(layoutOverlays(o, {1280, 720}, 15).fullScreen->countdown, "Reward earned");
}

// The "Saving failed" notice of a first visit comes while the consent form is up: readable on
// every phone's shape, clear of the form and on the screen.
TEST(OverlayLayout, TheNoticeStaysClearOfTheConsentForm) {
    ScreenOverlays o;
    o.showConsent({});
    o.showNotice({"Saving failed: progress will not be kept", 0});
    // Wide and tall screens of several sizes, because the room left above and below the form
    // depends on the shape.
    for (Vec2 screen :
         {Vec2{1280, 720}, Vec2{2532, 1170}, Vec2{844, 357}, Vec2{1170, 2532}, Vec2{390, 844}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        OverlayLayout l = layoutOverlays(o, screen, 1);
        ASSERT_TRUE(l.notice && l.consent);
        const Rect& n = l.notice->rect;
        const Rect& f = l.consent->panel;
        // The notice may lie wholly above the form or wholly below it; touching edges count as
        // clear.
        EXPECT_TRUE(n.y >= f.y + f.height || n.y + n.height <= f.y) << "the notice is under the form";
        EXPECT_GE(n.y, 0);
        EXPECT_LE(n.y + n.height, screen.y);
    }
}

// The callback gets true when the close comes at or after start plus duration, here 10 + 5 = 15,
// and false before that. Closing removes the overlay, so a second close finds nothing to answer
// for.
TEST(ScreenOverlays, ClosingTellsWhetherTheCountdownEndedAndAnswersOnce) {
    ScreenOverlays o;
    std::vector<bool> closes;
    o.showFullScreen({"Rewarded", true, 10, 5, true, [&](bool completed) { closes.push_back(completed); }});
    o.closeFullScreen(12);
    // By 20 the countdown would be over, but the ad was already closed at 12, so this must not add
    // a second answer.
    o.closeFullScreen(20);
    o.showFullScreen({"Rewarded", true, 10, 5, true, [&](bool completed) { closes.push_back(completed); }});
    o.closeFullScreen(15);
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
    EXPECT_EQ(o.fullScreen(), nullptr);

    std::vector<bool> answers;
    // The consent form follows the same rule: the first answer stands and the later opposite one
    // is dropped.
    o.showConsent({"", "", [&](bool accepted) { answers.push_back(accepted); }});
    o.answerConsent(false);
    o.answerConsent(true);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

/// A canvas with a panel, two buttons (one not pressable), a slider, and a cover panel that
/// can hide them, routed as the window would at 1280 x 720.
class PointerRouting : public ::testing::Test {
protected:
    // Records what the widgets call. The operations are registered in awake under the names that
    // the buttons and the slider use in their bindings. The value starts at -1, which no slider
    // test expects, so a call that never came shows up.
    struct Counter : Component {
        int clicks = 0;
        float value = -1;
        void awake() override {
            operation("Click", [this] { ++clicks; });
            operation<float>("Value", [this](float v) { value = v; });
        }
    };

    // The scene is described by a builder that also fills in the fixture's pointers, so they can
    // be used once the driver has started scene 0. With the canvas centre at (640, 360), Ok covers
    // x 340 to 540 and y 320 to 400, Locked has the same size about (840, 360), and the slider's
    // bar covers x 440 to 840 and y 140 to 180.
    void SetUp() override {
        t->scenes().setBuildList(
            {{0, "UI", [this](Scene& s) {
                  GameObject& target = s.createObject("Target");
                  counter = &target.addComponent<Counter>();
                  GameObject& canvas = s.createObject("Canvas");
                  canvas.addComponent<Canvas>();
                  GameObject& panel = widget(canvas, "Panel", {0.5f, 0.5f}, {1000, 600});
                  panel.addComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
                  ok = &button(panel, "Ok", {-200, 0}, target);
                  locked = &button(panel, "Locked", {200, 0}, target);
                  locked->interactable = false;
                  // The label is a later sibling of the button with the same rectangle, not its
                  // child. A tap at (440, 360) therefore meets the text as well, and must still
                  // reach the button.
                  GameObject& label =
                      widget(*ok->gameObject().parent(), "OkLabel", {0.5f, 0.5f}, {200, 80}, {-200, 0});
                  label.addComponent<Text>().text = "OK";
                  GameObject& bar = widget(panel, "Bar", {0.5f, 0.5f}, {400, 40}, {0, -200});
                  slider = &bar.addComponent<Slider>();
                  slider->onValueChanged.push_back({target.ref(), "Value", {}});
                  // Added to the canvas after the panel, so it lies in front of the panel and its
                  // buttons when a test activates it.
                  cover = &widget(canvas, "Cover", {0.5f, 0.5f}, {1280, 720});
                  cover->addComponent<Image>().color = {0, 0, 0, 0.5f};
                  cover->setActive(false);
              }}});
        t.driver.start(0);
        // Both layouts are worked out again on each call, so widgets and overlays that a test
        // shows or hides count in the next routing. The overlays are laid out by unscaled time,
        // the clock their countdowns are started with below.
        t->addInputHandler([this] {
            Vec2 screen{1280, 720};
            router.route(*t, layoutUi(*t, screen),
                         layoutOverlays(t->overlays(), screen, t->time().unscaledTime()));
        });
    }
    // Setting both anchors to the same point gives the widget a fixed size, centred on that point
    // plus the offset.
    static GameObject& widget(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                              Vec2 offset = {}) {
        GameObject& o = parent.createChild(name);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = r.anchorMax = anchor;
        r.size = size;
        r.offset = offset;
        return o;
    }
    // Binds the button to the Click operation of the target, so a press that gets through raises
    // the counter.
    static Button& button(GameObject& panel, const std::string& name, Vec2 offset, GameObject& target) {
        GameObject& o = widget(panel, name, {0.5f, 0.5f}, {200, 80}, offset);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.push_back({target.ref(), "Click", {}});
        return b;
    }
    // The frames let the injected tap go through its press and release before the caller checks
    // the outcome.
    void tap(Vec2 p) {
        t->input().tap(p);
        t.driver.frames(3);
    }

    testing_support::TestEngine t;
    PointerRouter router;
    // Filled in by the scene builder in SetUp; the engine's scene owns the objects.
    Counter* counter = nullptr;
    Button *ok = nullptr, *locked = nullptr;
    Slider* slider = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(PointerRouting, ATapPressesTheButtonUnderItOnly) {
    // The middle of Ok: 640 - 200 = 440.
    tap({440, 360});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(ok->presses(), 1);
    EXPECT_EQ(t->ui().selected(), &ok->gameObject());
    tap({840, 360}); // not pressable
    // The panel reaches from y 60 to 660, so this point is on it but well above both buttons.
    tap({640, 600}); // the panel, no button
    tap({20, 20});   // nothing
    EXPECT_EQ(counter->clicks, 1);
}

// The router remembers which object the press began on and clicks it only if the pointer is still
// over it at the release. The press starts on Ok and is let go over the bare panel, so the hold
// ends without a click.
TEST_F(PointerRouting, APressThatLeavesTheButtonBeforeGoingUpIsNoClick) {
    t->input().setMousePosition({440, 360});
    t->input().setMouseButton(0, true);
    t.driver.frames(2);
    EXPECT_EQ(router.held(), &ok->gameObject());
    // The move and the release arrive in the same frame, so the router has to judge the release by
    // the new position.
    t->input().setMousePosition({640, 600});
    t->input().setMouseButton(0, false);
    t.driver.frames(2);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(router.held(), nullptr);
}

TEST_F(PointerRouting, ATapAreaThatActsOnFingerDownPressesOnceAtTheDown) {
    // With this flag the button acts on the press itself, which is why one frame is enough before
    // the first check. The release must then not count again.
    ok->pressOnDown = true;
    t->input().setMousePosition({440, 360});
    t->input().setMouseButton(0, true);
    t.driver.frame();
    EXPECT_EQ(counter->clicks, 1) << "at the moment the finger goes down";
    t.driver.frames(3);
    t->input().setMouseButton(0, false);
    t.driver.frames(2);
    EXPECT_EQ(counter->clicks, 1) << "lifting it is no second press";
}

TEST_F(PointerRouting, ASliderFollowsThePointerWhileHeldAndClampsAtItsEnds) {
    // The bar runs from x 440 to 840, so the value is (540 - 440) / 400 = 0.25. The same number
    // must reach the bound Value operation.
    t->input().setMousePosition({540, 160});
    t->input().setMouseButton(0, true);
    t.driver.frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(counter->value, 0.25f, 1e-3f);
    // Far off the bar in both directions: the slider keeps following because it is held, and x
    // beyond 840 is clamped to 1.
    t->input().setMousePosition({1200, 700});
    t.driver.frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    t->input().setMouseButton(0, false);
    t.driver.frame();
    // The left end of the bar would give 0 if the drag were still going on, so a value that stays
    // at 1 proves it has ended.
    t->input().setMousePosition({440, 160});
    t.driver.frame();
    EXPECT_FLOAT_EQ(slider->value(), 1) << "released: no more dragging";
}

TEST_F(PointerRouting, ATapOnASlidersTrackPutsTheKnobThere) {
    // (740 - 440) / 400 = 0.75, set by the press alone with no drag.
    tap({740, 160});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // The touch keeps its id 1 from Began to Ended so that both belong to one finger; the empty
    // list then clears it.
    t->input().setTouches({{1, {540, 160}, {}, TouchPhase::Began}});
    t.driver.frame();
    t->input().setTouches({{1, {540, 160}, {}, TouchPhase::Ended}});
    t.driver.frame();
    t->input().setTouches({});
    t.driver.frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f) << "a finger's tap too";
}

// The cover's picture is half transparent yet still takes the press, so what the player can see
// through it cannot be tapped.
TEST_F(PointerRouting, ACoverPanelOverTheButtonsTakesTheTaps) {
    cover->setActive(true);
    tap({440, 360});
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(PointerRouting, OverlaysComeFirstAndModalOnesTakeEveryPress) {
    // The centred banner reaches from about x 427 to 853, so the tap at 440 is just inside its
    // left end and over Ok at the same time.
    t->overlays().showBanner("b", {"banner", {320, 50}, OverlayAnchor::Center});
    tap({440, 360}); // the banner covers the middle of the screen, 427 px wide at 720 p
    EXPECT_EQ(counter->clicks, 0);
    t->overlays().hideBanner("b");

    std::vector<bool> answers;
    t->overlays().showConsent({"", "", [&](bool a) { answers.push_back(a); }});
    tap({440, 360});
    EXPECT_EQ(counter->clicks, 0) << "the consent form is modal";
    // The form is laid out again here to learn where its accept button is; the tap then goes
    // through the router like a player's.
    OverlayLayout o = layoutOverlays(t->overlays(), {1280, 720}, 0);
    tap(o.consent->accept.rect.centre());
    EXPECT_EQ(answers, std::vector<bool>{true});

    std::vector<bool> closes;
    // The countdown starts at the engine's current unscaled time and lasts one second, so the tap
    // that follows falls within it.
    t->overlays().showFullScreen(
        {"Ad", false, t->time().unscaledTime(), 1, false, [&](bool done) { closes.push_back(done); }});
    tap({1200, 680}); // where the close button will be
    EXPECT_TRUE(closes.empty()) << "no close button during the countdown";
    // Together with the frames of the tap before, this brings the clock to the end of the
    // countdown. The layout has to be made again, since the close button is present from then on.
    t.driver.advance(1);
    o = layoutOverlays(t->overlays(), {1280, 720}, t->time().unscaledTime());
    ASSERT_TRUE(o.fullScreen && o.fullScreen->close);
    tap(o.fullScreen->close->rect.centre());
    EXPECT_EQ(closes, std::vector<bool>{true});
    // The first tap on Ok with no overlay left, so the count rises from 0 to 1.
    tap({440, 360});
    EXPECT_EQ(counter->clicks, 1) << "the game takes presses again";
}

// The gameplay scene's covers and panels as the player's taps meet them.
class GameplayTaps : public ::testing::Test {
protected:
    // Mode, level and car are chosen before scene 2 starts, so the run is the one whose objects
    // the tests look up under World/Mode2/Level1.
    GameplayTaps() {
        Mainmenu2::modeno(*g) = 2;
        Mainmenu2::levelNo(*g) = 1;
        Mainmenu2::carNumber(*g) = 1;
        g.driver.start(2);
        g->addInputHandler([this] {
            router.route(*g, layoutUi(*g, kScreen),
                         layoutOverlays(g->overlays(), kScreen, g->time().unscaledTime()));
        });
        g.driver.frame();
    }
    GameObject& obj(const std::string& path) {
        GameObject* o = g->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Returns null when the object is not in the layout. The pointer leads into laidOut_, which
    // the next call replaces, so use it before asking for another element.
    const UiElement* element(const std::string& path) {
        laidOut_ = layoutUi(*g, kScreen);
        for (auto& e : laidOut_)
            if (e.object == g->find(path))
                return &e;
        return nullptr;
    }
    // Goes through the router at the middle of the element, so anything lying over it takes the
    // tap. A failed assertion leaves this helper but not the test that called it.
    void tap(const std::string& path) {
        const UiElement* e = element(path);
        ASSERT_NE(e, nullptr) << path << " is not shown";
        g->input().tap(e->rect.centre());
        g.driver.frames(3);
    }
    // The root counts as being within itself, so a hit on the cover's own picture is accepted.
    static bool within(const GameObject* o, const GameObject& root) {
        for (; o; o = o->parent())
            if (o == &root)
                return true;
        return false;
    }

    static constexpr Vec2 kScreen{1280, 720};
    testing_support::GameFixture g;
    PointerRouter router;

private:
    std::vector<UiElement> laidOut_;
};

TEST_F(GameplayTaps, EachCoverTakesTheTapsMeantForTheButtonsUnderIt) {
    // Everything a run can show at once, under the covers.
    for (const char* path :
         {"Canvas/Controlls", "Canvas/SettingPanel1", "Canvas/PausePanel", "Canvas/FailPanel"})
        obj(path).setActive(true);
    // The panels stack as a run opens them: the fail panel over pause and settings.
    const std::vector<UiElement> panels = layoutUi(*g, kScreen);
    for (const char* path : {"Canvas/PausePanel/Resume", "Canvas/SettingPanel1/Ok"}) {
        const UiElement* e = element(path);
        ASSERT_NE(e, nullptr) << path;
        const UiElement* top = hitTest(panels, e->rect.centre());
        EXPECT_TRUE(top && within(top->object, obj("Canvas/FailPanel"))) << path;
    }
    // The second cover is a child of LevelComplete and shows only while its parent is active. It
    // is switched off here so that it covers nothing before its turn.
    obj("Canvas/LevelComplete").setActive(true);
    obj("Canvas/LevelComplete/CmpPnl").setActive(true);
    obj("Canvas/LevelComplete/CmpAdsPnl").setActive(false);
    for (const char* cover : {"Canvas/AdsPanel", "Canvas/LevelComplete/CmpAdsPnl", "Canvas/BlackScreen"}) {
        SCOPED_TRACE(cover);
        GameObject& c = obj(cover);
        c.setActive(true);
        const std::vector<UiElement> ui = layoutUi(*g, kScreen);
        int covered = 0;
        // Each button outside the cover is probed at its centre, and the topmost element there has
        // to belong to the cover. The cover's own buttons are skipped, as they are meant to be
        // reachable.
        for (const UiElement& e : ui) {
            if (!e.button || within(e.object, c))
                continue;
            const UiElement* top = hitTest(ui, e.rect.centre());
            EXPECT_TRUE(top && within(top->object, c))
                << e.object->name() << " takes a tap through the cover";
            ++covered;
        }
        // Without this a layout with few or no buttons would pass without having tested anything.
        EXPECT_GT(covered, 10);
        c.setActive(false);
    }
}

TEST_F(GameplayTaps, HomeThenNextHalfASecondLaterGoesHomeBehindTheAd) {
    GameObject& finish = obj("World/Mode2/Level1/Finish");
    // Reports the finish trigger directly instead of driving the car there.
    CollisionControl2::Instance(*g)->onTriggerEnter(*finish.getComponent<Collider>());
    ASSERT_TRUE(
        g.driver.runUntil([&] { return obj("Canvas/LevelComplete/CmpPnl").activeInHierarchy(); }, 15));
    tap("Canvas/LevelComplete/CmpPnl/Home");
    g.driver.advance(0.5);
    // Half a second after Home the tap on Next must already be blocked: its press count stays 0,
    // the main menu still loads and the level number is still 1.
    tap("Canvas/LevelComplete/CmpPnl/Next");
    EXPECT_EQ(obj("Canvas/LevelComplete/CmpPnl/Next").getComponent<Button>()->presses(), 0);
    ASSERT_TRUE(g.runUntilScene("MainMenu", 3));
    EXPECT_EQ(Mainmenu2::levelNo(*g), 1);
}

} // namespace
