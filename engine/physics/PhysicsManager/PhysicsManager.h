#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"

namespace Tamber::Physics {

// "PhysicsManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbPhysicsManager : public tbStandInManager<tbIPhysicsManager, tbPhysicsManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbPhysicsManager";
    tbPhysicsManager() : tbStandInManager(L"PhysicsManager") {}
};

}  // namespace Tamber::Physics
