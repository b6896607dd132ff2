/*
 * Steps sequences and fires delayed calls against the engine's clocks. A sequence runs at once up
 * to its first unfinished wait, then is stored and taken up again by runDue(), which handles
 * sequences first and delayed calls second. Stopping and cancelling only set flags, and entries
 * are erased at the end of runDue(), so callbacks may start, stop or cancel work while the lists
 * are being walked.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Waits are compared with a little slack so that a sum of fixed steps meets a round delay.
constexpr double kSlack = 1e-7;
} // namespace

// The first steps run inside this call, before it returns the id. A sequence that meets no
// unfinished wait is never stored, so its id then matches nothing in stop().
SequenceId Scheduler::start(Component& owner, Sequence sequence) {
    Running r{nextId_++, owner.ref(), &owner, std::move(sequence).takeSteps(), 0, 0, 0, false};
    SequenceId id = r.id;
    if (!advance(r)) {
        // Appending to `sequences_` during runDue() could reallocate it and leave the reference to
        // the running entry dangling, hence the second list.
        if (running_)
            started_.push_back(std::move(r));
        else
            sequences_.push_back(std::move(r));
    }
    return id;
}

void Scheduler::stop(SequenceId id) {
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.id == id)
                r.finished = true;
}

void Scheduler::stopAllOf(const Component& owner) {
    // Owners are matched by address; the key is only compared here, never dereferenced.
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.ownerKey == &owner)
                r.finished = true;
}

void Scheduler::invoke(Component& owner, std::string operation, double seconds) {
    invokes_.push_back({owner.ref(), &owner, std::move(operation), time_.time() + seconds});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& p : invokes_)
        if (p.ownerKey == &owner && p.operation == operation)
            p.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    for (auto& p : invokes_)
        if (p.ownerKey == &owner)
            p.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Pending& p) {
        return !p.cancelled && p.ownerKey == &owner && p.operation == operation && p.owner;
    });
}

void Scheduler::forget(const Component& owner) {
    stopAllOf(owner);
    cancelAllInvokes(owner);
}

// Expects `r.next` to stand on a wait, which is where advance() leaves an unfinished sequence. The
// frame test comes first, so even a wait of 0 seconds lasts until a later frame.
bool Scheduler::waitOver(const Running& r) const {
    const auto& step = r.steps[r.next];
    if (time_.frameCount() <= r.waitFrame)
        return false;
    switch (step.kind) {
    case Sequence::Kind::WaitScaled:
        // A wait of 0.5 begun at 2.0 resumes at 2.5, and also at 2.49999995, since adding the
        // slack passes 2.5.
        return time_.time() + kSlack >= r.resumeAt;
    case Sequence::Kind::WaitRealtime:
        return time_.unscaledTime() + kSlack >= r.resumeAt;
    case Sequence::Kind::WaitUntil:
        return step.condition();
    case Sequence::Kind::Action:
        break;
    }
    return true;
}

bool Scheduler::advance(Running& r) {
    // Like a coroutine, the actions between two waits all run; deactivation is noticed at waits.
    while (r.next < r.steps.size() && !r.finished) {
        auto& step = r.steps[r.next];
        r.waitFrame = time_.frameCount();
        switch (step.kind) {
        case Sequence::Kind::Action:
            // The step is passed before its action runs, so `r.next` already points at what
            // follows. An action that stops its own stored sequence ends the loop at the next test
            // of `finished`.
            ++r.next;
            step.action();
            continue;
        case Sequence::Kind::WaitScaled:
            r.resumeAt = time_.time() + step.seconds;
            return false;
        case Sequence::Kind::WaitRealtime:
            r.resumeAt = time_.unscaledTime() + step.seconds;
            return false;
        case Sequence::Kind::WaitUntil:
            // A condition that already holds costs no frame; otherwise waitOver() asks again on
            // later frames.
            if (!step.condition())
                return false;
            ++r.next;
            continue;
        }
    }
    return r.finished = true;
}

void Scheduler::runDue() {
    running_ = true;
    // Goes by index, and nothing is erased until the end, so positions hold while actions run.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        if (r.finished)
            continue;
        Component* owner = r.owner.get();
        // An inactive owner ends its sequence for good rather than pausing it. Delayed calls below
        // have no such test and still reach an inactive owner.
        if (!owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
            r.finished = true;
            continue;
        }
        if (!waitOver(r))
            continue;
        // Steps past the finished wait; otherwise advance() would begin the same wait again.
        ++r.next;
        advance(r);
    }

    // Delayed calls due now, in the order they fall due; calls added by them wait a frame.
    std::vector<Pending> due;
    double now = time_.time() + kSlack;
    for (auto& p : invokes_)
        if (!p.cancelled && p.dueAt <= now) {
            // Calls are copied out because a called operation may invoke() again and reallocate
            // `invokes_`. Marking the original first keeps it from firing twice and makes
            // isInvoking() false during the call.
            due.push_back(p);
            p.cancelled = true;
        }
    // A stable sort keeps calls with equal due times in the order they were requested.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.dueAt < b.dueAt; });
    for (auto& p : due)
        if (Component* owner = p.owner.get(); owner && !owner->destroyed_ && !owner->call(p.operation))
            owner->engine().log().error("delayed call to \"" + p.operation + "\", which \"" +
                                        owner->gameObject().name() + "\" does not take");

    // Cleared only after all callbacks are done; then finished entries go and the sequences
    // started meanwhile join the main list, to be looked at next time.
    running_ = false;
    std::erase_if(sequences_, [](const Running& r) { return r.finished; });
    for (auto& r : started_)
        if (!r.finished)
            sequences_.push_back(std::move(r));
    started_.clear();
    std::erase_if(invokes_, [](const Pending& p) { return p.cancelled || !p.owner; });
}

std::size_t Scheduler::runningSequences() const {
    return std::count_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return !r.finished; });
}

} // namespace engine
