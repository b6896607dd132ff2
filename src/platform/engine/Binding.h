#pragma once
// A call bound in scene data: "run operation O on object T", as a button or an animation event
// holds it.

#include "platform/engine/CallArg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Engine;

struct Binding {
    Ref<GameObject> target;
    std::string operation;
    /// A fixed argument; when empty, the caller's value (a slider's) is passed instead.
    CallArg arg;
};

/// Why `binding` cannot run, or "" when it can: it has no target, or no component of its target
/// takes the operation.
std::string bindingProblem(const Binding& binding);

/// Runs every binding whose target is still alive; each reaches all components of its target
/// that have the operation. A wiring mistake of the scene data (a binding never given a target,
/// an operation nothing takes) writes an error line to the log.
void runBindings(Engine& engine, const std::vector<Binding>& bindings, const CallArg& value = {});

} // namespace engine
