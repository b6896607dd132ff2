#include "platform/engine/WorkerThread.h"

namespace engine {

// The browser page has no threads without shared memory: the work runs at once, in place.
struct WorkerThread::State {
    bool running = false;
};

WorkerThread::WorkerThread() : state_(std::make_unique<State>()) {}
WorkerThread::~WorkerThread() = default;

void WorkerThread::run(const std::function<void()>& work) {
    state_->running = true;
    work();
    state_->running = false;
}

bool WorkerThread::onWorker() const {
    return state_->running;
}

} // namespace engine
