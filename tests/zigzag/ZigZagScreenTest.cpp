/*
 * Checks the small components behind the game's screens: sound toggle, lasting music, screen
 * animation, default focus, scenery switcher and start prompt. Fixture tests assign `build`, which
 * fills scene 0 whenever that scene is loaded, and keep pointers to the objects it makes. After
 * load() they act on those objects and read the results from components, saved preferences or the
 * selected UI object. Preferences outlive a load within one test, which the scenery test relies on
 * to advance from visit to visit.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRScreenUtilities.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

/// A test engine whose scene 0 is whatever the test builds, and scene 1 a plain other scene.
class ZigZagScreenTest : public ::testing::Test {
protected:
    // The lambda reads `build` through `this` at load time, so a test can replace it after SetUp
    // as long as it does so before load().
    void SetUp() override {
        t->scenes().setBuildList({{0, "ZigZag", [this](engine::Scene& s) { build(s); }},
                                  {1, "Other", [](engine::Scene& s) { s.createObject("Nothing"); }}});
    }
    void load() {
        t.driver.start(0);
        t.driver.frame();
    }
    // Declared before the engine, so it is destroyed after it and the scene list's callback does
    // not outlive the function it calls.
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};
    testing_support::TestEngine t;
};

TEST_F(ZigZagScreenTest, SoundToggleRemembersAndDims) {
    struct Case {
        std::optional<float> stored;
        float first, afterPress, alphaAfterPress;
    };
    // A press turns volume v into 1 - v in both cases: 1 becomes 0, while 0.5 stays 0.5. Without a
    // stored value the toggle starts at 1.
    for (Case k : {Case{std::nullopt, 1, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(k.first);
        if (k.stored)
            t->prefs().setFloat("SoundVolume", *k.stored);
        else
            t->prefs().remove("SoundVolume");
        engine::AudioSource* source = nullptr;
        ZIRToggleSound* toggle = nullptr;
        // Assigned anew in each round because it captures that round's locals by reference; an
        // older one would write through dangling references.
        build = [&](engine::Scene& s) {
            GameObject& sound = s.createObject("Sfx");
            sound.setTag("Sound");
            source = &sound.addComponent<engine::AudioSource>();
            GameObject& button = s.createObject("Toggle");
            button.addComponent<engine::Image>().color = {0.2f, 0.4f, 0.6f, 1};
            toggle = &button.addComponent<ZIRToggleSound>();
        };
        load();
        auto alpha = [&] { return toggle->gameObject().getComponent<engine::Image>()->color.a; };
        EXPECT_EQ(toggle->currentState, k.first);
        // The fallback of -1 shows that the toggle has saved its starting volume, even when
        // nothing was stored before.
        EXPECT_EQ(t->prefs().getFloat("SoundVolume", -1), k.first);
        EXPECT_EQ(source->volume, k.first);
        EXPECT_EQ(alpha(), k.first == 1 ? 1 : 0.5f);
        toggle->gameObject().sendMessage("ToggleSound");
        EXPECT_EQ(source->volume, k.afterPress);
        EXPECT_EQ(t->prefs().getFloat("SoundVolume"), k.afterPress);
        EXPECT_EQ(alpha(), k.alphaAfterPress);
        // Dimming changes alpha alone; the blue given at build time must remain.
        EXPECT_FLOAT_EQ(toggle->gameObject().getComponent<engine::Image>()->color.b, 0.6f);
        if (!k.stored) {
            toggle->ToggleSound();
            EXPECT_EQ(source->volume, 1);
            EXPECT_EQ(alpha(), 1);
        }
        toggle->gameObject().sendMessage("StartSound");
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(ZigZagScreenTest, MusicSurvivesReloadsWithoutADuplicate) {
    build = [](engine::Scene& s) {
        GameObject& music = s.createObject("Music");
        music.setTag("Music");
        auto& a = music.addComponent<engine::AudioSource>();
        a.playOnAwake = a.loop = true;
        music.addComponent<ZIRGlobalMusic>();
    };
    load();
    engine::AudioSource* first = t->findWithTag("Music")->getComponent<engine::AudioSource>();
    t.driver.advance(2);
    // Scene 1 builds no music, so the object found there was carried over. Returning to scene 0
    // builds another one, and the three frames leave time for it to go.
    for (int scene : {1, 0, 0}) {
        t->scenes().loadScene(scene);
        t.driver.frames(3);
        auto music = t->findAllWithTag("Music");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]->getComponent<engine::AudioSource>(), first);
    }
    // One play and more than two seconds of play time show that the source went on through the
    // loads instead of starting again.
    EXPECT_EQ(first->plays(), 1);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_GT(first->playTime(), 2);
}

TEST_F(ZigZagScreenTest, ScreenAnimationRunsOnRealTimeWhileFrozenAndStopsOnItsLastFrame) {
    ZIRAnimateUI* ui = nullptr;
    GameObject* panel = nullptr;
    build = [&](engine::Scene& s) {
        panel = &s.createObject("Panel");
        auto& a = panel->addComponent<engine::Animation>();
        engine::AnimationClip in{"In", 0.5, false, {}, {}};
        in.keys = {{0, {}, {}, engine::Vec3{0, 0, 0}}, {0.5, {}, {}, engine::Vec3{1, 1, 1}}};
        a.clips = {in};
        ui = &panel->addComponent<ZIRAnimateUI>();
        ui->introAnimation = "In";
        // Left inactive so that the animation's enable step waits until the test has frozen time.
        panel->setActive(false);
    };
    load();
    t->time().setTimeScale(0);
    panel->setActive(true); // plays on enable
    EXPECT_TRUE(ui->isAnimating);
    // A quarter second is 15 frames at 60 per second. The pose shown is 14/60 s into a 0.5 s clip
    // that scales from 0 to 1, hence 14/30.
    t.driver.advance(0.25);
    // Each frame shows the pose before adding its own time: 14 of the 15 frames so far.
    EXPECT_NEAR(panel->transform().localScale().x, 14.0f / 30, 1e-3);
    // Brings the total to 0.75 s, past the clip's end at 0.5 s; the scale must then hold at 1.
    t.driver.advance(0.5);
    EXPECT_FALSE(ui->isAnimating);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    t.driver.advance(1);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    ui->PlayAnimation();
    t.driver.frame();
    // Playing again starts from the first key: a scale below 0.1 means less than 0.05 s into the
    // clip.
    EXPECT_LT(panel->transform().localScale().x, 0.1f);
}

TEST_F(ZigZagScreenTest, DefaultFocusWhenTheScreenIsEnabled) {
    GameObject* screen = nullptr;
    GameObject* resume = nullptr;
    build = [&](engine::Scene& s) {
        screen = &s.createObject("Pause");
        resume = &screen->createChild("Resume");
        screen->addComponent<ZIRSelectButton>().selectedButton = resume->ref();
        screen->setActive(false);
    };
    load();
    EXPECT_EQ(t->ui().selected(), nullptr);
    screen->setActive(true);
    // No frame is run after activation, so the focus has to be set within setActive itself.
    EXPECT_EQ(t->ui().selected(), resume);
}

TEST_F(ZigZagScreenTest, ScenerySwitcherShowsTheNextVariantOnEveryVisit) {
    std::vector<GameObject*> variants;
    build = [&](engine::Scene& s) {
        GameObject& root = s.createObject("Scenery");
        auto& sw = root.addComponent<ZIRSwitchObjects>();
        // The builder runs again on every load, so pointers from the previous scene have to be
        // dropped first.
        variants.clear();
        for (const char* name : {"Day", "Sunset", "Night"}) {
            variants.push_back(&root.createChild(name));
            sw.switchObjects.push_back(variants.back()->ref());
        }
    };
    // Gives the index of the single active variant, otherwise minus the number active: two give
    // -2, none gives 0.
    auto shown = [&] {
        int index = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (variants[static_cast<std::size_t>(i)]->activeSelf())
                index = i, ++count;
        return count == 1 ? index : -count;
    };
    // The saved number is the variant for the next visit and wraps at three: showing 2 stores (2 +
    // 1) % 3 = 0.
    for (int expected : {0, 1, 2, 0, 1}) {
        load();
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(t->prefs().getInt("TimesOfDay"), (expected + 1) % 3);
    }
    // An index beyond the three variants resets the saved value to 0; plain wrapping would have
    // stored (7 + 1) % 3 = 2.
    t->prefs().setInt("TimesOfDay", 7);
    load();
    EXPECT_EQ(shown(), 0); // no variant is shown (0 of them active)
    EXPECT_EQ(t->prefs().getInt("TimesOfDay"), 0);
}

TEST(ZigZagStartPrompt, WordedForTheDevice) {
    // A device and the prompt expected on it. A touch screen turns the desktop wording into the
    // tap one, and WebGL keeps the text the scene was built with.
    struct Case {
        engine::PlatformKind platform;
        const char* text;
        bool touchScreen = false;
    };
    for (Case k : {Case{engine::PlatformKind::Android, "TAP TO START"},
                   {engine::PlatformKind::IPhonePlayer, "TAP TO START"},
                   {engine::PlatformKind::Desktop, "CLICK TO START"},
                   {engine::PlatformKind::Desktop, "TAP TO START", true}, // a phone's browser
                   {engine::PlatformKind::WebGL, "as built"}}) {
        // The device is passed to the engine's constructor, so each case fills in its settings
        // first and makes its own engine instead of using the fixture's.
        engine::EngineSettings settings;
        settings.device.platform = k.platform;
        settings.device.touchScreen = k.touchScreen;
        testing_support::TestEngine t(settings);
        engine::Text* label = nullptr;
        t->scenes().setBuildList({{0, "S", [&](engine::Scene& s) {
                                       GameObject& o = s.createObject("Prompt");
                                       label = &o.addComponent<engine::Text>();
                                       label->text = "as built";
                                       o.addComponent<ZIRTextByPlatform>();
                                   }}});
        t.driver.start(0);
        t.driver.frame();
        EXPECT_EQ(label->text, k.text);
    }
}

} // namespace
