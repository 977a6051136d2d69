#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/water/Water/IWater.h"

namespace Tamber::Water {

// A water surface over the scene's water record. Its update and render run
// from two entries on the water manager's event manager, created inactive
// and armed once per frame by the scene's update and render events, so the
// manager runs them at its own Update and Render. Made by the "tbWater"
// creator (tbWaterPlatform). Main thread only.
class tbWater : public tbIWater, public tbProcess, public tbEventManager {
public:
    // A Desc of another kind, or one without a record, is fatal: "Water
    // constructor error".
    explicit tbWater(const tbIParameters* desc);
    // Destroys its entries on the manager.
    ~tbWater() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    tbWaterRecord* GetWaterData() const override { return m_Record; }

    // On `eventManager` (the scene's): Events::kUpdate arms the update entry,
    // Events::kRender the render entry. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Unless the manager is inactive: the entry's start becomes the root's
    // time and it is activated on the manager. Return 1.
    int ArmUpdate(std::uintptr_t argument);
    int ArmRender(std::uintptr_t argument);

    // Whether the water has its entries (it never draws without).
    bool HasEntries() const { return m_UpdateEntry != nullptr && m_RenderEntry != nullptr; }

protected:
    // Entries owned by the manager's event manager.
    void SetEntries(tbIEventEntry* update, tbIEventEntry* render) {
        m_UpdateEntry = update;
        m_RenderEntry = render;
    }

private:
    void Arm(tbIEventEntry* entry);

    tbWaterRecord* m_Record = nullptr;
    tbIEventEntry* m_UpdateEntry = nullptr;
    tbIEventEntry* m_RenderEntry = nullptr;
};

}  // namespace Tamber::Water
