#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/water/WaterManager/IWaterManager.h"

namespace Tamber::Water {

class tbWaterStatistics;

// The water manager singleton. Each water keeps an update and a render
// entry on its event manager, armed when the scene's events reach the water,
// so that the manager's Update and Render run every water seen this frame
// with one fire.
class tbWaterManager : public tbIWaterManager,
                       public tbProcess,
                       public tbEventManager,
                       public tbSingleton<tbWaterManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbWaterManager";
    using tbSingleton<tbWaterManager>::GetInstance;
    using tbSingleton<tbWaterManager>::PeekInstance;
    tbWaterManager();
    // Deletes the waters still listed.
    ~tbWaterManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;
    int SetActive(bool active) override;
    bool IsActive() const override { return m_Active != 0; }

    tbIWater* FindWater(std::wstring_view name) const override;
    tbIWater* CreateWater(std::wstring name, tbWaterRecord* record, int deferred,
                          tbIEventManager* eventManager) override;
    int DeleteWater(tbIWater* water, int deferred) override;

    // Where the scene's renderers answer the water's passes (the terrain's
    // and the mesh manager's RenderReflection and RenderRefraction, in that
    // order): each pass fires Events::kWaterReflectionPass or
    // Events::kWaterRefractionPass here with the camera and clip plane of the
    // pass set. Cleared by Reset, so the application subscribes again.
    tbEventManager& GetPassEvents() { return m_PassEvents; }

    // Null until Initialize. Owned by the statistics manager.
    tbWaterStatistics* GetStatistics() const { return m_Statistics; }
    std::size_t GetWaterCount() const { return m_Waters.Size(); }

private:
    // The texture "Fresnel" and the shaders "Water Vertex Shader" and
    // "Water Pixel Shader".
    static void CreateResources();
    // Deletes (or, `deferred`, queues the deletion of) the waters stamped
    // with `context`; an empty context matches all.
    void ClearProcesses(std::wstring_view context, int deferred);

    std::wstring m_Name = L"WaterManager";
    std::uint8_t m_Active = 1;
    tbProcessList m_Waters;
    tbEventManager m_PassEvents;
    tbWaterStatistics* m_Statistics = nullptr;
};

}  // namespace Tamber::Water
