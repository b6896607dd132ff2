#include "platform/traffic/TrafficRoster.h"

#include "platform/engine/Engine.h"

namespace engine {

TrafficRoster& TrafficRoster::of(Engine& engine) {
    return engine.extension<TrafficRoster>();
}

} // namespace engine
