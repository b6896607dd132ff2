/*
 * Touches a ZIRBlock by calling its trigger handler directly and reads the outcome from recorder
 * components, the audio source's one-shot count and object references. SetUp registers the scene
 * and starts the engine, which fills the raw pointers the tests share. A block's settings have to
 * be assigned before the first frame, which touchOnce runs on its first call. The later tests add
 * small objects to the same scene for the distance and time removers, the randomizer and the sound
 * player, then run frames and check what is left.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRBlock.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vec3;

namespace {

/// Stands in for the controller and the vehicle: records what blocks call.
struct Recorder : engine::Component {
    // Operations are registered by name, which is how a block's touch functions reach them.
    // ChangeScore takes an int, so a fractional value arrives whole. Die ignores its argument and
    // only counts.
    Recorder() {
        operation<int>("ChangeScore", [this](int v) { scores.push_back(v); });
        operation<int>("Die", [this](int) { ++deaths; });
    }
    std::vector<int> scores;
    int deaths = 0;
};

// The pointers belong to the scene built by the latest SetUp. A test that calls SetUp again gets
// new objects and must not keep pointers from the earlier round.
class ZigZagBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty template is enough, because the tests look only at the spawned object's name
        // and transform.
        t->prefabs().add("Puff", [](GameObject&) {});
        // This builder runs when the engine starts, not when it is registered, so the pointers
        // stay null until the start call at the end of SetUp.
        t->scenes().setBuildList({{0, "ZigZag", [this](engine::Scene& s) {
                                       GameObject& gc = s.createObject("GameController");
                                       gc.setTag("GameController");
                                       sound = &gc.addComponent<engine::AudioSource>();
                                       controller = &gc.addComponent<Recorder>();
                                       // The vehicle carries its own Recorder next to the
                                       // collider, so calls aimed at the "Player" tag are counted
                                       // apart from those aimed at the controller.
                                       GameObject& v = s.createObject("Vehicle");
                                       v.setTag("Player");
                                       vehicle = &v.addComponent<engine::BoxCollider>();
                                       v.addComponent<Recorder>();
                                       // It has the same collider type as the vehicle but is given
                                       // no tag, so the tag is what tells the two apart.
                                       stranger =
                                           &s.createObject("Stranger").addComponent<engine::BoxCollider>();
                                       GameObject& b = s.createObject("Block");
                                       // The position and the 40 degree yaw are both non-zero, so
                                       // the effect test can tell a copied position from a
                                       // rotation that was not copied.
                                       b.transform().setPosition({1, 0, 2});
                                       b.transform().setEulerAngles({0, 40, 0});
                                       block = &b.addComponent<ZIRBlock>();
                                       auto& a = b.addComponent<engine::Animation>();
                                       a.clips = {{"Idle", 1, true, {}, {}}, {"Hit", 0.3, false, {}, {}}};
                                       a.playOnEnable = "Idle";
                                       s.createObject("Camera").setTag("MainCamera");
                                   }}});
        t.driver.start(0);
    }
    /// Block settings are applied before its start, as the scene would.
    void touchOnce() {
        // Only the first touch runs a frame, giving the block its start. Later touches follow
        // without a frame between them unless the test runs one.
        if (!started) {
            t.driver.frame();
            started = true;
        }
        // Calling the handler directly means the two colliders never have to overlap.
        block->onTriggerEnter(*vehicle);
    }

    testing_support::TestEngine t;
    Recorder* controller = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::Collider* vehicle = nullptr;
    engine::Collider* stranger = nullptr;
    ZIRBlock* block = nullptr;
    // Has to go back to false whenever SetUp builds a new block, or that block would be touched
    // before its start.
    bool started = false;
};

// A default TouchFunction sends 100 to the controller's ChangeScore, so three touches record 100,
// 100, 100. The removal count is left at its default, which keeps the block in place.
TEST_F(ZigZagBlockTest, DefaultTouchFunctionAddsOneHundredEveryTouchAndTheBlockStays) {
    block->touchFunctions = {TouchFunction{}};
    block->soundHit = "ding";
    block->hitAnimation = "Hit";
    for (int i = 0; i < 3; ++i)
        touchOnce();
    // A removal takes effect when a frame runs, so this frame would expose a block that had
    // wrongly asked for one.
    t.driver.frame();
    EXPECT_EQ(controller->scores, (std::vector<int>{100, 100, 100}));
    EXPECT_FALSE(block->destroyed());
    EXPECT_EQ(sound->oneShots(), 3);
    EXPECT_TRUE(block->gameObject().getComponent<engine::Animation>()->isPlaying("Hit"));
}

TEST_F(ZigZagBlockTest, RemovedOnTheCountedTouchLeavingAnUprightEffectAndItsSound) {
    for (int touches : {1, 3}) {
        SCOPED_TRACE(touches);
        // Each round needs a fresh scene, since the previous round destroyed its block.
        SetUp();
        started = false;
        block->touchFunctions = {{"ChangeScore", "GameController", 10}};
        block->removeAfterTouches = touches;
        block->deathEffect = "Puff";
        block->soundHit = "ding";
        // The reference turns false once the block is destroyed, while the raw pointer could no
        // longer be used.
        auto ref = block->gameObject().ref();
        // Makes every touch but the last. With 3 that is two touches, and the block must survive
        // the next frame. With 1 there are none, and the block is checked untouched.
        for (int i = 1; i < touches; ++i)
            touchOnce();
        t.driver.frame();
        EXPECT_TRUE(ref);
        touchOnce();
        t.driver.frame();
        EXPECT_FALSE(ref);
        EXPECT_EQ(controller->scores.size(), static_cast<std::size_t>(touches));
        EXPECT_EQ(sound->oneShots(), touches);
        GameObject* puff = t->find("Puff");
        // Stops the test here on failure, because the lines below dereference the effect.
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->transform().position(), (Vec3{1, 0, 2}));
        // The block is yawed by 40 degrees, so an identity rotation shows that the effect takes
        // only the position from it.
        EXPECT_EQ(puff->transform().rotation(), engine::Quat::identity());
    }
}

// The first three entries lack a function name, lack a target, or name a tag that no object has.
// They stand before the two valid ones, so the test also shows that a skipped entry does not end
// the list.
TEST_F(ZigZagBlockTest, EmptyNamesOrMissingTargetsAreSkippedTheRestStillHappens) {
    block->touchFunctions = {{"", "GameController", 5},
                             {"ChangeScore", "", 5},
                             {"ChangeScore", "Nobody", 5},
                             {"Die", "Player", 0},
                             {"ChangeScore", "GameController", 7.9f}};
    block->removeAfterTouches = 1;
    block->soundHit = "ding";
    touchOnce();
    EXPECT_EQ(controller->scores, std::vector<int>{7}); // a fraction reaches a whole number truncated
    EXPECT_EQ(vehicle->gameObject().getComponent<Recorder>()->deaths, 1);
    EXPECT_EQ(sound->oneShots(), 1);
    // No frame has run since the touch, so the block still exists and can be asked about its
    // pending removal.
    EXPECT_TRUE(block->gameObject().destroyRequested());
}

TEST_F(ZigZagBlockTest, OtherTagsTriggerNothing) {
    block->touchFunctions = {TouchFunction{}};
    block->removeAfterTouches = 1;
    block->soundHit = "ding";
    // Runs the block's start by hand, because touchOnce would send the vehicle. With a removal
    // count of 1, a single counted touch would be enough to destroy the block.
    t.driver.frame();
    block->onTriggerEnter(*stranger);
    t.driver.frame();
    EXPECT_TRUE(controller->scores.empty());
    EXPECT_EQ(sound->oneShots(), 0);
    EXPECT_FALSE(block->destroyed());
}

TEST_F(ZigZagBlockTest, DistanceRemoverComparesOnlyX) {
    GameObject* camera = t->findWithTag("MainCamera");
    camera->transform().setPosition({20, 0, 0});
    struct Case {
        Vec3 at;
        bool removed;
    };
    // References are kept instead of pointers because some of these objects are gone by the time
    // they are checked.
    std::vector<std::pair<engine::Ref<GameObject>, bool>> placed;
    for (Case k :
         {Case{{9.5f, 0, 0}, true}, {{10.5f, 0, -500}, false}, {{30, 0, -500}, false}, {{5, 0, 900}, true}}) {
        GameObject& o = t->activeScene().createObject("Thing");
        o.transform().setPosition(k.at);
        o.addComponent<ZIRRemoveAfterDistance>();
        placed.emplace_back(o.ref(), k.removed);
    }
    t.driver.frames(2);
    for (auto& [ref, removed] : placed)
        EXPECT_EQ(!ref, removed);
}

// Half a second runs, then five seconds pass at time scale 0 and add nothing. Another 0.45 makes
// 0.95, still under the limit of 1, and the last 0.1 makes 1.05 and removes the object.
TEST_F(ZigZagBlockTest, TimeRemoverCountsOnlyRunningGameTime) {
    GameObject& o = t->activeScene().createObject("Spark");
    o.addComponent<ZIRRemoveAfterTime>().removeAfter = 1;
    auto ref = o.ref();
    t.driver.advance(0.5);
    t->time().setTimeScale(0);
    t.driver.advance(5);
    EXPECT_TRUE(ref);
    t->time().setTimeScale(1);
    t.driver.advance(0.45);
    EXPECT_TRUE(ref);
    t.driver.advance(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ZigZagBlockTest, RandomizeDrawsEachAxisAndColoursEveryRendererOnItsOwn) {
    GameObject& shared = t->activeScene().createObject("Other");
    // A renderer on an unrelated object. It must stay white, which shows that colouring does not
    // leak into a material used elsewhere.
    auto& untouched = shared.addComponent<engine::MeshRenderer>();
    GameObject& o = t->activeScene().createObject("Tree");
    o.addComponent<engine::MeshRenderer>();
    // The child's renderer checks that the colour reaches the whole hierarchy, not just the object
    // holding the component.
    o.createChild("Crown").addComponent<engine::MeshRenderer>();
    auto& r = o.addComponent<ZIRRandomizeTransform>();
    // Ranges of zero width pin these two angles, so the x angle can be compared with 0 at the end.
    r.rotationRangeX = {0, 0};
    r.rotationRangeZ = {0, 0};
    r.scaleRangeY = {5, 6}; // replaced by the X range: uniform scale shares ranges
    // With one colour in the list, the random choice has a known result.
    r.colorList = {{0.2f, 0.8f, 0.3f, 1}};
    t.driver.frame();
    Vec3 s = o.transform().localScale();
    // The y scale must also fall between 1 and 1.3, although its own range was set to 5 to 6.
    for (float v : {s.x, s.y, s.z}) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 1.3f);
    }
    EXPECT_FALSE(s.x == s.y && s.y == s.z); // three draws
    for (auto* mr : o.getComponentsInChildren<engine::MeshRenderer>())
        EXPECT_EQ(mr->material.color, (engine::Color{0.2f, 0.8f, 0.3f, 1}));
    EXPECT_EQ(untouched.material.color, engine::Color::white());
    EXPECT_NEAR(o.transform().localEulerAngles().x, 0, 1e-3);
}

// The component's object has no audio source, so the clips are heard on the object tagged "Sound".
// Indexes count from 0: with three clips, 2 plays "c" and 3 is out of range and leaves the count
// at 2.
TEST_F(ZigZagBlockTest, PlaySoundByNameRandomOrByIndex) {
    GameObject& holder = t->activeScene().createObject("Sfx");
    holder.setTag("Sound");
    auto& source = holder.addComponent<engine::AudioSource>();
    GameObject& o = t->activeScene().createObject("Player");
    auto& ps = o.addComponent<ZIRPlaySound>();
    ps.audioList = {"a", "b", "c"};
    t.driver.frame(); // plays one at start
    EXPECT_EQ(source.oneShots(), 1);
    o.sendMessage("PlaySound", 2);
    EXPECT_EQ(source.lastOneShot(), "c");
    o.sendMessage("PlaySound", 3); // outside the list: nothing
    EXPECT_EQ(source.oneShots(), 2);
    o.sendMessage("PlaySound");
    EXPECT_EQ(source.oneShots(), 3);
    // A name passed directly is played even though it is not in audioList.
    ps.PlaySound(std::string("whoosh"));
    EXPECT_EQ(source.lastOneShot(), "whoosh");
}

} // namespace
