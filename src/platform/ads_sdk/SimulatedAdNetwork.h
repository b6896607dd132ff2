#pragma once
// Our own simulated ad network: it behaves like a real one (takes time, answers on its worker
// thread) so that every path of the game's ad handling can be run on one machine.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/engine/NoticeWorker.h"

namespace ads {

struct AdNetworkSettings {
    double initializationLatency = 0.3;
};

class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(engine::NoticeWorker& worker, AdNetworkSettings settings = {});

    void initialize(std::function<void(const InitializationStatus&)> done) override;
    bool initialized() const override { return initialized_; }

private:
    engine::NoticeWorker& worker_;
    AdNetworkSettings settings_;
    bool initialized_ = false;
};

} // namespace ads
