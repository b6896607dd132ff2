/*
 * Checks the engine's object model on small scenes built in code: hooks, activation, destruction,
 * scene loads, named calls, input and timed notices. The fixture's load() registers the given
 * builder as scene 0 beside an empty scene 1 and starts the driver, so the objects exist when it
 * returns. Time then moves only as a test runs frames, which lets it look at the state on both
 * sides of a frame, as with destruction and background loads. Journal components write their hooks
 * into one vector owned by the fixture, and comparing that vector checks both which hooks ran and
 * their order.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

/// Writes every hook it receives into a shared journal as "name:hook".
struct Journal : Component {
    explicit Journal(std::vector<std::string>& out) : out_(out) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    // Counted and not journalled, so the exact comparisons of the journal do not depend on how
    // many frames have run.
    void update() override { ++updates; }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void note(const char* hook) { out_.push_back(gameObject().name() + ":" + hook); }
    int updates = 0;
    std::vector<std::string>& out_;
};

class ObjectModelTest : public ::testing::Test {
protected:
    // The builder may keep pointers to the objects it creates, as several tests do, because it has
    // run by the time start() returns.
    void load(std::function<void(Scene&)> build) {
        t->scenes().setBuildList({{0, "S", std::move(build)}, {1, "T", [](Scene&) {}}});
        t.driver.start(0);
    }
    // Members are destroyed in reverse order of declaration, so this has to stay above t.
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    testing_support::TestEngine t;
};

TEST_F(ObjectModelTest, HooksFollowActivationOfTheHierarchy) {
    GameObject *parent = nullptr, *child = nullptr;
    load([&](Scene& s) {
        parent = &s.createObject("P");
        child = &parent->createChild("C");
        child->addComponent<Journal>(journal);
        parent->setActive(false); // built inactive: nothing wakes yet
    });
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // Waking happens inside setActive, with no frame in between: awake first, then enable.
    parent->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C:awake", "C:enable"}));
    // start waits for the first frame after waking, and the first update follows in that same
    // frame, so the count is already 1.
    t.driver.frame();
    EXPECT_EQ(journal.back(), "C:start");
    EXPECT_EQ(child->getComponent<Journal>()->updates, 1);

    parent->setActive(false);
    t.driver.frame();
    EXPECT_EQ(journal.back(), "C:disable");
    EXPECT_EQ(child->getComponent<Journal>()->updates, 1); // no update while inactive
}

// Moving an object under an inactive parent stops it as deactivating would; back under an
// active one, it starts again.
TEST_F(ObjectModelTest, ANewParentsActivationHoldsForTheMovedObject) {
    GameObject *off = nullptr, *moved = nullptr;
    load([&](Scene& s) {
        off = &s.createObject("Off");
        off->setActive(false);
        moved = &s.createObject("M");
        moved->addComponent<Journal>(journal);
    });
    // Drops what M wrote while the scene was built, so that just the effects of the two moves are
    // compared.
    journal.clear();
    moved->setParent(off);
    EXPECT_EQ(journal, std::vector<std::string>{"M:disable"});
    // A null parent makes M a root object again. It gets enable but no second awake, since awake
    // comes once in a component's life.
    moved->setParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"M:disable", "M:enable"}));
}

TEST_F(ObjectModelTest, DisabledComponentGetsNoUpdateButStaysAwake) {
    // Disabled while the scene is still being built, the component gets awake but neither enable
    // nor start. Both are put off, not lost: enabling it later brings enable at once and start
    // with the next frame.
    load([&](Scene& s) { s.createObject("A").addComponent<Journal>(journal).setEnabled(false); });
    auto* j = t->find("A")->getComponent<Journal>();
    t.driver.frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:awake"}));
    j->setEnabled(true);
    t.driver.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:awake", "A:enable", "A:start"}));
    EXPECT_EQ(j->updates, 1);
}

TEST_F(ObjectModelTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    load([&](Scene& s) { s.createObject("A").createChild("B").addComponent<Journal>(journal); });
    GameObject* a = t->find("A");
    // These handles do not keep their objects alive. They test false once the object is gone,
    // where a raw pointer such as a would dangle.
    Ref<GameObject> handle = a->child(0)->ref();
    Ref<Journal> component = a->child(0)->getComponent<Journal>()->ref<Journal>();
    // Destroying A takes its child B along, which is why both handles, taken from B, empty and B's
    // component hears destroy.
    t->destroy(*a);
    EXPECT_TRUE(handle); // still there until the frame ends
    t.driver.frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(journal.back(), "B:destroy");
    EXPECT_EQ(t->find("A"), nullptr);
}

TEST_F(ObjectModelTest, ChildrenKeepTheirOrderAndPathsFindThem) {
    load([&](Scene& s) {
        auto& root = s.createObject("Menu");
        for (const char* n : {"Intro", "Main", "Garage"})
            root.createChild(n);
        root.child(2)->createChild("Buy");
    });
    GameObject* menu = t->find("Menu");
    EXPECT_EQ(menu->child(1)->name(), "Main");
    // An index past the last child gives null, not an error, so callers have to check it.
    EXPECT_EQ(menu->child(7), nullptr);
    EXPECT_EQ(t->find("Menu/Garage/Buy")->path(), "Menu/Garage/Buy");
    EXPECT_EQ(t->find("Menu/Nothing"), nullptr);
}

TEST_F(ObjectModelTest, SurvivorsKeepGoingAcrossLoadsOthersGo) {
    load([&](Scene& s) {
        s.createObject("Keeper").addComponent<Journal>(journal);
        s.createObject("Local").addComponent<Journal>(journal);
    });
    // Marking the object before the load is what saves it. After the change of scene it is still
    // found by name, while Local has gone through destroy.
    t->dontDestroyOnLoad(*t->find("Keeper"));
    t->scenes().loadScene(1);
    t.driver.frame();
    EXPECT_EQ(t->activeScene().name(), "T");
    EXPECT_NE(t->find("Keeper"), nullptr);
    EXPECT_EQ(t->find("Local"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Local:destroy"), journal.end());
}

TEST_F(ObjectModelTest, BackgroundLoadCompletesOnALaterFrameAndUnknownScenesAreRefused) {
    load([](Scene&) {});
    t->scenes().loadSceneAsync("T");
    // Two frames are needed: after the first the old scene is still the active one, and the second
    // switches. The direct load in the test above takes a single frame.
    t.driver.frame();
    EXPECT_EQ(t->activeScene().name(), "S");
    t.driver.frame();
    EXPECT_EQ(t->activeScene().name(), "T");
    // A refused load is reported twice, by the false result and by a log line.
    EXPECT_FALSE(t->scenes().loadScene("Nowhere"));
    EXPECT_TRUE(t.log->contains("Scene load refused"));
}

TEST_F(ObjectModelTest, NamedCallsByTagReachEveryComponentThatHasTheOperation) {
    int scored = 0;
    std::string text;
    load([&](Scene& s) {
        auto& controller = s.createObject("Controller");
        controller.setTag("GameController");
        // The same operation is put on two components of one object, so a single message must
        // reach both. sendMessage returns how many took it: 100.9 becomes 100 for an int
        // operation, 2 take it, and scored ends at 200. A name nobody takes gives 0.
        controller.addComponent<Component>().operation<int>("AddScore", [&](int v) { scored += v; });
        controller.addComponent<Component>().operation<int>("AddScore", [&](int v) { scored += v; });
        controller.addComponent<Component>().operation<std::string>("Say", [&](std::string v) { text = v; });
    });
    GameObject* target = t->findWithTag("GameController");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->sendMessage("AddScore", 100.9), 2); // converted by value: 100 each
    EXPECT_EQ(scored, 200);
    EXPECT_EQ(target->sendMessage("Unknown"), 0);
    // The conversion works towards text too: the operation takes a string, so the number 2.5
    // arrives as "2.5".
    target->sendMessage("Say", 2.5);
    EXPECT_EQ(text, "2.5");
    target->setActive(false);
    EXPECT_EQ(t->findWithTag("GameController"), nullptr); // only active objects are found by tag
}

TEST_F(ObjectModelTest, PrefabsAreBuiltLiveAndPlaced) {
    t->prefabs().add("Cone", [&](GameObject& root) {
        root.setTag("onetouch");
        root.addComponent<Journal>(journal);
    });
    load([](Scene&) {});
    // The object is awake and enabled when instantiate returns, without a frame, so the caller can
    // use it at once. start is not in the journal yet.
    GameObject* cone = t->instantiate("Cone", Vec3{1, 0, 2}, Quat::euler(0, 90, 0));
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Cone:awake", "Cone:enable"}));
    EXPECT_EQ(cone->transform().position(), (Vec3{1, 0, 2}));
    // An unknown prefab name gives null and a log line, so the result has to be checked before
    // use.
    EXPECT_EQ(t->instantiate("Missing"), nullptr);
    EXPECT_TRUE(t.log->contains("No prefab named Missing"));
}

TEST_F(ObjectModelTest, ButtonsTakePressesOnlyWhenActiveAndPressable) {
    int pressed = 0;
    load([&](Scene& s) {
        auto& target = s.createObject("Target");
        target.addComponent<Component>().operation("Go", [&] { ++pressed; });
        auto& b = s.createObject("Button").addComponent<Button>();
        b.onClick.push_back({target.ref(), "Go", {}});
    });
    auto* button = t->find("Button")->getComponent<Button>();
    // press() tells whether the press was taken. Of the three tries just this one is, so the
    // target's count ends at 1.
    EXPECT_TRUE(button->press());
    button->interactable = false;
    EXPECT_FALSE(button->press());
    button->interactable = true;
    button->gameObject().setActive(false);
    EXPECT_FALSE(button->press());
    EXPECT_EQ(pressed, 1);
}

TEST_F(ObjectModelTest, WiringMistakesAreLoggedAndAGoneTargetIsSkippedQuietly) {
    load([&](Scene& s) {
        auto& target = s.createObject("Target");
        auto& c = target.addComponent<Component>();
        c.operation("Go", [] {});
        auto& b = s.createObject("Button").addComponent<Button>();
        // The first binding names an operation the target lacks, the second has a reference that
        // was never set. Both are wiring mistakes and are logged. The third, added below, points
        // to an object that has since been destroyed, which is normal in a running game and logs
        // nothing.
        b.onClick = {{target.ref(), "Og", {}}, {{}, "Go", {}}};
        auto& gone = s.createObject("Gone");
        b.onClick.push_back({gone.ref(), "Go", {}});
        t->destroy(gone);
        // The name is looked up when the call falls due, not here, so the error comes last, after
        // the two from the press.
        c.invoke("Stop", 0.5);
    });
    // Ends the frame in which Gone was marked for destruction, so its reference is empty before
    // the button is pressed.
    t.driver.frame();
    t->find("Button")->getComponent<Button>()->press();
    t.driver.advance(0.6);
    std::vector<std::string> errors;
    for (const LogLine& line : t.log->lines())
        if (line.level == LogLevel::Error)
            errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "no component of \"Target\" takes \"Og\"",
                          "binding \"Go\" has no target",
                          "delayed call to \"Stop\", which \"Target\" does not take",
                      }));
}

TEST_F(ObjectModelTest, InjectedInputLastsOneFrameAndPauseReachesComponents) {
    load([&](Scene& s) { s.createObject("A").addComponent<Journal>(journal); });
    // Injected input is queued and becomes visible with the next frame. One frame later the button
    // is no longer down, and the tap has turned into a release without a second call.
    t->input().pressButton("Submit");
    t->input().tap({10, 20});
    t.driver.frame();
    EXPECT_TRUE(t->input().getButtonDown("Submit"));
    EXPECT_TRUE(t->input().getMouseButtonDown(0));
    EXPECT_EQ(t->input().touchCount(), 1);
    t.driver.frame();
    EXPECT_FALSE(t->input().getButtonDown("Submit"));
    EXPECT_TRUE(t->input().getMouseButtonUp(0));

    t->notifyApplicationPause(true);
    t.driver.frame();
    EXPECT_EQ(journal.back(), "A:pause");
}

TEST_F(ObjectModelTest, SdkNoticesCrossToTheMainThreadAtExactTimes) {
    load([](Scene&) {});
    std::thread::id ran;
    // Stays negative until the notice has run, so the check below can tell "not yet" from any real
    // time.
    double at = -1;
    bool producedOnWorker = false;
    t->notices().schedule(0.5, [&] {
        producedOnWorker = t->notices().onWorkerThread();
        t->mainThread().post([&] {}); // posting from the worker is allowed
    });
    t->notices().schedule(0.5, [&] {
        ran = std::this_thread::get_id();
        at = t->time().unscaledTime();
    });
    // Stops one frame short: 0.5 s is 30 frames of 1/60 s, so 29 have run and the notice must
    // still be waiting. The next frame reaches 0.5 exactly.
    t.driver.advance(0.5 - 1.0 / 60);
    EXPECT_LT(at, 0);
    t.driver.frame();
    EXPECT_NEAR(at, 0.5, 1e-9);
    EXPECT_EQ(ran, std::this_thread::get_id());
    EXPECT_FALSE(producedOnWorker); // the notice itself runs on the main thread
}

TEST(Device, OpensOnlyWebAddressesAndRandomIsSeeded) {
    Device d;
    EXPECT_TRUE(d.openUrl("https://example.com/rate"));
    // Refused are other schemes, an address with no host, one with a space in it and an empty one.
    // The count below shows that refused addresses are not recorded as opened.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x", ""})
        EXPECT_FALSE(d.openUrl(bad)) << bad;
    EXPECT_EQ(d.openedUrls().size(), 1u);

    // Equal seeds must give equal sequences, which is what makes a seeded run repeatable.
    Random a(42), b(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.range(0, 100), b.range(0, 100));
    Random c(7);
    for (int i = 0; i < 1000; ++i) {
        // The float range may return its upper end, while the int range leaves it out: range(0, 3)
        // yields 0, 1 or 2, so it can serve directly as an index into three items.
        float f = c.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        int n = c.range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
}

} // namespace
