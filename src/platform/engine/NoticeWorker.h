#pragma once
// The simulated SDKs' notices: produced on the SDK worker (a thread of its own on the desktop,
// as a real SDK's are), yet at exact times of the engine's clock so that runs stay deterministic
// and the same on every platform.

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/WorkerThread.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class NoticeWorker {
public:
    explicit NoticeWorker(MainThreadQueue& queue) : queue_(queue) {}

    /// From any thread: the worker posts `notice` to the main-thread queue once the clock has
    /// reached `dueAt` (seconds of unscaled engine time). Equal times keep their order.
    void schedule(double dueAt, std::function<void()> notice);
    /// Like schedule(), `delay` seconds after the last synchronised clock.
    void scheduleAfter(double delay, std::function<void()> notice) {
        schedule(now() + delay, std::move(notice));
    }
    /// Main thread, once a frame: lets the worker post everything due by `now` and waits for it.
    void syncTo(double now);
    double now() const;
    /// True while this code runs on the worker (for tests that check threads).
    bool onWorkerThread() const { return worker_.onWorker(); }

private:
    struct Item {
        double dueAt;
        std::uint64_t order;
        std::function<void()> notice;
    };

    MainThreadQueue& queue_;
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    WorkerThread worker_;
};

} // namespace engine
