#pragma once
// The base of everything attached to a scene object: hooks, the enabled flag, named operations,
// timed sequences and delayed named calls.

#include "platform/engine/CallArg.h"
#include "platform/engine/Check.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Collision;

/// A component lives on one GameObject and is owned by it. The engine calls its hooks:
///  - awake: once, the first time its object is active in the hierarchy;
///  - onEnable / onDisable: whenever it starts or stops being enabled and active in the hierarchy;
///  - start: once, before its first update;
///  - update / lateUpdate: every frame while enabled and active;
///  - physics and pause notices (see Engine for the frame order);
///  - onDestroy: when it or its object is destroyed (end of frame).
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const {
        PARKING_CHECK(owner_, "a component used before it was attached to an object");
        return *owner_;
    }
    Transform& transform() const;
    Engine& engine() const;

    /// The component's own switch. A disabled component gets no update and no onEnable.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once destroyed (the end of the frame of the destroy request, or a scene unload).
    bool destroyed() const { return destroyed_; }

    /// A weak handle to this component.
    template <class T = Component> Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // --- Named operations -------------------------------------------------------------------

    /// Registers an operation others can call by name. `Arg` is the parameter type the
    /// argument is converted to (void for none; CallArg to receive it as given):
    /// operation<int>("AddScore", [this](int v) {...}).
    template <class Arg = void, class F> void operation(std::string name, F fn);
    bool hasOperation(std::string_view name) const;
    /// Runs the named operation; returns false (and does nothing) when there is none.
    bool call(std::string_view name, const CallArg& arg = {});

    // --- Timed steps ------------------------------------------------------------------------

    /// Starts a sequence owned by this component. Its steps up to the first wait run now. It
    /// stops, without running the rest, when this object is deactivated or destroyed.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    /// Calls the named operation of this component after `seconds` of scaled time. Pending
    /// calls survive deactivation and end when the component is destroyed.
    void invoke(std::string operation, double seconds);
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    // --- Hooks ------------------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool inEnabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::map<std::string, std::function<void(const CallArg&)>, std::less<>> operations_;
};

namespace detail {
template <class Arg> Arg convertArg(const CallArg& arg) {
    if constexpr (std::is_same_v<Arg, CallArg>)
        return arg;
    else if constexpr (std::is_same_v<Arg, bool>)
        return arg.asBool();
    else if constexpr (std::is_integral_v<Arg>)
        return static_cast<Arg>(arg.asInt());
    else if constexpr (std::is_floating_point_v<Arg>)
        return static_cast<Arg>(arg.asDouble());
    else
        return arg.asString();
}
} // namespace detail

template <class Arg, class F> void Component::operation(std::string name, F fn) {
    if constexpr (std::is_void_v<Arg>)
        operations_[std::move(name)] = [fn = std::move(fn)](const CallArg&) { fn(); };
    else
        operations_[std::move(name)] = [fn = std::move(fn)](const CallArg& a) {
            fn(detail::convertArg<std::decay_t<Arg>>(a));
        };
}

} // namespace engine
