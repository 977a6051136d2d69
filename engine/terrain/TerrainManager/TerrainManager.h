#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/terrain/TerrainManager/TerrainStatistics.h"
#include "engine/terrain/interfaces/ITerrainManager.h"

namespace Tamber::Terrain {

// The terrain manager singleton. Terrains schedule their draws and their
// water passes on its event manager, and the mesh data their level
// selection, so that each of its operations serves every terrain with one
// fire.
class tbTerrainManager : public tbITerrainManager,
                         public tbProcess,
                         public tbEventManager,
                         public tbSingleton<tbTerrainManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbTerrainManager";
    using tbSingleton<tbTerrainManager>::GetInstance;
    using tbSingleton<tbTerrainManager>::PeekInstance;
    tbTerrainManager();
    // Deletes the terrains and mesh data still listed.
    ~tbTerrainManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int RenderReflection(std::uintptr_t argument) override;
    int RenderRefraction(std::uintptr_t argument) override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;
    int SetActive(bool active) override;
    bool IsActive() const override { return m_Active != 0; }

    tbITerrain* FindTerrain(std::wstring_view name) const override;
    tbITerrain* CreateTerrain(std::wstring name, std::wstring heightMap, std::wstring material,
                              std::wstring secondMap, std::wstring thirdMap, int deferred,
                              tbIEventManager* eventManager) override;
    int DeleteTerrain(tbITerrain* terrain, int deferred) override;
    tbITerrainMeshData* FindTerrainMeshData(std::wstring_view name) const override;
    tbITerrainMeshData* CreateTerrainMeshData(std::wstring name, std::wstring heightMap,
                                              std::wstring secondMap, std::wstring thirdMap, int deferred,
                                              tbIEventManager* eventManager) override;
    int DeleteTerrainMeshData(tbITerrainMeshData* data, int deferred) override;

    // Null until Initialize. Owned by the statistics manager.
    tbTerrainStatistics* GetStatistics() const { return m_Statistics; }
    std::size_t GetTerrainCount() const { return m_Terrains.Size(); }
    std::size_t GetTerrainMeshDataCount() const { return m_MeshData.Size(); }

private:
    // "Terrain Vertex Shader" and "Terrain Pixel Shader".
    static void CreateShaders();
    // Deletes (or, `deferred`, queues the deletion of) the terrains, then the
    // mesh data, stamped with `context`; an empty context matches all.
    void ClearProcesses(std::wstring_view context, int deferred);

    std::wstring m_Name = L"TerrainManager";
    std::uint8_t m_Active = 1;
    tbProcessList m_Terrains;
    tbProcessList m_MeshData;
    tbTerrainStatistics* m_Statistics = nullptr;
};

}  // namespace Tamber::Terrain
