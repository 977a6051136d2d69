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
#include "engine/mesh/Bones/IBones.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/BonesMeshData/SkinnedVertex.h"
#include "engine/mesh/MeshData/LevelMeshGroup.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshData/MeshKind.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Types.h"

namespace Tamber {
struct tbDescBones;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::Mesh {

class tbBonesElement;

// The vertex register where the palette bases of the batch's instance slots
// start: slot s (1 to 14) reads its element's first palette entry from the x
// of register kFirstPaletteBaseRegister + s - 1 ("Bones Vertex Shader").
inline constexpr int kFirstPaletteBaseRegister = platform::gfx::registers::kPaletteBases.first;
static_assert(kFirstPaletteBaseRegister == kFirstBoneRegister + 4 * kBonePaletteSize &&
              platform::gfx::registers::kPaletteBases.count == kBatchSlots);

// One group of a skinned mesh: its material, one mesh data per level
// (nearest first), the scene model and the three values copied from it.
// Owned by the mesh; the material and the mesh data are not.
class tbBonesMeshGroup : public tbLevelMeshGroup<tbIBonesGroup, tbIBonesMeshData> {
public:
    using tbLevelMeshGroup::tbLevelMeshGroup;
};

// The portable skinned mesh: groups, instances with a rig per element, their
// update and draw queues, level choice, the rigs' update and batched drawing
// with a bone palette. The platform class builds the groups and issues the
// draws.
class tbBones : public tbMeshKind<tbIBones, tbBonesMeshGroup> {
public:
    using tbMeshGroup = tbBonesMeshGroup;

    // The pass entries on the mesh manager's event manager.
    enum PassEntry {
        kUpdateEntry,
        kMainEntry,
        kShadowEntry,
        kReflectionEntry,
        kRefractionEntry,
        kPassEntryCount
    };

    // The batch DrawBatch issues. Elements sit at their instance slot (the
    // slot their vertices carry), from `firstSlot` on.
    struct tbBatch {
        std::array<platform::math::Matrix, kBatchSlots> matrices{};
        std::array<platform::math::Vec4, kBatchSlots> parameters{};
        std::array<platform::math::Vec4, kBatchSlots> paletteBases{};
        std::array<platform::math::Matrix, kBonePaletteSize> palette{};
        int firstSlot = 0;
        int count = 0;
        int boneMatrixCount = 0;
        int vertices = 0;
        int triangles = 0;
        int startIndex = 0;
        int minIndex = 0;
        // Elements of the level's copies that come before the batch.
        int position = 0;
    };

    // A null Desc, or one of another kind, is the fatal "Bones constructor
    // error". Counts the mesh on the statistics page.
    explicit tbBones(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, deletes the mesh data
    // of the groups whose first level belongs to the mesh's context, the
    // groups and the instances (uncounting them). The pass entries stay with
    // the mesh manager, which never calls them for a mesh that has gone.
    ~tbBones() override;

    // Null outside the instance list.
    tbInstance* GetInstance(int index) const override;
    // An instance (disabled when the first group's model asks so) with one
    // group per mesh group ("<name> Group <n>") and, per group, max(parts,
    // `minimum`) elements ("<group> Element <k>"): element k shows part k mod
    // parts with its box, turned by the part's offset in degrees, with a rig
    // of the part's bone count. Subscribes the instance's events
    // Events::kUpdate (update queue), Events::kRender (draw queue) and
    // Events::kPick (Pick).
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int minimum) override;
    // An instance the mesh does not hold is the fatal "Unable to find
    // instance to delete". Returns 1.
    int DeleteInstance(tbInstance* instance) override;
    // Null outside the group list.
    tbIMeshGroup* GetMeshGroup(int index) const override;
    // The root's pick ray against the tbInstance at `instance`, when it is
    // enabled and its pick kind passes the filter: every enabled element not
    // at a hidden or unpickable height (its own position's) is tested as
    // its part of the group's second-coarsest level, the part's vertices in
    // the pose they were read in placed by the element's world matrix,
    // front faces only; the nearest hit is offered to the root. Rays and
    // triangle tests count on the skinned statistics. Returns 1.
    int Pick(std::uintptr_t instance) override;
    int SetMaterial(std::wstring_view name) override;

    // Subscribes UpdateGroup on Events::kUpdate and DrawGroup on
    // Events::kRender, Events::kShadowCasterPass, Events::kWaterReflectionPass
    // and Events::kWaterRefractionPass of `eventManager`, each with the group
    // index. Returns 1.
    virtual int RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t group);
    // Updates the rigs of the queued instances' elements of group `group`,
    // each with the part record it draws; stops at a level that is not
    // drawable. Returns 1.
    int UpdateGroup(std::uintptr_t group);
    // Draws the queued instances' elements of group `group` in batches that
    // never cross a multiple of 14 instance slots nor the copies the level's
    // buffers hold, and whose bone palettes never pass 25 matrices: an
    // element that would overflow the palette starts a new batch. Each
    // element's palette entries are the rig bones that part 0's bone map
    // names, in map order. Returns 1.
    virtual int DrawGroup(std::uintptr_t group);
    // Issues the current batch; returns 1.
    virtual int DrawBatch(tbIBonesMeshData* data) = 0;

    // The instance handlers: queue it for the update, or for drawing (unless
    // beyond the draw distance), arming the pass entries on the first one of
    // the frame.
    int QueueUpdate(std::uintptr_t instance);
    int QueueInstance(std::uintptr_t instance);
    // The pass entries' handlers.
    int UpdatePass(std::uintptr_t argument);
    int RenderPass(std::uintptr_t argument);
    int ShadowPass(std::uintptr_t argument);
    // Cull and fog for a group's draw.
    int ApplyGroupState(std::uintptr_t group);

    // Observers.
    const std::vector<tbInstance*>& GetUpdateQueue() const { return m_UpdateQueue.Instances(); }
    const std::vector<tbInstance*>& GetDrawQueue() const { return m_Instances.Queue().Instances(); }
    tbIEventEntry* GetPassEntry(PassEntry entry) const { return m_PassEntries[entry]; }

protected:
    void SetPassEntry(PassEntry entry, tbIEventEntry* made) { m_PassEntries[entry] = made; }
    const tbBatch& Batch() const { return m_Batch; }

private:
    explicit tbBones(const tbDescBones& desc);
    void PickInstance(tbInstance& instance);
    // The level of the group for the instance, by the camera distance to
    // the centre of its box.
    int ChooseLevel(const tbMeshGroup& group, const tbInstance& instance) const;
    // Adds the element's matrix, parameters and palette entries to the batch.
    void AddElement(tbBonesElement& element, const tbIBonesMeshData& data);
    // The palette entries an element brings.
    int PaletteEntries(tbBonesElement& element, const tbIBonesMeshData& data) const;
    void FlushBatch(tbIBonesMeshData* data, int capacity, tbMeshStatistics* statistics);
    void ReleaseGroupsAndInstances();

    tbInstanceQueue m_UpdateQueue;
    tbBatch m_Batch;
    std::array<tbIEventEntry*, kPassEntryCount> m_PassEntries{};
};

}  // namespace Tamber::Mesh
