#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::step(double) { (void)engine_; }
void PhysicsWorld::dispatchContacts() {}

} // namespace engine
