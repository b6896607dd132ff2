/*
 * Prepares a scene in two stages. SetUp registers only the templates and the build list, and
 * load() then starts the engine, which calls build() to create the objects and fill the shared
 * pointers. Whatever build() reads, such as configure, withVehicle or the selected car number,
 * must be set between the two. The pointers are null before the first load, and each later load of
 * the scene replaces them.
 */
#pragma once
// A small zig-zag scene for the behaviour tests: a controller on the "GameController" object,
// one vehicle, the starting road piece, the screens with their labels, and test templates.

#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zigzag_test {

using engine::GameObject;
using engine::Vec3;

// Gives each screen the same three labels under "Base", so that paths such as "Base/TextScore"
// resolve on whichever screen a test reads.
inline GameObject& screen(engine::Scene& s, const char* name) {
    GameObject& o = s.createObject(name);
    GameObject& b = o.createChild("Base");
    for (const char* label : {"Text", "TextScore", "TextHighScore"})
        b.createChild(label).addComponent<engine::Text>();
    return o;
}

class ZigZagFixture : public ::testing::Test {
protected:
    /// Scene settings applied before the scene goes live; a vehicle only when `withVehicle`.
    std::function<void(ZIRGameController&)> configure = [](ZIRGameController&) {};
    // Read while the scene is built, so changing it after load() has no effect until the next
    // load.
    bool withVehicle = false;

    void SetUp() override {
        // Selects the fixture's only vehicle. The value is kept with the engine, so a test can
        // replace it before loading.
        Mainmenu2::carNumber(*t) = 1;
        auto& prefabs = t->prefabs();
        prefabs.add("Straight", [](GameObject&) {});
        prefabs.add("Turn", [](GameObject& r) { r.transform().setEulerAngles({0, 0, 0}); });
        prefabs.add("PickA", [](GameObject&) {});
        prefabs.add("PickB", [](GameObject&) {});
        prefabs.add("Detail", [](GameObject& r) {
            GameObject& m = r.createChild("Mesh");
            m.transform().setLocalScale({1, 1, 1});
            m.addComponent<engine::MeshRenderer>();
        });
        // Entry 0 is the one load() starts. The menu scene holds a single object, just enough for
        // a test to see that the game was left.
        t->scenes().setBuildList({{0, "ZigZag", [this](engine::Scene& s) { build(s); }},
                                  {1, "MainMenu", [](engine::Scene& s) { s.createObject("Menu"); }}});
    }

    // Runs again when the controller reloads the scene, so pointers a test copied earlier go stale
    // while the members are refreshed.
    void build(engine::Scene& s) {
        GameObject& o = s.createObject("GameController");
        o.setTag("GameController");
        audio = &o.addComponent<engine::AudioSource>();
        c = &o.addComponent<ZIRGameController>();
        GameObject& start = s.createObject("Start");
        c->nextRoadSection = start.ref();
        c->roadStraight = "Straight";
        c->roadTurn = "Turn";
        c->precreateRoads = 0;
        GameObject& score = s.createObject("Score");
        score.addComponent<engine::Text>();
        auto& pop = score.addComponent<engine::Animation>();
        pop.clips = {{"Pop", 0.2, false, {}, {}}};
        c->scoreText = score.ref();
        // Pairs the address of each reference field with a name, so one loop creates the screens
        // and stores them in the controller.
        for (auto [field, name] : {std::pair{&c->gameCanvas, "Game"},
                                   {&c->TapScreen, "Tap"},
                                   {&c->TapBtn, "TapBtn"},
                                   {&c->pauseCanvas, "Pause"},
                                   {&c->gameOverCanvas, "Over"},
                                   {&c->victoryCanvas, "Won"},
                                   {&c->TurnCanvas, "TurnScreen"},
                                   {&c->messageObject, "Msg"}})
            *field = screen(s, name).ref();
        // These begin hidden so that a test can see the controller show them. The pause screen is
        // left active on purpose, to let a test see it being hidden at the start.
        for (auto* hidden : {&c->TapScreen, &c->TapBtn, &c->TurnCanvas})
            (*hidden)->setActive(false);
        if (withVehicle) {
            GameObject& v = s.createObject("Vehicle");
            v.setTag("Player");
            player = &v.addComponent<ZIRPlayer>();
            player->speed = 1;
            c->playerObjects = {v.ref()};
        }
        // Comes last so that a test can override anything set above, and still before the first
        // frame.
        configure(*c);
    }

    /// Loads the scene and runs its first frame (start).
    void load() {
        // The start screen is not up yet when this returns, since it takes one more frame.
        t.driver.start(0);
        t.driver.frame();
    }
    /// The root objects named `name`, in creation order.
    std::vector<GameObject*> roots(const std::string& name) {
        // Objects waiting for destruction can still be among the roots, so they are filtered out
        // and the result counts only those that will remain.
        std::vector<GameObject*> out;
        for (auto& r : t->activeScene().roots())
            if (r->name() == name && !r->destroyRequested())
                out.push_back(r.get());
        return out;
    }
    engine::PreferenceStore& prefs() { return t->prefs(); }
    float timeScale() { return t->time().timeScale(); }
    // Expects a live reference and a path that leads to an object with a Text component, as
    // neither step is checked.
    std::string text(const engine::Ref<GameObject>& o, const char* path) {
        return o->find(path)->getComponent<engine::Text>()->text;
    }

    testing_support::TestEngine t;
    ZIRGameController* c = nullptr;
    ZIRPlayer* player = nullptr;
    engine::AudioSource* audio = nullptr;
};

// The yaw in degrees.
inline float heading(const GameObject& o) {
    return o.transform().eulerAngles().y;
}

} // namespace zigzag_test
