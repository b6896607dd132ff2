/*
 * Collects callbacks under a mutex and runs them in batches with the mutex released.
 */
#include "platform/engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets a callback call post() without deadlocking on the mutex.
        batch.swap(work_);
    }
    for (auto& w : batch)
        w();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return work_.empty();
}

} // namespace engine
