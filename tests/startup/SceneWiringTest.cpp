// Every scene of the build list is wired as its data means: each binding of a button, a slider
// or an animation clip has a target with a component that takes its operation, and each touch
// function of a zig-zag block names an operation of the object its tag finds. Prefabs are
// checked in the zig-zag scene, where the game makes its copies.

#include "platform/engine/Binding.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "support/GameFixture.h"
#include "zigzag/ZIRBlock.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;

namespace {

void checkBindings(const std::string& where, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings)
        if (std::string problem = bindingProblem(b); !problem.empty())
            ADD_FAILURE() << where << ": " << problem;
}

void checkObject(Engine& e, const std::string& scene, GameObject& o) {
    const std::string where = scene + "/" + o.name();
    if (auto* button = o.getComponent<Button>())
        checkBindings(where, button->onClick);
    if (auto* slider = o.getComponent<Slider>())
        checkBindings(where, slider->onValueChanged);
    if (auto* animation = o.getComponent<Animation>())
        for (const AnimationClip& clip : animation->clips)
            checkBindings(where + " clip " + clip.name, clip.onEnd);
    if (auto* block = o.getComponent<ZIRBlock>())
        for (const TouchFunction& f : block->touchFunctions) {
            GameObject* target = e.findWithTag(f.targetTag);
            if (!target) {
                ADD_FAILURE() << where << ": no object tagged \"" << f.targetTag << "\"";
                continue;
            }
            bool taken = false;
            for (auto& c : target->components())
                taken = taken || c->hasOperation(f.functionName);
            EXPECT_TRUE(taken) << where << ": no component of \"" << target->name() << "\" takes \""
                               << f.functionName << "\"";
        }
}

TEST(SceneWiring, EveryBindingAndNamedCallOfEverySceneAndPrefabResolves) {
    GameFixture game;
    const auto& scenes = game->scenes().buildList();
    ASSERT_EQ(scenes.size(), 4u);
    int objects = 0;
    for (const SceneEntry& entry : scenes) {
        game->startScene(entry.index);
        if (&entry == &scenes.back()) {
            for (const std::string& prefab : game->prefabs().names())
                ASSERT_NE(game->instantiate(prefab), nullptr) << prefab;
        }
        game->forEachObject([&](GameObject& o) {
            ++objects;
            checkObject(*game, entry.name, o);
        });
    }
    EXPECT_GT(objects, 500);
    EXPECT_FALSE(game.log->contains("takes")) << "a wiring error was logged while building";
}

} // namespace

// A builder that asks for an object its scene does not hold stops with the path and the place.
TEST(SceneWiring, ABuilderAskingForAMissingObjectNamesIt) {
    GameFixture g;
    g->startScene(0);
    GameObject& holder = g->activeScene().createObject("Holder");
    holder.createChild("Panel");
    EXPECT_EQ(&scenes::kit::require(g->activeScene(), "Holder/Panel"), holder.child(0));
    try {
        scenes::kit::require(holder, "Panel/Caption");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Scene builder: no \"Panel/Caption\" under \"Holder\" in Boot");
    }
    EXPECT_THROW(scenes::kit::require(g->activeScene(), "Canvas"), std::logic_error);
}
