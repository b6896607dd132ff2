#pragma once
// Hands work from other threads (the SDKs' notices) to the frame loop.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Thread-safe: post() from any thread; the engine drains it at the start of every frame, on
/// the main thread, in the order posted.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    /// Runs everything posted so far; work posted meanwhile waits for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

} // namespace engine
