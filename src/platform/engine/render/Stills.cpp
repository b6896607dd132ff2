/*
 * Counts and times every take by name before trying to draw it, so one without a camera or drawer
 * still leaves a record.
 */
#include "platform/engine/render/Stills.h"

namespace engine {

bool Stills::take(const StillShot& shot, double now) {
    Record& r = records_[shot.name];
    ++r.taken;
    r.takenAt = now;
    r.drawn = shot.camera && drawer_ && drawer_(shot);
    return r.drawn;
}

const Stills::Record* Stills::find(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

} // namespace engine
