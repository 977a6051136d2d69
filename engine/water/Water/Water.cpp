/*
 * Links two event managers. The scene's update and render events only arm an entry here, and the
 * water manager's own later fire runs it. Both handlers share Arm, and the destructor takes the
 * entries back from the manager.
 */
#include "engine/water/Water/Water.h"

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "engine/water/Water/WaterDesc.h"
#include "engine/water/WaterManager/WaterManager.h"

namespace Tamber::Water {

namespace {

const tbDescWater& RequireDesc(const tbIParameters* desc) {
    const auto* record = dynamic_cast<const tbDescWater*>(desc);
    if (record == nullptr || record->record == nullptr) {
        ShowFatalError(L"Water constructor error");
    }
    return *record;
}

}  // namespace

// The check runs inside the base initialiser, so a null or foreign description is reported before
// tbProcess receives it.
tbWater::tbWater(const tbIParameters* desc)
    : tbProcess(&RequireDesc(desc)), m_Record(RequireDesc(desc).record) {}

tbWater::~tbWater() {
    // Peek, not Get: the manager may already be gone, and then there are no entries left to
    // destroy.
    if (tbWaterManager* manager = tbWaterManager::PeekInstance()) {
        manager->DestroyEntry(m_UpdateEntry);
        manager->DestroyEntry(m_RenderEntry);
    }
}

int tbWater::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbWater::ArmUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbWater::ArmRender), this);
    return 1;
}

int tbWater::ArmUpdate(std::uintptr_t) {
    Arm(m_UpdateEntry);
    return 1;
}

int tbWater::ArmRender(std::uintptr_t) {
    Arm(m_RenderEntry);
    return 1;
}

void tbWater::Arm(tbIEventEntry* entry) {
    tbWaterManager* manager = tbWaterManager::GetInstance();
    // A water whose renderer could not be made has null entries, so its scene events end here.
    if (entry == nullptr || !manager->IsActive()) {
        return;
    }
    entry->SetStartTime(Tamber::GetInstance()->GetTime());
    manager->ActivateEntry(entry);
    // The activation takes effect now, so the manager's next fire runs it.
    manager->Fire(Events::kApplyQueued);
}

}  // namespace Tamber::Water
