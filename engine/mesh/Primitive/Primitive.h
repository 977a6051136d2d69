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
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshData/MeshKind.h"
#include "engine/mesh/Primitive/IPrimitive.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIPrimitiveMeshData;
struct tbDescPrimitive;
}  // namespace Tamber

namespace Tamber::Mesh {

// One primitive group: its material and its primitive mesh data (neither
// owned; the primitive deletes the mesh data when both belong to one context).
class tbPrimitiveMeshGroup : public tbIPrimitiveGroup {
public:
    tbPrimitiveMeshGroup(Material::tbIMaterial* material, tbIPrimitiveMeshData* data)
        : m_Material(material), m_Data(data) {}

    Material::tbIMaterial* GetMaterial() const override { return m_Material; }
    tbIMeshData* GetMeshData() const override;
    int SetGroupFlagA(int flag) override;
    int GetGroupFlagA() const override { return m_FlagA; }
    int SetGroupFlagB(int flag) override;
    int GetGroupFlagB() const override { return m_FlagB; }
    int SetGroupFlagC(int flag) override;
    int GetGroupFlagC() const override { return m_FlagC; }
    tbIPrimitiveMeshData* GetPrimitiveMeshData() const { return m_Data; }
    // The mesh data as the one level of the group.
    std::span<tbIPrimitiveMeshData* const, 1> GetLevels() const {
        return std::span<tbIPrimitiveMeshData* const, 1>(&m_Data, 1);
    }

private:
    Material::tbIMaterial* m_Material;
    tbIPrimitiveMeshData* m_Data;
    int m_FlagA = 0;
    int m_FlagB = 0;
    int m_FlagC = 0;
};

// The portable primitive: groups, instances, their queueing, the level
// choice, batched drawing, picking and rebuilding. The platform class builds
// the groups from the Desc, makes the pass entries and issues the draws.
class tbPrimitive : public tbMeshKind<tbIPrimitive, tbPrimitiveMeshGroup> {
public:
    using tbMeshGroup = tbPrimitiveMeshGroup;

    // A null Desc, or one of another kind, is the fatal "Primitive
    // constructor error". Counts the primitive on the statistics page.
    explicit tbPrimitive(const tbIParameters* desc);
    // ReleaseGroupsAndInstances; uncounts the primitive.
    ~tbPrimitive() override;

    // An instance answering picks of kind 0 with one group per primitive group
    // ("<name> Group <g>") of max(parts, count) elements ("<group> Element
    // <k>"), element k showing part k mod parts at the part's centre times the
    // scale, in the instance's frame. Its render Events::kRender queues
    // it, its pick Events::kPick runs Pick.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    int DeleteInstance(tbInstance* instance) override;
    int Pick(std::uintptr_t instance) override;
    int Rebuild() override;

    // Subscribes DrawGroup with the group index on the render
    // (Events::kRender) and shadow (Events::kShadowCasterPass) events of
    // `eventManager`. Returns 1.
    virtual int RegisterRenderEvents(tbIEventManager* eventManager, int group);
    // Draws group `group` (the event argument) for every queued enabled
    // instance: the level by camera distance, no shadow beyond 700 from the
    // camera, and batches of up to 14 elements laid out as the mesh data's
    // buffers hold their copies; a batch ends at 14 elements and at the end
    // of the copies, and a hidden element ends an instance of several parts.
    // Returns 1.
    virtual int DrawGroup(std::uintptr_t group);
    // Issues the current batch of `data`; returns 1.
    virtual int DrawBatch(tbIPrimitiveMeshData* data) = 0;

    // The instance's render event: queues it unless the primitive has no
    // pass entries or the instance's first element is beyond the draw
    // distance, and arms the passes for the first one. Returns 1.
    int QueueInstance(std::uintptr_t instance);
    // The main, reflection and refraction passes: fires Events::kRender on the
    // primitive's own event manager with the camera's far plane widened to
    // the draw distance, then empties the queue unless a water pass is on.
    // Returns 1.
    int RenderPass(std::uintptr_t argument);
    // The same with Events::kShadowCasterPass, never emptying the queue.
    // Returns 1.
    int RenderShadowPass(std::uintptr_t argument);
    // Cull clockwise in the shadow pass and while the root's first water
    // flag is on, else counter-clockwise; fog on below a draw distance of
    // 10000. Returns 1.
    int ApplyGroupStates(std::uintptr_t group);
    // Fires Events::kShutdown on its own event manager, deletes the groups'
    // mesh data of the primitive's own context, the groups and the instances.
    // Returns 1.
    int ReleaseGroupsAndInstances();

    // Observers.
    const std::vector<tbInstance*>& GetDrawQueue() const { return m_Instances.Queue().Instances(); }
    int GetQueued() const { return m_Instances.Queue().Armed(); }
    const platform::math::Vec3& GetPosition() const { return m_Position; }
    const platform::math::Vec3& GetRotation() const { return m_Rotation; }
    tbIEventManager* GetGroundEvents() const { return m_GroundEvents; }

protected:
    // The batch DrawBatch issues.
    using tbBatch = tbPartBatch;
    // The four entries on the mesh manager's event manager, in the order
    // main, shadow, reflection, refraction.
    struct tbPassEntries {
        tbIEventEntry* mainPass = nullptr;
        tbIEventEntry* shadowPass = nullptr;
        tbIEventEntry* reflection = nullptr;
        tbIEventEntry* refraction = nullptr;
    };
    const tbBatch& Batch() const { return m_Batch; }
    void SetPassEntries(const tbPassEntries& entries) { m_Entries = entries; }

private:
    explicit tbPrimitive(const tbDescPrimitive& desc);
    void DrawInstance(tbInstance& instance, int group, tbIPrimitiveMeshData& data, int level);
    void FlushBatch(tbIPrimitiveMeshData& data);
    void PickInstance(tbInstance& instance);
    int RenderQueued(std::uint32_t mask, bool emptyQueue);

    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Rotation;
    tbIEventManager* m_GroundEvents = nullptr;
    tbBatch m_Batch;
    tbPassEntries m_Entries;
};

}  // namespace Tamber::Mesh
