#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/proceduralgardens/Branch/BranchBatches.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIBillboard;
class tbIEventEntry;
class tbIParameters;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::ProceduralGardens {

class tbIMeshDataBranch;
class tbIMeshDataLeaf;
struct tbTreeRecord;

// "tbBranch": a tree. It grows its wood (and leaves) at three levels of
// detail, collects the instances the quad tree finds visible and draws them
// once per frame, level by level, in batches of up to 14 elements; far
// instances of "LargeTree2" are drawn as its imposter.
class tbBranch : public tbIBranch, public tbProcess, public tbEventManager {
public:
    // The wood group (index 0) or the leaf group (1): its material, its
    // three levels' mesh data (not owned; the tree deletes them) and the
    // model's group flag.
    class tbBranchGroup : public tbIMeshGroup {
    public:
        tbBranchGroup(Material::tbIMaterial* material, const tbProjectModel* model);
        Material::tbIMaterial* GetMaterial() const override { return m_Material; }
        tbIMeshData* GetMeshData() const override { return GetLODMeshData(0); }
        tbIMeshData* GetLODMeshData(int level) const { return m_Levels[static_cast<std::size_t>(level)]; }
        int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }
        int SetFlag(int flag);
        int GetFlag() const { return m_Flag; }

        void AddWood(tbIMeshDataBranch* data);
        void AddLeaves(tbIMeshDataLeaf* data);
        bool IsWood() const { return !m_Wood.empty(); }
        float GetLodDistance(int level) const;
        // Sways the wood of the level, or rewrites the leaves' positions,
        // then binds the level's data.
        void PrepareLevel(int level) const;

    private:
        Material::tbIMaterial* m_Material;
        const tbProjectModel* m_Model;
        int m_Flag = 0;
        std::vector<tbIMeshData*> m_Levels;
        std::vector<tbIMeshDataBranch*> m_Wood;
        std::vector<tbIMeshDataLeaf*> m_Leaves;
    };

    // A missing Desc is the fatal "Branch constructor error". A wood or leaf
    // material that does not exist stops the construction there: the tree
    // then never draws.
    explicit tbBranch(const tbIParameters* desc);
    ~tbBranch() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    tbInstance* FindInstance(std::wstring_view name) const override;
    tbInstance* GetInstance(int index) const override;
    // An instance with one group per mesh group ("<name> Group <g>"), each of
    // max(parts, count) elements; with an imposter, the imposter's own
    // instance in its reference slot.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    // Also takes the instance off the frame's visible list.
    int DeleteInstance(tbInstance* instance) override;
    float GetDrawDistance() const override { return m_DrawDistance; }
    int SetDrawDistance(float distance) override;
    int GetMeshGroupCount() const override { return static_cast<int>(m_Groups.size()); }
    tbIMeshGroup* GetMeshGroup(int index) const override {
        return m_Groups[static_cast<std::size_t>(index)].get();
    }

    // Subscribes RenderGroup(`group`) on Events::kRender and
    // kShadowCasterPass of `eventManager`. Returns 1.
    int RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t group);
    // Draws the visible instances with group `group`. Returns 1.
    int RenderGroup(std::uintptr_t group);
    // The level (0 to 2) group `group` draws at `distance` from the camera.
    int ChooseLevel(int group, float distance) const;
    // The instance's render event (the argument is the tbInstance*): keeps
    // it for this frame's drawing unless it is beyond the draw distance.
    // Returns 1.
    int CollectVisibleInstance(std::uintptr_t instance);
    // The vegetation manager's render: draws what was collected. Returns 1.
    int RenderVisible(std::uintptr_t argument);
    int RenderShadowVisible(std::uintptr_t argument);
    // Cull 2 in the shadow pass, else 3; the leaves also fog while the draw
    // distance is below 10000. Return 1.
    int ApplyWoodStates(std::uintptr_t argument);
    int ApplyLeafStates(std::uintptr_t argument);

    const std::vector<tbInstance*>& GetVisibleInstances() const { return m_Visible.Instances(); }
    tbIBillboard* GetImposter() const { return m_Imposter; }

protected:
    // Draws one batch of the level's data. Returns 1.
    virtual int DrawBatch(const tbTreeBatch& batch) = 0;
    // The construction proper: groups, entries and imposter.
    void Build();

private:
    int RenderPass(std::uint32_t mask);
    void QueueImposter(tbInstance& instance) const;

    const tbTreeRecord* m_Tree;
    std::wstring m_WoodMaterialName;
    std::wstring m_LeafMaterialName;
    const tbProjectModel* m_Model;
    std::vector<std::unique_ptr<tbBranchGroup>> m_Groups;
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
    Mesh::tbInstanceQueue m_Visible;
    float m_DrawDistance = 0.0f;
    tbIEventEntry* m_MainEntry = nullptr;
    tbIEventEntry* m_ShadowEntry = nullptr;
    tbIBillboard* m_Imposter = nullptr;
    platform::math::Vec2 m_ImposterSize;
};

}  // namespace Tamber::ProceduralGardens
