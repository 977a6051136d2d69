#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/BillboardMeshData/BillboardVertex.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshData/MeshKind.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIBillboardMeshData;
struct tbDescBillboard;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::Mesh {

// The one group of a billboard: material, billboard data and scene model,
// all not owned, and the model's first group value (0 without a model).
class tbBillboardMeshGroup : public tbIBillboardGroup {
public:
    tbBillboardMeshGroup(Material::tbIMaterial* material, tbIBillboardMeshData* data,
                         const tbProjectModel* model);

    Material::tbIMaterial* GetMaterial() const override { return m_Material; }
    tbIMeshData* GetMeshData() const override;
    int SetGroupValueA(int value) override;
    int GetGroupValueA() const override { return m_ValueA; }
    tbIBillboardMeshData* GetBillboardMeshData() const { return m_Data; }
    // The billboard data as the one level of the group.
    std::span<tbIBillboardMeshData* const, 1> GetLevels() const {
        return std::span<tbIBillboardMeshData* const, 1>(&m_Data, 1);
    }
    const tbProjectModel* GetModel() const { return m_Model; }

private:
    Material::tbIMaterial* m_Material;
    tbIBillboardMeshData* m_Data;
    const tbProjectModel* m_Model;
    int m_ValueA = 0;
};

// The portable billboard: its group, instances, their queueing and the
// batched drawing of their quads. The platform class builds the group and
// issues the draws.
class tbBillboard : public tbMeshKind<tbIBillboard, tbBillboardMeshGroup> {
public:
    using tbMeshGroup = tbBillboardMeshGroup;

    // A null Desc, or one of another kind, is the fatal "Billboard
    // constructor error". Counts the billboard on the statistics page.
    explicit tbBillboard(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, deletes the billboard
    // data that belongs to the billboard's context, then the group and the
    // instances; uncounts the billboard and its instances.
    ~tbBillboard() override;

    // An instance (disabled when the first group's model has setting B 1)
    // with, per group n, the group "<name> Group <n>" of max(parts,
    // `minimumElements`) elements "<group> Element <e>", each at the scaled
    // part centre with the part's box. Subscribes its render event
    // Events::kRender to QueueInstance. A billboard without a group makes an
    // instance without groups.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int minimumElements) override;
    // An instance that is not the billboard's is the fatal "Unable to find
    // instance to delete".
    int DeleteInstance(tbInstance* instance) override;
    // A billboard without a group (its material was missing) queues nothing.
    int QueueInstance(std::uintptr_t instance) override;

    // Subscribes DrawGroup for Events::kRender on `eventManager` with
    // `argument` (the group index). Returns 1.
    int RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument);
    // Draws the queued, enabled instances' elements of group `group` (the
    // disabled ones and those at y = -100000 are left out) in batches of up
    // to ten quads that never run past the copies the data's buffers hold:
    // a batch ends at ten quads or at the last copy, and the next starts at
    // the first copy again. Returns 1.
    int DrawGroup(std::uintptr_t group);
    // Issues the current batch for `instance` (null for the last batch of a
    // frame); returns 1.
    virtual int DrawBatch(tbIBillboardMeshData* data, tbInstance* instance) = 0;
    // The pass entry's handler: fires the billboard's own render event with
    // the camera's far plane pushed out to the draw distance, then empties
    // the queue. Returns 1.
    int DrawQueued(std::uintptr_t argument);
    // Cull mode 3 and fog on below a draw distance of 10000. Returns 1.
    int SetRenderStates(std::uintptr_t argument);

    // Observers.
    const std::vector<tbInstance*>& GetDrawQueue() const { return m_Instances.Queue().Instances(); }
    tbIEventEntry* GetDrawEntry() const { return m_DrawEntry; }

protected:
    // The constants of the current batch, one entry per quad.
    struct tbBatch {
        // x, y, z and the quad's wind slot.
        std::array<platform::math::Vec4, kBillboardBatchSlots> positions{};
        // Scale x, scale y, heading, 1.
        std::array<platform::math::Vec4, kBillboardBatchSlots> shapes{};
        // The element's values A, B, D, C.
        std::array<platform::math::Vec4, kBillboardBatchSlots> parameters{};
        int count = 0;
        int elements = 0;
        int vertices = 0;
        int triangles = 0;
        int startIndex = 0;
        int minIndex = 0;
        // Copies of the data's buffers that come before the batch.
        int position = 0;
    };
    const tbBatch& Batch() const { return m_Batch; }
    const std::wstring& GetMaterialName() const { return m_MaterialName; }
    void SetDrawEntry(tbIEventEntry* entry) { m_DrawEntry = entry; }

private:
    explicit tbBillboard(const tbDescBillboard& desc);
    void FlushBatch(tbIBillboardMeshData* data, tbInstance* instance, int capacity,
                    tbMeshStatistics* statistics);
    void ReleaseGroupsAndInstances();

    std::wstring m_MaterialName;
    tbBatch m_Batch;
    tbIEventEntry* m_DrawEntry = nullptr;
};

}  // namespace Tamber::Mesh
