#pragma once
// The engine: its services and the one place that runs a frame.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/consent_sdk/ConsentSdk.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/NoticeWorker.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/ScreenOverlays.h"
#include "platform/engine/ui/UiSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class PhysicsWorld;

struct EngineSettings {
    /// Saved progress; an in-memory store when none is given.
    std::shared_ptr<PreferenceStore> prefs;
    /// The game's log; a fresh one when none is given.
    std::shared_ptr<Log> log;
    DeviceSettings device;
    std::uint64_t seed = 1;
};

/// Owns the services and the scenes, and runs frames. Components reach every service through
/// the engine of their object; nothing here is global, so each test builds its own engine.
class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // A hook that throws while the scenes go down ends the program, as it should.
    ~Engine(); // NOLINT(bugprone-exception-escape)

    // --- Services ---------------------------------------------------------------------------
    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    PreferenceStore& prefs() { return *prefs_; }
    Log& log() { return *log_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    NoticeWorker& notices() { return *notices_; }
    Random& random() { return random_; }
    Prefabs& prefabs() { return prefabs_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return ui_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    /// Banners, full-screen ads and the consent form the SDKs put over the game.
    ScreenOverlays& overlays() { return overlays_; }
    /// Master volume of all audio, 0 to 1.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v; }

    ads::AdNetwork& ads();
    consent::ConsentSdk& consent();
    analytics::AnalyticsSdk& analytics();
    void setAds(std::unique_ptr<ads::AdNetwork> sdk) { ads_ = std::move(sdk); }
    void setConsent(std::unique_ptr<consent::ConsentSdk> sdk) { consent_ = std::move(sdk); }
    void setAnalytics(std::unique_ptr<analytics::AnalyticsSdk> sdk) { analytics_ = std::move(sdk); }
    bool hasAds() const { return ads_ != nullptr; }
    /// A per-engine service of a module built on the engine (the vehicle controls), made on
    /// first use from the engine (or by default) and kept as long as the engine: it outlives
    /// every scene, so it holds process-wide settings without a global.
    template <class T> T& extension();
    /// The "live one" handle of class `T` (a scene controller's Instance), kept per engine, so a
    /// new engine starts with none and no handle outlives its engine.
    template <class T> Ref<T>& instanceOf() { return extension<InstanceSlot<T>>().ref; }

    // --- Scenes and objects -----------------------------------------------------------------
    /// Loads the scene with build index `index` now, replacing the active one (start-up).
    void startScene(int index);
    Scene& activeScene() { return *active_; }
    /// Holds the objects that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    /// Moves a root object to the scene that survives loads.
    void dontDestroyOnLoad(GameObject& object);
    /// A copy of a prefab, live at once (awake and onEnable have run); nullptr and an error-log
    /// line for an unknown prefab. With a parent it becomes that object's last child.
    GameObject* instantiate(std::string_view prefab, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view prefab, Vec3 position, Quat rotation);
    /// Destroys the object (and its children) at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// An object by path, in the active scene first, then among the survivors.
    GameObject* find(std::string_view path);
    /// The first object with this tag that is active in the hierarchy.
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    template <class T> T* findObjectOfType();
    /// Every live object, active scene first, depth first (scripts, dumps).
    void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
    std::size_t objectCount();
    /// Changes whenever an object moves to another parent, so a cache of what lies above an
    /// object (a collider's rigid body) can tell that it still holds.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // --- Frames -----------------------------------------------------------------------------
    /// Runs one frame of `seconds`. The order, once and for all:
    ///   1. main-thread queue (SDK notices, application pause)
    ///   2. input
    ///   3. start of components that became live
    ///   4. update
    ///   5. due steps of sequences and delayed calls
    ///   6. physics step, then contact and trigger dispatch
    ///   7. late update
    ///   8. deferred destroys
    ///   9. a requested scene load
    ///  10. end-of-frame work: preference flush, then draw
    /// Nothing creates or destroys objects while the engine iterates over them: destroys are
    /// queued, new components start in phase 3 of a later frame.
    void runFrame(double seconds);
    /// The system paused or resumed the application; delivered at the start of the next frame.
    void notifyApplicationPause(bool paused);
    /// Work that runs right after input in every frame (the window's pointer-to-UI routing).
    void addInputHandler(std::function<void()> handler) { inputHandlers_.push_back(std::move(handler)); }
    /// Work that runs at the very end of every frame (drawing).
    void addEndOfFrameHandler(std::function<void()> handler) {
        endOfFrameHandlers_.push_back(std::move(handler));
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    // Lifecycle plumbing used by GameObject and Component.
    void registerComponent(Component& component);
    void objectCreated(GameObject& object);
    void makeLive(GameObject& root);
    void hierarchyActivated(GameObject& object, bool active);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void runDestroys();
    void destroyNow(GameObject& object);
    void loadNow(const struct SceneEntry& entry);
    void runStarts();
    void finishBuild();
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    GameObject* buildPrefab(std::string_view prefab, GameObject* parent, const Placement* placement);

    Time time_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::shared_ptr<Log> log_;
    Device device_;
    Input input_;
    MainThreadQueue mainThread_;
    std::unique_ptr<NoticeWorker> notices_;
    Random random_;
    Prefabs prefabs_;
    SceneManager scenes_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::uint64_t hierarchyVersion_ = 0;
    std::unique_ptr<ads::AdNetwork> ads_;
    std::unique_ptr<consent::ConsentSdk> consent_;
    std::unique_ptr<analytics::AnalyticsSdk> analytics_;
    float masterVolume_ = 1;
    UiSystem ui_;
    RenderSettings renderSettings_;
    ScreenOverlays overlays_;

    std::unique_ptr<Scene> active_, persistent_;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> toStart_;
    std::vector<Ref<GameObject>> toDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::vector<Ref<GameObject>> unborn_;
    int buildDepth_ = 0;
    bool componentsRemoved_ = false;
    bool progressNoticeShown_ = false;
    bool inFrame_ = false;
    std::vector<std::function<void()>> inputHandlers_, endOfFrameHandlers_;
    std::map<std::type_index, std::shared_ptr<void>> extensions_;
    template <class T> struct InstanceSlot;
};

template <class T> struct Engine::InstanceSlot { Ref<T> ref; };

template <class T> T& Engine::extension() {
    std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
    if (!slot) {
        if constexpr (std::is_constructible_v<T, Engine&>)
            slot = std::make_shared<T>(*this);
        else
            slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
}

template <class T> T* Engine::findObjectOfType() {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && o.activeInHierarchy())
                found = o.getComponent<T>();
        },
        false);
    return found;
}

} // namespace engine
