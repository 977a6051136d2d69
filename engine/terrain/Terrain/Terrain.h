#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/terrain/interfaces/ITerrain.h"

namespace Tamber::Terrain {

class tbTerrainMeshDataPlatform;

// A height-map terrain: one group (its material and mesh data) once built,
// one instance per patch for the scene's culling, and the patches seen this
// frame, drawn once by the manager's render and again by each water pass.
// Made by the "tbTerrain" creator (tbTerrainPlatform). Main thread only.
class tbTerrain : public tbITerrain, public tbProcess, public tbEventManager {
public:
    // The terrain's single group. Owns neither the material nor the mesh data.
    class tbTerrainGroup final : public tbITerrainGroup {
    public:
        tbTerrainGroup(Material::tbIMaterial* material, tbTerrainMeshDataPlatform* meshData)
            : m_Material(material), m_MeshData(meshData) {}
        Material::tbIMaterial* GetMaterial() const override { return m_Material; }
        tbITerrainMeshData* GetMeshData() const override;
        tbTerrainMeshDataPlatform* GetPlatformMeshData() const { return m_MeshData; }
        // Whether the terrain follows the water's reflection and refraction
        // passes (both 1).
        int reflects = 1;
        int refracts = 1;

    private:
        Material::tbIMaterial* m_Material;
        tbTerrainMeshDataPlatform* m_MeshData;
    };

    // A Desc of another kind (or none) is fatal: "Terrain constructor error".
    explicit tbTerrain(const tbIParameters* desc);
    // Fires Events::kShutdown on its own events; deletes its groups, its
    // instances and its pass entries on the manager.
    ~tbTerrain() override;

    int CreateInstance(const platform::math::Vec3& position, const platform::math::Vec3& yawPitchRoll,
                       std::vector<tbInstance*>& instances) override;
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    tbInstance* GetInstance(int index) const override {
        return m_Instances[static_cast<std::size_t>(index)].get();
    }
    // Clears `result`, counts the ray and asks each group's mesh data in turn
    // until one answers other than 0.
    tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) override;
    int GetHeight(float& height, float& slope, float x, float z) const override;
    int GetGroupCount() const override { return static_cast<int>(m_Groups.size()); }
    const tbITerrainGroup* GetGroup(int index) const override {
        return m_Groups[static_cast<std::size_t>(index)].get();
    }
    int SetActive(int active) override;
    int IsActive() const override { return m_Active; }
    int Unload() override;

    // On `eventManager`, Events::kRender draws group `group`'s visible
    // patches (subscribe after the material and the mesh data). Returns 1.
    int SubscribeRender(tbIEventManager* eventManager, int group);
    // Draws the visible, enabled instances of group `group` (the argument),
    // one patch each. Returns 1.
    int RenderGroup(std::uintptr_t group);
    // Removes and deletes an instance of this terrain; any other is fatal:
    // "Unable to find instance to delete". Returns 1.
    int DeleteInstance(tbInstance* instance);

    // Events::kRender of an instance: lists it for this frame's draw and
    // schedules the draw (once a frame) and the water passes.
    int CollectVisibleInstance(std::uintptr_t instance);
    // Draws what was collected (this terrain's Events::kRender); the list
    // survives a water pass and is emptied by the main draw.
    int RenderVisible(std::uintptr_t argument);
    // Events::kPick of an instance: the root's pick segment against the
    // ground; a hit nearer than the stored one replaces it.
    int PickInstance(std::uintptr_t instance);

    const std::vector<tbInstance*>& GetVisibleInstances() const { return m_Visible; }

protected:
    void AddGroup(std::unique_ptr<tbTerrainGroup> group) { m_Groups.push_back(std::move(group)); }
    void SetPassEntries(tbIEventEntry* reflection, tbIEventEntry* refraction) {
        m_ReflectionEntry = reflection;
        m_RefractionEntry = refraction;
    }
    const std::wstring& GetMaterialName() const { return m_Material; }
    const std::wstring& GetHeightMapName() const { return m_HeightMap; }
    const std::wstring& GetSecondMapName() const { return m_SecondMap; }
    const std::wstring& GetThirdMapName() const { return m_ThirdMap; }

private:
    bool IsDrawing() const;

    std::wstring m_HeightMap;
    std::wstring m_Material;
    std::wstring m_SecondMap;
    std::wstring m_ThirdMap;
    std::vector<std::unique_ptr<tbTerrainGroup>> m_Groups;
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
    std::vector<tbInstance*> m_Visible;
    int m_DrawScheduled = 0;
    tbIEventEntry* m_ReflectionEntry = nullptr;
    tbIEventEntry* m_RefractionEntry = nullptr;
    int m_Active = 1;
};

}  // namespace Tamber::Terrain
