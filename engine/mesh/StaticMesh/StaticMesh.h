#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshData/BatchWalker.h"
#include "engine/mesh/MeshData/LevelMeshGroup.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshData/MeshKind.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber {
struct tbProjectModel;
struct tbDescStaticMesh;
}  // namespace Tamber

namespace Tamber::Mesh {

// One group of a static mesh: its material, one mesh data per level
// (nearest first), the scene model and the values copied from it. Owned by
// the mesh; the material and the mesh data are not.
class tbStaticMeshGroup : public tbLevelMeshGroup<tbIStaticGroup, tbIStaticMeshData> {
public:
    tbStaticMeshGroup(Material::tbIMaterial* material, const tbProjectModel* model);

    // 1: drawn in the main pass (0 when the model's first part record
    // holds 1000).
    int GetGroupFlag() const { return m_Flag; }
    void SetMaterial(Material::tbIMaterial* material) { ReplaceMaterial(material); }

private:
    int m_Flag = 1;
};

// The portable static mesh: groups, instances, their queueing, level choice,
// batched drawing and picking. The platform class builds the groups and
// issues the draws.
class tbStaticMesh : public tbMeshKind<tbIStaticMesh, tbStaticMeshGroup> {
public:
    using tbMeshGroup = tbStaticMeshGroup;

    // The pass entries on the mesh manager's event manager, in order: main,
    // shadow, reflection, refraction.
    enum DrawEntry { kMainEntry, kShadowEntry, kReflectionEntry, kRefractionEntry, kDrawEntryCount };

    // A null Desc, or one of another kind, is the fatal "StaticMesh
    // constructor error". Counts the mesh on the statistics page.
    explicit tbStaticMesh(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, deletes the mesh data
    // of the groups whose first level belongs to the mesh's context, then the
    // groups and the instances; uncounts the mesh and its instances.
    ~tbStaticMesh() override;

    // An instance (disabled when the first group's model asks so) with one
    // group per mesh group and, per group, max(parts, count) elements: element
    // i shows part i mod parts, offset by the part's centre times the scale
    // and turned by the part's offset in degrees. Subscribes the instance's
    // render Events::kRender to the mesh's queue and its pick event
    // Events::kPick to Pick.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    int DeleteInstance(tbInstance* instance) override;
    int Pick(std::uintptr_t instance) override;
    int SetMaterial(std::wstring_view name) override;

    // Subscribes DrawGroup with `argument` (the group index) on
    // Events::kRender, kShadowCasterPass, kWaterReflectionPass and
    // kWaterRefractionPass of `eventManager`. Returns 1.
    int RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument);
    // Draws the queued instances' elements of group `group`: per instance the
    // level by camera distance, then batches of up to kBatchSlots elements
    // that never run past the copies the level's buffers hold. Returns 1.
    int DrawGroup(std::uintptr_t group);
    // Issues the current batch; returns 1.
    virtual int DrawBatch(tbIStaticMeshData* data) = 0;

    // The instance's render event: queues it (unless beyond the draw
    // distance) and arms the pass entries on the first one of the frame.
    int QueueInstance(std::uintptr_t instance);
    // The pass entries' handlers: fire the mesh's own render (or shadow)
    // chain with the camera's far plane widened to the draw distance.
    int OnPassRender(std::uintptr_t argument);
    int OnShadowPassRender(std::uintptr_t argument);
    // Cull and fog for group `group`'s draw.
    int SetGroupRenderStates(std::uintptr_t group);

    // Observers.
    const std::vector<tbInstance*>& GetDrawQueue() const { return m_Instances.Queue().Instances(); }
    tbIEventEntry* GetDrawEntry(DrawEntry entry) const { return m_DrawEntries[entry]; }

protected:
    void SetDrawEntry(DrawEntry entry, tbIEventEntry* made) { m_DrawEntries[entry] = made; }

    // The batch that DrawBatch issues.
    struct tbBatch {
        std::array<platform::math::Matrix, kBatchSlots> matrices{};
        std::array<platform::math::Vec4, kBatchSlots> values{};
        tbBatchRange range;
    };
    const tbBatch& Batch() const { return m_Batch; }

private:
    explicit tbStaticMesh(const tbDescStaticMesh& desc);
    void FlushBatch(tbIStaticMeshData* data, tbMeshStatistics* statistics);
    void ReleaseGroupsAndInstances();
    void PickInstance(tbInstance& instance);

    tbBatch m_Batch;
    std::array<tbIEventEntry*, kDrawEntryCount> m_DrawEntries{};
};

}  // namespace Tamber::Mesh
