#pragma once
// The simulated SDKs' worker thread: notices are produced off the main thread, as a real SDK
// does, yet at exact times of the engine's clock so that runs stay deterministic.

#include "platform/engine/MainThreadQueue.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class NoticeWorker {
public:
    explicit NoticeWorker(MainThreadQueue& queue);
    NoticeWorker(const NoticeWorker&) = delete;
    NoticeWorker& operator=(const NoticeWorker&) = delete;
    ~NoticeWorker();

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
    /// True while this code runs on the worker thread (for tests that check threads).
    bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Item {
        double dueAt;
        std::uint64_t order;
        std::function<void()> notice;
    };
    void run();

    MainThreadQueue& queue_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<Item> items_;
    std::uint64_t nextOrder_ = 0;
    double target_ = 0, reached_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace engine
