/*
 * Lets an owner's update and render run in the manager's passes, but only after a host event
 * manager has had its own. The constructor creates one manager entry for each, RegisterOn
 * subscribes the arming handlers to a host, and every such host event activates the matching entry
 * again.
 */
#include "engine/proceduralgardens/Wind/ManagerSteps.h"

#include "engine/core/Root/Tamber.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {
namespace {

float Now() {
    return ::Tamber::Tamber::GetInstance()->GetTime();
}

}  // namespace

tbManagerSteps::tbManagerSteps(tbIProcess* owner, tbDelegate update, tbDelegate render) : m_Owner(owner) {
    tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
    m_UpdateEntry = manager->CreateEntry(Events::kUpdate, update, owner, 0, 0.0f, Now(), kAppend, 0);
    m_RenderEntry = manager->CreateEntry(Events::kRender, render, owner, 0, 0.0f, Now(), kAppend, 0);
}

tbManagerSteps::~tbManagerSteps() {
    // The manager may already be gone at shutdown, in which case there is nothing to destroy the
    // entries through.
    if (tbProceduralGardensManager* manager = tbProceduralGardensManager::PeekInstance()) {
        manager->DestroyEntry(m_UpdateEntry);
        manager->DestroyEntry(m_RenderEntry);
    }
}

int tbManagerSteps::RegisterOn(tbIEventManager* host) {
    host->Subscribe(Events::kUpdate, MakeDelegate(this, &tbManagerSteps::ArmUpdate), m_Owner);
    host->Subscribe(Events::kRender, MakeDelegate(this, &tbManagerSteps::ArmRender), m_Owner);
    return 1;
}

int tbManagerSteps::ArmUpdate(std::uintptr_t) {
    Arm(m_UpdateEntry);
    return 1;
}

int tbManagerSteps::ArmRender(std::uintptr_t) {
    Arm(m_RenderEntry);
    return 1;
}

void tbManagerSteps::Arm(tbIEventEntry* entry) {
    // Set before activation, since the entry still carries the time from its creation or last
    // arming.
    entry->SetStartTime(Now());
    tbProceduralGardensManager::GetInstance()->ActivateEntry(entry);
}

}  // namespace Tamber::ProceduralGardens
