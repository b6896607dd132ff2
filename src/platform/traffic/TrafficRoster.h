#pragma once
// The live traffic of an engine: agents, lights and the manager, for agents to look around.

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

    void add(TrafficAgent& a) { agents_.push_back(&a); }
    void remove(TrafficAgent& a) { std::erase(agents_, &a); }
    void add(TrafficLight& l) { lights_.push_back(&l); }
    void remove(TrafficLight& l) { std::erase(lights_, &l); }
    void add(TrafficManager& m) { managers_.push_back(&m); }
    void remove(TrafficManager& m) { std::erase(managers_, &m); }

private:
    std::vector<TrafficAgent*> agents_;
    std::vector<TrafficLight*> lights_;
    std::vector<TrafficManager*> managers_;
};

} // namespace engine
