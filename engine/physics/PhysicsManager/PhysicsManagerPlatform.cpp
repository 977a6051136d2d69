/*
 * Owns the simulation behind the portable manager and passes its contacts to the bodies'
 * callbacks. Initialize makes the simulation after the common part, and Shutdown drops it after
 * the bodies. Step runs it with Deliver, which gets from each solid back to its body through the
 * solid's user data.
 */
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Helpers/FatalError.h"
#include "engine/physics/Physics/Physics.h"
#include "platform/os/Text.h"
#include "platform/physics/Simulation.h"
#include "platform/physics/Solid.h"

namespace Tamber::Physics {
namespace {

// Each side's callback, if it has one, with the other body; the first may
// delete either body, and then the second is not called.
void Deliver(const platform::physics::ContactPoint& point) {
    // The user data must have been stored as a tbPhysics pointer. A cast from void* adjusts no
    // address, and in a body with several bases a pointer to its shape's interface may differ.
    auto* first = static_cast<tbPhysics*>(point.first.UserData());
    auto* second = static_cast<tbPhysics*>(point.second.UserData());
    const tbCollisionPacket& firstPacket = *first->GetCollisionPacket();
    if (firstPacket.hasCallback != 0) {
        const tbCollisionPacket& secondPacket = *second->GetCollisionPacket();
        // Taken before the call, because afterwards a raw pointer cannot tell whether its body
        // still exists.
        const std::weak_ptr<const void> firstAlive = first->GetLifeToken();
        const std::weak_ptr<const void> secondAlive = second->GetLifeToken();
        firstPacket.callback(reinterpret_cast<std::uintptr_t>(secondPacket.body));
        // Either death ends the delivery: the second callback belongs to one body and takes the
        // other as its argument.
        if (firstAlive.expired() || secondAlive.expired()) {
            return;
        }
    }
    const tbCollisionPacket& secondPacket = *second->GetCollisionPacket();
    if (secondPacket.hasCallback != 0) {
        secondPacket.callback(reinterpret_cast<std::uintptr_t>(first->GetCollisionPacket()->body));
    }
}

}  // namespace

tbIPhysicsManagerPlatform* tbIPhysicsManagerPlatform::GetInstance() {
    // The portable manager does not derive from this interface, so the cast goes across the whole
    // object at run time.
    return dynamic_cast<tbIPhysicsManagerPlatform*>(tbPhysicsManager::GetInstance());
}

tbPhysicsManagerPlatform::tbPhysicsManagerPlatform() = default;

tbPhysicsManagerPlatform::~tbPhysicsManagerPlatform() {
    // Every solid must go before the world it lives in.
    ClearProcesses({}, false);
}

int tbPhysicsManagerPlatform::Initialize() {
    tbPhysicsManager::Initialize();
    try {
        m_Simulation = std::make_unique<platform::physics::Simulation>();
    } catch (const std::runtime_error& error) {
        ShowFatalError(platform::os::FromUtf8(error.what()));
    }
    return 1;
}

int tbPhysicsManagerPlatform::Shutdown() {
    tbPhysicsManager::Shutdown();
    m_Simulation.reset();
    return 1;
}

dxSpace* tbPhysicsManagerPlatform::GetSpace() const {
    return m_Simulation != nullptr ? m_Simulation->Space() : nullptr;
}

dxWorld* tbPhysicsManagerPlatform::GetWorld() const {
    return m_Simulation != nullptr ? m_Simulation->World() : nullptr;
}

dxJointGroup* tbPhysicsManagerPlatform::GetContactGroup() const {
    return m_Simulation != nullptr ? m_Simulation->ContactGroup() : nullptr;
}

platform::physics::Simulation& tbPhysicsManagerPlatform::GetSimulation() {
    if (m_Simulation == nullptr) {
        ShowFatalError(L"Physics body made before the physics manager's Initialize");
    }
    return *m_Simulation;
}

void tbPhysicsManagerPlatform::Step() {
    // Without a simulation an update skips the step quietly, whereas GetSimulation treats the same
    // state as fatal.
    if (m_Simulation != nullptr) {
        m_Simulation->Step(Deliver);
    }
}

}  // namespace Tamber::Physics
