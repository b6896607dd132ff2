/*
 * Runs the game's objects: builds them from scenes and prefabs, calls their component hooks, and
 * takes them down again. Objects made during a build stay unborn until the outermost build ends,
 * so their hooks see finished hierarchies. Destruction is normally queued and carried out near the
 * end of runFrame, followed by a due scene load. components_ holds plain pointers in registration
 * order, which is also the update order, so an entry must leave that list before its component is
 * freed.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Check.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
const char* const kPersistentSceneName = "DontDestroyOnLoad";
}

// Both scenes exist from the start, so objects can be created before a scene is loaded; index -1
// marks them as outside the build list.
Engine::Engine(const EngineSettings& settings)
    : prefs_(settings.prefs ? settings.prefs : std::make_shared<MemoryPreferenceStore>()),
      log_(settings.log ? settings.log : std::make_shared<Log>()), device_(settings.device),
      notices_(std::make_unique<NoticeWorker>(mainThread_)), random_(settings.seed), scheduler_(time_),
      physics_(std::make_unique<PhysicsWorld>(*this)), active_(std::make_unique<Scene>(*this, -1, "")),
      persistent_(std::make_unique<Scene>(*this, -1, kPersistentSceneName)) {
    scenes_.onUnknownScene = [this](std::string_view why) {
        log_->error(std::string("Scene load refused: ") + std::string(why));
    };
}

Engine::~Engine() { // NOLINT(bugprone-exception-escape)
    // Scenes go first, while every service their components may reach still exists.
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& root : std::vector(scene->roots_))
            destroyNow(*root);
    active_.reset();
    persistent_.reset();
    // The SDKs' worker may still hold notices that refer to the SDKs.
    notices_.reset();
    ads_.reset();
    consent_.reset();
    analytics_.reset();
}

ads::AdNetwork& Engine::ads() {
    if (!ads_)
        throw std::logic_error("no ad network installed");
    return *ads_;
}

consent::ConsentSdk& Engine::consent() {
    if (!consent_)
        throw std::logic_error("no consent SDK installed");
    return *consent_;
}

analytics::AnalyticsSdk& Engine::analytics() {
    if (!analytics_)
        throw std::logic_error("no analytics SDK installed");
    return *analytics_;
}

// --- Lifecycle plumbing -------------------------------------------------------------------------

void Engine::registerComponent(Component& component) {
    components_.push_back(&component);
}

// Inside a build the object only joins unborn_. Outside one it is live at once, unless its parent
// is not.
void Engine::objectCreated(GameObject& object) {
    bool parentLive = !object.parent_ || object.parent_->live_;
    object.live_ = buildDepth_ == 0 && parentLive;
    if (buildDepth_ > 0)
        unborn_.push_back(object.ref());
}

void Engine::enableComponent(Component& c) {
    if (c.inEnabledState_ || c.destroyed_)
        return;
    // The flag goes up before the hook, so a nested call cannot awaken the component twice. The
    // hook may also disable or destroy its own component, hence the second look before onEnable.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (!c.enabled_ || !c.owner_->activeInHierarchy() || c.destroyed_)
            return;
    }
    c.inEnabledState_ = true;
    c.onEnable();
    // A component switched off and on before its first start is queued twice; runStarts skips the
    // second entry because started_ is set by then.
    if (!c.started_)
        toStart_.push_back(c.ref());
}

void Engine::disableComponent(Component& c) {
    if (!c.inEnabledState_)
        return;
    // Cleared before the hook, so a hook that disables the component again does not run twice.
    c.inEnabledState_ = false;
    c.onDisable();
}

// Marks the whole tree live before any hook runs, so an awake that looks at its children finds
// them live too.
void Engine::makeLive(GameObject& root) {
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.live_ = true;
        for (auto& child : o.children_)
            mark(*child);
    };
    mark(root);
    if (root.activeInHierarchy())
        hierarchyActivated(root, true);
}

void Engine::finishBuild() {
    // A builder that instantiates another prefab comes here with buildDepth_ still at 1; the outer
    // build's own call handles both.
    if (buildDepth_ > 0)
        return;
    // Taken out first, because the hooks run below may build more objects and fill unborn_ again.
    // For a root with one child, both are listed, but makeLive on the root marks the child, whose
    // turn is then skipped.
    auto unborn = std::move(unborn_);
    unborn_.clear();
    for (auto& ref : unborn)
        if (GameObject* o = ref.get(); o && !o->live_ && (!o->parent_ || o->parent_->live_))
            makeLive(*o);
}

void Engine::hierarchyActivated(GameObject& object, bool active) {
    // Walks the objects whose hierarchy state changes: this one and, below it, every object
    // that is itself active. Copies guard against hooks that change the hierarchy.
    for (auto& c : std::vector(object.components_)) {
        if (c->destroyed_)
            continue;
        if (active) {
            // An earlier component's hook may have deactivated the object, in which case the
            // remaining ones are left alone.
            if (!object.activeInHierarchy())
                break;
            if (c->enabled_)
                enableComponent(*c);
            else if (!c->awoken_) {
                // A disabled component still gets its one awake when its object becomes active,
                // but no onEnable.
                c->awoken_ = true;
                c->awake();
            }
        } else {
            disableComponent(*c);
            // Sequences stop even for a component that was already disabled; delayed calls are
            // meant to survive deactivation.
            scheduler_.stopAllOf(*c);
        }
    }
    for (auto& child : std::vector(object.children_)) {
        if (child->activeSelf_ && !child->destroyRequested_ && child->parent_ == &object)
            hierarchyActivated(*child, active);
    }
}

void Engine::runStarts() {
    // Components that become live during a start also start now, before the first update.
    for (int round = 0; round < 8 && !toStart_.empty(); ++round) {
        auto batch = std::move(toStart_);
        toStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyed_)
                continue;
            // Dropping the entry loses nothing: started_ is still false, so enableComponent queues
            // it again.
            if (!c->inEnabledState_) // waits until enabled again
                continue;
            c->started_ = true;
            c->start();
        }
    }
}

// --- Scenes and objects -------------------------------------------------------------------------

void Engine::startScene(int index) {
    // Loads at once, whereas a load taken from scenes_ in runFrame waits for the end of the frame.
    if (const SceneEntry* e = scenes_.entry(index))
        loadNow(*e);
    else
        log_->error("Scene load refused: no scene " + std::to_string(index) + " in the build list");
}

void Engine::loadNow(const SceneEntry& entry) {
    for (auto& root : std::vector(active_->roots_))
        destroyNow(*root);
    // Hooks of the old scene may have queued more destroys; they run while that scene still
    // exists, since destroyNow edits its root list. Objects in the persistent scene are untouched
    // unless queued.
    runDestroys();
    active_ = std::make_unique<Scene>(*this, entry.index, entry.name);
    renderSettings_ = {};
    log_->info("Scene " + std::to_string(entry.index) + " loaded: " + entry.name);
    // Holds back all hooks until the whole scene is built, so an awake can find objects that the
    // builder makes later.
    ++buildDepth_;
    entry.build(*active_);
    --buildDepth_;
    finishBuild();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.parent_)
        object.setParent(nullptr);
    if (object.scene_ == persistent_.get())
        return;
    // Keeps the object alive between leaving one root list and joining the other.
    auto self = object.shared_from_this();
    std::erase(object.scene_->roots_, self);
    persistent_->roots_.push_back(self);
    object.setSceneRecursive(*persistent_);
}

GameObject* Engine::instantiate(std::string_view prefab, GameObject* parent) {
    return buildPrefab(prefab, parent, nullptr);
}

GameObject* Engine::instantiate(std::string_view prefab, Vec3 position, Quat rotation) {
    Placement placement{position, rotation};
    return buildPrefab(prefab, nullptr, &placement);
}

// Outside any other build, awake and onEnable have run by the time this returns; inside one, they
// wait for the outer build. An unknown name logs an error and gives null, so callers must test the
// result.
GameObject* Engine::buildPrefab(std::string_view prefab, GameObject* parent, const Placement* placement) {
    const Prefabs::Builder* builder = prefabs_.find(prefab);
    if (!builder) {
        log_->error("No prefab named " + std::string(prefab));
        return nullptr;
    }
    ++buildDepth_;
    GameObject& root =
        parent ? parent->createChild(std::string(prefab)) : active_->createObject(std::string(prefab));
    // Placed before it goes live, so that awake and onEnable see the final placement.
    if (placement) {
        root.transform().setPosition(placement->position);
        root.transform().setRotation(placement->rotation);
    }
    (*builder)(root);
    --buildDepth_;
    finishBuild();
    return &root;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyRequested_)
        return;
    // The flag prevents a second queue entry and hides the object from forEachObject right away,
    // although its hooks run later.
    object.destroyRequested_ = true;
    toDestroy_.push_back(object.ref());
}

void Engine::destroy(Component& component) {
    if (component.destroyed_)
        return;
    // The same component may be queued twice; runDestroys skips it the second time, its handle
    // being empty or destroyed_ already set.
    componentsToDestroy_.push_back(component.ref());
}

void Engine::destroyNow(GameObject& object) {
    // Holds the tree until the end of this method: removal from the parent's or scene's list may
    // drop the last other owner, and components_ is still to be cleaned by reading each
    // component's destroyed_.
    auto self = object.shared_from_this();
    object.destroyRequested_ = true;
    // Hooks first, children before their parent goes, while everything is still in place.
    std::function<void(GameObject&)> finish = [&](GameObject& o) {
        for (auto& child : std::vector(o.children_))
            finish(*child);
        for (auto& c : o.components_) {
            if (c->destroyed_)
                continue;
            disableComponent(*c);
            // onDestroy pairs with awake, so a component that never awoke gets neither.
            if (c->awoken_)
                c->onDestroy();
            scheduler_.forget(*c);
            c->destroyed_ = true;
            o.componentsChanged();
            componentsRemoved_ = true;
        }
    };
    finish(object);
    if (object.parent_)
        std::erase(object.parent_->children_, self);
    else
        std::erase(object.scene_->roots_, self);
    object.parent_ = nullptr;
    // One sweep for the whole tree, rather than a search of the list for each component.
    if (componentsRemoved_) {
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        componentsRemoved_ = false;
    }
}

void Engine::runDestroys() {
    // Hooks of destroyed objects may destroy more; those go in the same pass.
    while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
        // Moved out before the loop, because hooks add to the member list while this batch is
        // being walked.
        auto objects = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get())
                destroyNow(*o);
        auto components = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->destroyed_)
                continue;
            // Erasing the component from its owner's list may drop the last other reference, yet
            // c->owner_ is read after that.
            auto keep = c->shared_from_this();
            disableComponent(*c);
            if (c->awoken_)
                c->onDestroy();
            scheduler_.forget(*c);
            c->destroyed_ = true;
            std::erase(components_, c);
            std::erase(c->owner_->components_, keep);
            c->owner_->componentsChanged();
        }
    }
}

GameObject* Engine::find(std::string_view path) {
    // On equal paths the active scene's object wins over the persistent one.
    if (GameObject* o = active_->find(path))
        return o;
    return persistent_->find(path);
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Returning here skips the whole subtree: an active child of an inactive parent is not
        // visited unless includeInactive is set.
        if (o.destroyRequested_ || (!includeInactive && !o.activeSelf_))
            return;
        fn(o);
        // By index, without a copy: a visit may add children (they are visited too); objects
        // only leave the hierarchy at the end of the frame.
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            walk(*o.children_[i]);
    };
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& root : std::vector(scene->roots_))
            walk(*root);
}

GameObject* Engine::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            // The walk goes on after a match, so the test on found is what keeps the first one;
            // the active scene is walked before the persistent one.
            if (!found && o.compareTag(tag))
                found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.compareTag(tag))
                out.push_back(&o);
        },
        false);
    return out;
}

std::size_t Engine::objectCount() {
    // Objects already marked for destruction are not counted.
    std::size_t n = 0;
    forEachObject([&](GameObject&) { ++n; });
    return n;
}

// --- Frames -------------------------------------------------------------------------------------

void Engine::notifyApplicationPause(bool paused) {
    // Queued, so the hooks run when runFrame drains the main thread's queue and not inside the
    // caller. Components added by those hooks get no notice, as n is fixed beforehand.
    mainThread_.post([this, paused] {
        for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (!c->destroyed_ && c->inEnabledState_)
                c->onApplicationPause(paused);
        }
    });
}

void Engine::runFrame(double seconds) {
    PARKING_CHECK(!inFrame_, "a frame run from inside a frame");
    // Clears the flag on every way out, including an exception from a hook.
    struct InFrame {
        bool& flag;
        ~InFrame() { flag = false; }
    } inFrame{inFrame_ = true};
    time_.beginFrame(seconds);

    // Notices that have come due reach the queue before it is drained, so SDK completions run
    // ahead of this frame's input, starts and updates.
    notices_->syncTo(time_.unscaledTime());
    mainThread_.drain();

    input_.beginFrame();
    for (auto& handler : inputHandlers_)
        handler();

    runStarts();

    // Components added during the loop wait for their start on the next frame.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        // Fetched by index each time, since an update may add components and move the list's
        // storage; destroys requested meanwhile wait for runDestroys, so the index stays in range.
        Component* c = components_[i];
        if (c->inEnabledState_ && c->started_ && !c->destroyed_)
            c->update();
    }

    // Timed steps run after every update and before physics, so what they move is in place for
    // this frame's step.
    scheduler_.runDue();

    physics_->step(time_.deltaTime());
    physics_->dispatchContacts();

    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->inEnabledState_ && c->started_ && !c->destroyed_)
            c->lateUpdate();
    }

    runDestroys();

    // After the destroys, so they finish in their own scene. The new scene's objects awake now,
    // but get their start and first update in the next frame.
    if (const SceneEntry* e = scenes_.takeDue())
        loadNow(*e);

    // Comes after hooks, destroys and scene loading, so preferences written there are flushed in
    // the same frame.
    prefs_->flush();
    if (!progressNoticeShown_ && prefs_->losingWrites()) {
        progressNoticeShown_ = true; // once a run; the log has the reason
        overlays_.showNotice({"Saving failed: progress will not be kept", time_.unscaledTime()});
    }
    for (auto& handler : endOfFrameHandlers_)
        handler();
}

} // namespace engine
