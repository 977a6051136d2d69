#pragma once

#include <memory>

#include "engine/physics/PhysicsManager/IPhysicsManagerPlatform.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"

namespace Tamber::Physics {

// The physics manager over platform/physics: one world with the world
// constants, one hash space, one contact group.
class tbPhysicsManagerPlatform : public tbPhysicsManager, public tbIPhysicsManagerPlatform {
public:
    tbPhysicsManagerPlatform();
    // Deletes the bodies left, then the world.
    ~tbPhysicsManagerPlatform() override;

    // The common part, then the world. A library that cannot start is fatal.
    int Initialize() override;
    // The common part (every body deleted), then the world.
    int Shutdown() override;

    dxSpace* GetSpace() const override;
    dxWorld* GetWorld() const override;
    dxJointGroup* GetContactGroup() const override;
    platform::physics::Simulation& GetSimulation() override;

private:
    // The collide pass hands each contact point to the two bodies'
    // callbacks, each with the other body; a callback may delete either.
    void Step() override;

    std::unique_ptr<platform::physics::Simulation> m_Simulation;
};

}  // namespace Tamber::Physics
