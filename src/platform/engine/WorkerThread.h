#pragma once
// Where the simulated SDKs' work runs: on a thread of its own where the platform has threads (the
// desktop), on the calling thread where it has none (the browser, which has no shared memory).
// Either way run() returns once the work is done, so callers see the same order and times.

#include <functional>
#include <memory>

namespace engine {

class WorkerThread {
public:
    WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread();

    /// Runs `work` on the worker and waits for it to finish.
    void run(const std::function<void()>& work);
    /// True while this code runs as the worker's work.
    bool onWorker() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
