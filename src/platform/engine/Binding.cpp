#include "platform/engine/Binding.h"

#include "platform/engine/Engine.h"

namespace engine {

std::string bindingProblem(const Binding& binding) {
    GameObject* target = binding.target.get();
    if (!target)
        return "binding \"" + binding.operation + "\" has no target";
    for (auto& c : target->components())
        if (c->hasOperation(binding.operation))
            return {};
    return "no component of \"" + target->name() + "\" takes \"" + binding.operation + "\"";
}

void runBindings(Engine& engine, const std::vector<Binding>& bindings, const CallArg& value) {
    auto copy = bindings; // a bound operation may change the list
    for (auto& b : copy) {
        // A target that is gone was destroyed on purpose; one never set is a mistake.
        if (!b.target && !b.target.unset())
            continue;
        if (std::string problem = bindingProblem(b); !problem.empty())
            engine.log().error(problem);
        else
            b.target->sendMessage(b.operation, b.arg.empty() ? value : b.arg);
    }
}

} // namespace engine
