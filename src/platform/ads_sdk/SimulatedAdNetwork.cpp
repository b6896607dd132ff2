#include "platform/ads_sdk/SimulatedAdNetwork.h"

namespace ads {

SimulatedAdNetwork::SimulatedAdNetwork(engine::NoticeWorker& worker, AdNetworkSettings settings)
    : worker_(worker), settings_(settings) {}

void SimulatedAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    worker_.scheduleAfter(settings_.initializationLatency, [this, done = std::move(done)] {
        initialized_ = true;
        done(InitializationStatus{});
    });
}

} // namespace ads
