/*
 * Looks up build-list entries and keeps at most one load request, which takeDue() hands out once
 * its wait is spent.
 */
#include "platform/engine/SceneManager.h"

namespace engine {

const SceneEntry* SceneManager::entry(int index) const {
    for (auto& e : buildList_)
        if (e.index == index)
            return &e;
    return nullptr;
}

const SceneEntry* SceneManager::entry(std::string_view name) const {
    for (auto& e : buildList_)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool SceneManager::request(const SceneEntry* e, bool background) {
    if (!e) {
        if (onUnknownScene)
            onUnknownScene("no such scene in the build list");
        return false;
    }
    // The request points into buildList_, so the list must stay unchanged until the load is taken.
    pending_ = Pending{e, background ? 1 : 0};
    return true;
}

const SceneEntry* SceneManager::takeDue() {
    if (!pending_)
        return nullptr;
    // A background request made in frame 5 is counted down at the end of that frame and handed out
    // at the end of frame 6.
    if (pending_->framesToWait > 0) {
        --pending_->framesToWait;
        return nullptr;
    }
    const SceneEntry* e = pending_->entry;
    pending_.reset();
    ++loadsCompleted_;
    return e;
}

} // namespace engine
