/*
 * Checks when the splash scene and the completion panel hand over to the main menu. Each test puts
 * its own builder in place of the empty one, then starts scene 0, which calls it. Time is then
 * driven to one frame before the expected change and one frame past it, so a load that comes early
 * fails as surely as one that comes late.
 */
#include "core/HomeComp.h"
#include "core/Splash.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads build when the scene loads, so a test must assign it before start(0).
        t->scenes().setBuildList({
            {0, "Level", [this](Scene& s) { build(s); }},
            {1, "MainMenu", [](Scene&) {}},
        });
    }
    std::function<void(Scene&)> build = [](Scene&) {};
    testing_support::TestEngine t;
};

TEST_F(SceneFlowTest, SplashLoadsTheMainMenuByNameOneSecondAfterItIsCreated) {
    build = [](Scene& s) {
        s.createObject("Splash").addComponent<Splash>();
        s.createObject("Logo").addComponent<Splashgame>();
    };
    t.driver.start(0);
    t.driver.advance(1.0 - 1.0 / 60);
    EXPECT_EQ(t->activeScene().name(), "Level");
    t.driver.frame();
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
}

TEST_F(SceneFlowTest, HomeOfTheCompletionPanelCoversTheScreenThenLoadsTheMenu) {
    build = [](Scene& s) {
        auto& panel = s.createObject("CompAdsPanel");
        panel.setActive(false);
        s.createObject("Complete").addComponent<HomeComp>().CompAdsPanel = panel.ref();
    };
    t.driver.start(0);
    t->time().setTimeScale(0); // a frozen game is thawed by the press
    t->find("Complete")->sendMessage("HomeBtnComp");
    EXPECT_EQ(t->time().timeScale(), 1.0f);
    EXPECT_TRUE(t->find("CompAdsPanel")->activeSelf());
    // The load is due 1.65 seconds after the press; stopping 1/60 short leaves exactly one frame
    // to go.
    t.driver.advance(1.5 + 0.15 - 1.0 / 60);
    EXPECT_EQ(t->activeScene().name(), "Level");
    t.driver.frame();
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
}

} // namespace
