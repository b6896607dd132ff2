#pragma once
// Runs the timed sequences and delayed named calls of every component.

#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;

/// Holds running sequences and pending delayed calls; the engine runs what is due once a frame,
/// after update. Owners are weak, so a destroyed owner simply ends its entries.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    SequenceId start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAllOf(const Component& owner);
    void invoke(Component& owner, std::string operation, double seconds);
    void cancelInvoke(const Component& owner, std::string_view operation);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view operation) const;
    /// Ends everything of `owner`: used when it is destroyed.
    void forget(const Component& owner);

    /// Runs every step and call that is due now. Entries added meanwhile wait for the next frame
    /// unless they are already due (a sequence starts synchronously).
    void runDue();
    std::size_t runningSequences() const;

private:
    struct Running {
        SequenceId id;
        Ref<Component> owner;
        const Component* ownerKey;
        std::vector<Sequence::Step> steps;
        std::size_t next = 0;
        double resumeAt = 0;        // in the clock of the current wait
        std::int64_t waitFrame = 0; // a wait resumes on a later frame than it began
        bool finished = false;
    };
    struct Pending {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string operation;
        double dueAt; // scaled time
        bool cancelled = false;
    };

    /// Runs steps until a wait that is not yet over, or the end. Returns true when finished.
    bool advance(Running& r);
    bool waitOver(const Running& r) const;

    const Time& time_;
    std::vector<Running> sequences_;
    std::vector<Pending> invokes_;
    SequenceId nextId_ = 1;
    bool running_ = false;
    std::vector<Running> started_; // started while runDue iterates
};

} // namespace engine
