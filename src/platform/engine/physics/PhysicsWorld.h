#pragma once
// Rigid bodies, colliders and contacts in the ground plane (world x-z).

namespace engine {

class Engine;

/// Stepped once a frame by the engine; contacts gathered during the step are dispatched after
/// it, to the components of both objects, so handlers may deactivate or destroy freely.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    void step(double seconds);
    void dispatchContacts();

private:
    Engine& engine_;
};

} // namespace engine
