#pragma once
// The live traffic of an engine: agents, lights and the manager, for agents to look around.

#include "platform/engine/Math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class TrafficAgent;
class TrafficLight;
class TrafficManager;

/// Filled by the components themselves while they are enabled; one per engine.
class TrafficRoster {
public:
    static TrafficRoster& of(Engine& engine);

    const std::vector<TrafficAgent*>& agents() const { return agents_; }
    const std::vector<TrafficLight*>& lights() const { return lights_; }
    /// The enabled manager, or nullptr.
    TrafficManager* manager() const { return managers_.empty() ? nullptr : managers_.back(); }

    /// The agents whose outline (half their length or width) may reach within `radius` metres
    /// of `at` in the ground plane, and some further off, so a frame's look-arounds cost in
    /// proportion to the traffic, not its square. They come from a grid of where the agents
    /// stood when frame `frame` first asked (or when each has asked once since, for callers
    /// that run agents outside frames), widened by how far the fastest may have gone since in
    /// the frame's `seconds`.
    const std::vector<TrafficAgent*>& near(Vec3 at, float radius, std::int64_t frame, float seconds);

    void add(TrafficAgent& a);
    void remove(TrafficAgent& a);
    void add(TrafficLight& l) { lights_.push_back(&l); }
    void remove(TrafficLight& l) { std::erase(lights_, &l); }
    void add(TrafficManager& m) { managers_.push_back(&m); }
    void remove(TrafficManager& m) { std::erase(managers_, &m); }

private:
    void buildGrid(std::int64_t frame);

    std::vector<TrafficAgent*> agents_;
    std::vector<TrafficLight*> lights_;
    std::vector<TrafficManager*> managers_;
    std::unordered_map<std::int64_t, std::vector<TrafficAgent*>> cells_;
    std::int64_t gridFrame_ = -1; // -1: to be built at the next look-around
    std::size_t asked_ = 0;       // look-arounds since it was built
    float greatestHalfLength_ = 0, greatestHalfWidth_ = 0, greatestSpeed_ = 0;
    std::vector<TrafficAgent*> found_;
};

} // namespace engine
