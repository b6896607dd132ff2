/*
 * Passes a component's requests on to the engine and its scheduler, both reached through owner_,
 * so timed work can only be asked for once the component is attached to an object. Named
 * operations need no owner: they sit in operations_, and call runs them directly, whether the
 * component is enabled or not.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // The flag is stored even when no hook may run yet. On an object that is not live or not
    // active, hierarchyActivated reads it later and enables the component then.
    if (!owner_ || !owner_->live_ || destroyed_ || !owner_->activeInHierarchy())
        return;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

bool Component::hasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool Component::call(std::string_view name, const CallArg& arg) {
    auto it = operations_.find(name);
    if (it == operations_.end())
        return false;
    auto fn = it->second; // the operation may replace itself
    fn(arg);
    return true;
}

SequenceId Component::startSequence(Sequence sequence) {
    return engine().scheduler().start(*this, std::move(sequence));
}
void Component::stopSequence(SequenceId id) {
    engine().scheduler().stop(id);
}
void Component::stopAllSequences() {
    engine().scheduler().stopAllOf(*this);
}
void Component::invoke(std::string operation, double seconds) {
    engine().scheduler().invoke(*this, std::move(operation), seconds);
}
void Component::cancelInvoke(std::string_view operation) {
    engine().scheduler().cancelInvoke(*this, operation);
}
void Component::cancelAllInvokes() {
    engine().scheduler().cancelAllInvokes(*this);
}
bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

} // namespace engine
