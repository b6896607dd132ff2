#pragma once
// Weak handles to scene objects and components.

#include "platform/engine/Check.h"

#include <memory>

namespace engine {

/// A weak reference to an object or component owned by a scene. It reads as empty once its
/// target has been destroyed (at the end of the frame in which it was destroyed), so holders
/// test it before use: `if (ref) ref->...`. Never dangles across a scene load.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.weak()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return target_.expired() ? nullptr : target_.lock().get(); }
    explicit operator bool() const { return !target_.expired(); }
    /// The target, which must still be there (test the handle first).
    T* operator->() const {
        PARKING_CHECK(!target_.expired(), "a handle used after its target was destroyed");
        return get();
    }
    T& operator*() const {
        PARKING_CHECK(!target_.expired(), "a handle used after its target was destroyed");
        return *get();
    }
    const std::weak_ptr<T>& weak() const { return target_; }
    /// True when no target was ever set (rather than set to one that has gone since).
    bool unset() const {
        std::weak_ptr<T> none;
        return !target_.owner_before(none) && !none.owner_before(target_);
    }
    void reset() { target_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    std::weak_ptr<T> target_;
};

} // namespace engine
