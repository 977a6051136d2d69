#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::Terrain {

class tbITerrain;
class tbITerrainMeshData;

// The manager of the height-map terrains and their mesh data, "TerrainManager".
// Operations return 1 unless a result is named. Main thread only.
class tbITerrainManager {
public:
    // The registered terrain manager, or null while there is none; defined
    // by the terrain module.
    static tbITerrainManager* PeekInstance();

    virtual ~tbITerrainManager() = default;
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page, registers the creators "tbTerrain" and
    // "tbTerrainMeshData" and creates the two terrain shaders.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on its own events: every terrain
    // mesh data selects its patches' levels.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on its own events: each terrain seen this frame
    // draws its visible patches once.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fire Events::kWaterReflectionPass / Events::kWaterRefractionPass on its
    // own events: the terrains seen this frame draw into the water's pass.
    virtual int RenderReflection(std::uintptr_t argument) = 0;
    virtual int RenderRefraction(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of the terrains
    // and mesh data of the root's current context.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset, deletes every terrain and mesh data, drops its
    // handlers and creates the shaders again.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every terrain and mesh data; the
    // owner destroys the manager.
    virtual int Shutdown() = 0;
    // 0 keeps every terrain from drawing and answering picks.
    virtual int SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;

    // The terrain of that name, or null.
    virtual tbITerrain* FindTerrain(std::wstring_view name) const = 0;
    // A "tbTerrain" over the height map and the two scatter maps, drawn with
    // the existing material `material`; null when deferred. A terrain whose
    // material is missing or whose maps are refused has no group: it draws
    // nothing and every query misses.
    virtual tbITerrain* CreateTerrain(std::wstring name, std::wstring heightMap, std::wstring material,
                                      std::wstring secondMap, std::wstring thirdMap, int deferred,
                                      tbIEventManager* eventManager) = 0;
    virtual int DeleteTerrain(tbITerrain* terrain, int deferred) = 0;
    virtual tbITerrainMeshData* FindTerrainMeshData(std::wstring_view name) const = 0;
    // A "tbTerrainMeshData" built from the three maps; null when deferred or
    // when the maps cannot make a terrain.
    virtual tbITerrainMeshData* CreateTerrainMeshData(std::wstring name, std::wstring heightMap,
                                                      std::wstring secondMap, std::wstring thirdMap,
                                                      int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteTerrainMeshData(tbITerrainMeshData* data, int deferred) = 0;
};

}  // namespace Tamber::Terrain
