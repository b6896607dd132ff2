/*
 * Runs one job at a time on a dedicated thread while the caller blocks until it is done. A single
 * pointer, guarded by the mutex, serves as both the job slot and the completion signal.
 */
#include "platform/engine/WorkerThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

struct WorkerThread::State {
    std::mutex mutex;
    std::condition_variable wake, done;
    // Borrowed from the caller of run(), whose wait keeps it alive; non-null from hand-over until
    // the job has returned.
    const std::function<void()>* work = nullptr;
    bool stop = false;
    std::thread thread;
};

WorkerThread::WorkerThread() : state_(std::make_unique<State>()) {
    state_->thread = std::thread([s = state_.get()] {
        std::unique_lock lock(s->mutex);
        for (;;) {
            s->wake.wait(lock, [&] { return s->stop || s->work; });
            if (s->stop)
                return;
            lock.unlock();
            (*s->work)();
            lock.lock();
            s->work = nullptr;
            s->done.notify_all();
        }
    });
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    state_->wake.notify_all();
    // The thread holds a raw pointer to the state, so it must end before the state is freed.
    state_->thread.join();
}

void WorkerThread::run(const std::function<void()>& work) {
    std::unique_lock lock(state_->mutex);
    state_->work = &work;
    state_->wake.notify_all();
    state_->done.wait(lock, [&] { return state_->work == nullptr; });
}

bool WorkerThread::onWorker() const {
    return std::this_thread::get_id() == state_->thread.get_id();
}

} // namespace engine
