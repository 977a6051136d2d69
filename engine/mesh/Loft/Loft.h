#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshData/MeshKind.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbILoftMeshData;
struct tbDescLoft;
}  // namespace Tamber

namespace Tamber::Mesh {

// One loft group: its material and its loft mesh data (neither owned; the
// loft deletes the mesh data when both belong to one context).
class tbLoftMeshGroup : public tbILoftGroup {
public:
    tbLoftMeshGroup(Material::tbIMaterial* material, tbILoftMeshData* data)
        : m_Material(material), m_Data(data) {}

    Material::tbIMaterial* GetMaterial() const override { return m_Material; }
    tbIMeshData* GetMeshData() const override;
    int SetUserValue(int value) override;
    int GetUserValue() const override { return m_UserValue; }
    int SetShaderConstant(float red, float green, float blue, float alpha) override;
    tbILoftMeshData* GetLoftMeshData() const { return m_Data; }
    // The mesh data as the one level of the group.
    std::span<tbILoftMeshData* const, 1> GetLevels() const {
        return std::span<tbILoftMeshData* const, 1>(&m_Data, 1);
    }
    const platform::math::Vec4& GetShaderConstant() const { return m_Constant; }

private:
    Material::tbIMaterial* m_Material;
    tbILoftMeshData* m_Data;
    int m_UserValue = 0;
    platform::math::Vec4 m_Constant{-1.0f, -1.0f, -1.0f, -1.0f};
};

// The portable loft: groups, instances, their queueing, the per-instance
// level choice, batched drawing and picking. The platform class builds the
// groups from the Desc and issues the draws.
class tbLoft : public tbMeshKind<tbILoft, tbLoftMeshGroup> {
public:
    using tbMeshGroup = tbLoftMeshGroup;

    // A null Desc, or one of another kind, is the fatal "Loft constructor
    // error". Counts the loft on the statistics page.
    explicit tbLoft(const tbIParameters* desc);
    // ReleaseGroupsAndInstances; uncounts the loft.
    ~tbLoft() override;

    // An instance answering picks of kind 0 with one group per loft group
    // ("<name> Group <g>") of max(parts, count) elements ("<group> Element
    // <k>"), element k showing part k mod parts at the part's centre times the
    // scale, in the instance's frame. Its render Events::kRender queues
    // it, its pick Events::kPick runs Pick.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    int DeleteInstance(tbInstance* instance) override;
    int Pick(std::uintptr_t instance) override;
    int Rebuild(int step) override;
    int SetVisibleSteps(int steps) override;

    // Subscribes ChooseLOD with the group index on the render
    // (Events::kRender) and shadow (Events::kShadowCasterPass) events of
    // `eventManager`. Returns 1.
    virtual int RegisterLODEvents(tbIEventManager* eventManager, int group);
    // Draws group `group` (the event argument) for every queued instance:
    // the level by camera distance (limited by the mesh data's LOD limit),
    // no shadow beyond 700 from the camera, and batches of up to 14 elements
    // laid out as the mesh data's buffers hold their copies; a part cut short
    // by the visible steps ends its batch. Returns 1.
    virtual int ChooseLOD(std::uintptr_t group);
    // Issues the current batch of `data`; returns 1.
    virtual int DrawBatch(tbILoftMeshData* data) = 0;

    // The instance's render event: queues it unless the loft has no groups or
    // the instance's first element is beyond the draw distance, and arms the
    // flush on the mesh manager's pass for the first one. Returns 1.
    int QueueInstance(std::uintptr_t instance);
    // The flush: fires Events::kRender on the loft's own event manager with
    // the camera's far plane widened to the draw distance, then empties the
    // queue unless a water pass is on. Returns 1.
    int RenderQueued(std::uintptr_t argument);
    // Cull (clockwise in the shadow pass, else counter-clockwise) and fog (on
    // below a draw distance of 10000). Returns 1.
    int ApplyGroupStates(std::uintptr_t group);
    // Fires Events::kShutdown on its own event manager, deletes the groups'
    // mesh data of the loft's own context, the groups and the instances.
    // Returns 1.
    int ReleaseGroupsAndInstances();

    // Observers.
    const std::vector<tbInstance*>& GetRenderQueue() const { return m_Instances.Queue().Instances(); }
    int GetScheduled() const { return m_Instances.Queue().Armed(); }

protected:
    // The batch DrawBatch issues.
    using tbBatch = tbPartBatch;
    const tbBatch& Batch() const { return m_Batch; }

private:
    explicit tbLoft(const tbDescLoft& desc);
    void DrawInstance(tbInstance& instance, int group, tbILoftMeshData& data, int level);
    void FlushBatch(tbILoftMeshData& data);
    void PickInstance(tbInstance& instance);

    tbIEventEntry* m_PassEntry = nullptr;
    tbBatch m_Batch;
};

}  // namespace Tamber::Mesh
