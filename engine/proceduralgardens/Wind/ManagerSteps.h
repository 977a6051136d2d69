#pragma once

#include <cstdint>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/EventManager/IEventManager.h"

namespace Tamber {
class tbIProcess;
}

namespace Tamber::ProceduralGardens {

// A wind's or a description's update and render, stepped in the vegetation
// manager's own passes: two entries on the manager's event manager that run
// once each time they are re-armed, and re-armed by every update and render
// of a host event manager the owner was registered with. An owner no host
// registered is never stepped.
class tbManagerSteps {
public:
    tbManagerSteps(tbIProcess* owner, tbDelegate update, tbDelegate render);
    // Destroys both entries (while the manager is still there).
    ~tbManagerSteps();
    tbManagerSteps(const tbManagerSteps&) = delete;
    tbManagerSteps& operator=(const tbManagerSteps&) = delete;

    // Subscribes the re-arming to the host's update and render. Returns 1.
    int RegisterOn(tbIEventManager* host);

private:
    int ArmUpdate(std::uintptr_t);
    int ArmRender(std::uintptr_t);
    static void Arm(tbIEventEntry* entry);

    tbIProcess* m_Owner;
    tbIEventEntry* m_UpdateEntry;
    tbIEventEntry* m_RenderEntry;
};

}  // namespace Tamber::ProceduralGardens
