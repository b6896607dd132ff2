/*
 * Holds timed notices until the clock given to syncTo() reaches them, then has the worker post
 * them to the main-thread queue in order of time. The mutex guards the list, the order counter and
 * the clock. Notices are not run here; they wait for the queue to be drained.
 */
#include "platform/engine/NoticeWorker.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// A notice due at a round time belongs to the frame whose summed fixed steps reach it.
constexpr double kSlack = 1e-7;
} // namespace

void NoticeWorker::schedule(double dueAt, std::function<void()> notice) {
    std::lock_guard lock(mutex_);
    items_.push_back({dueAt, nextOrder_++, std::move(notice)});
}

double NoticeWorker::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void NoticeWorker::syncTo(double now) {
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        now_ = now;
        // Notices still waiting move to the front, so the due ones form a tail that can be moved
        // out and erased.
        auto split = std::stable_partition(items_.begin(), items_.end(),
                                           [&](const Item& i) { return i.dueAt > now + kSlack; });
        std::move(split, items_.end(), std::back_inserter(due));
        items_.erase(split, items_.end());
    }
    if (due.empty())
        return;
    // The scheduling number settles equal times, so an unstable sort still gives one fixed order.
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    // The lambda uses the local `due` by reference, so run() must finish before this function
    // returns.
    worker_.run([&] {
        for (auto& item : due)
            queue_.post(std::move(item.notice));
    });
}

} // namespace engine
