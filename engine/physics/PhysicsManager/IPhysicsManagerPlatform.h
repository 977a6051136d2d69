#pragma once

struct dxWorld;
struct dxSpace;
struct dxJointGroup;

namespace platform::physics {
class Simulation;
}

namespace Tamber::Physics {

// The physics manager as the bodies reach it: the simulation they live in.
class tbIPhysicsManagerPlatform {
public:
    virtual ~tbIPhysicsManagerPlatform() = default;

    // The registered physics manager through this interface.
    static tbIPhysicsManagerPlatform* GetInstance();

    // Null until Initialize and after Shutdown.
    virtual dxSpace* GetSpace() const = 0;
    virtual dxWorld* GetWorld() const = 0;
    virtual dxJointGroup* GetContactGroup() const = 0;
    // Between Initialize and Shutdown; at any other time the fatal
    // "Physics body made before the physics manager's Initialize".
    virtual platform::physics::Simulation& GetSimulation() = 0;
};

}  // namespace Tamber::Physics
