#include "platform/engine/NoticeWorker.h"

#include <algorithm>

namespace engine {

namespace {
// A notice due at a round time belongs to the frame whose summed fixed steps reach it.
constexpr double kSlack = 1e-7;
} // namespace

NoticeWorker::NoticeWorker(MainThreadQueue& queue) : queue_(queue), thread_([this] { run(); }) {}

NoticeWorker::~NoticeWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NoticeWorker::schedule(double dueAt, std::function<void()> notice) {
    std::lock_guard lock(mutex_);
    items_.push_back({dueAt, nextOrder_++, std::move(notice)});
}

double NoticeWorker::now() const {
    std::lock_guard lock(mutex_);
    return target_;
}

void NoticeWorker::syncTo(double now) {
    std::unique_lock lock(mutex_);
    target_ = now;
    bool anyDue =
        std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.dueAt <= now + kSlack; });
    if (!anyDue) {
        reached_ = now;
        return;
    }
    wake_.notify_all();
    done_.wait(lock, [&] { return reached_ >= now; });
}

void NoticeWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || reached_ < target_; });
        if (stop_)
            return;
        double target = target_;
        std::vector<Item> due;
        auto split = std::stable_partition(items_.begin(), items_.end(),
                                           [&](const Item& i) { return i.dueAt > target + kSlack; });
        std::move(split, items_.end(), std::back_inserter(due));
        items_.erase(split, items_.end());
        std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
            return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
        });
        lock.unlock();
        for (auto& item : due)
            queue_.post(std::move(item.notice));
        lock.lock();
        reached_ = target;
        done_.notify_all();
    }
}

} // namespace engine
