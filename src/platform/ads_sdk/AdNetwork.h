#pragma once
// The ad network as the game sees it. Notices arrive through the engine's main-thread queue.

#include <functional>

namespace ads {

struct InitializationStatus {};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Starts the SDK; `done` runs once it has started.
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual bool initialized() const = 0;
};

} // namespace ads
