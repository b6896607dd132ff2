#pragma once
// A call bound in scene data: "run operation O on object T", as a button or an animation event
// holds it.

#include "platform/engine/CallArg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {

struct Binding {
    Ref<GameObject> target;
    std::string operation;
    /// A fixed argument; when empty, the caller's value (a slider's) is passed instead.
    CallArg arg;
};

/// Runs every binding whose target is still alive; each reaches all components of its target
/// that have the operation.
inline void runBindings(const std::vector<Binding>& bindings, const CallArg& value = {}) {
    auto copy = bindings; // a bound operation may change the list
    for (auto& b : copy)
        if (GameObject* target = b.target.get())
            target->sendMessage(b.operation, b.arg.empty() ? value : b.arg);
}

} // namespace engine
