/*
 * Ties the billboard to its material, its mesh data, the render states and the graphics device.
 * Construction builds the one group and subscribes the handlers to the billboard's own render
 * event; when DrawQueued fires that event, DrawGroup comes back to DrawBatch here for each batch.
 * If the material or the data is not obtained, building stops before the group and the pass entry
 * exist, and QueueInstance then queues nothing.
 */
#include "engine/mesh/Billboard/BillboardPlatform.h"

#include <string>

#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/BillboardDesc.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataPlatform.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

tbBillboardPlatform::tbBillboardPlatform(const tbIParameters* desc) : tbBillboard(desc) {
    // The portable construction has refused a Desc of another kind.
    BuildGroup(static_cast<const tbDescBillboard&>(*desc));
}

void tbBillboardPlatform::BuildGroup(const tbDescBillboard& desc) {
    Material::tbIMaterial* material =
        Material::tbIMaterialManager::GetInstance()->FindMaterial(GetMaterialName());
    auto* materialProcess = dynamic_cast<tbIProcess*>(material);
    // A dynamic_cast of null gives null, so this one test covers both a missing material and one
    // that is not a process.
    if (materialProcess == nullptr) {
        return;
    }
    materialProcess->RegisterEvents(this);
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const tbProjectModel* model = desc.model;
    tbIBillboardMeshData* data = manager->CreateBillboardMeshData(GetName() + L" MD", 0, model, 0, nullptr);
    auto* dataProcess = dynamic_cast<tbIProcess*>(data);
    if (dataProcess == nullptr) {
        return;
    }
    dataProcess->RegisterEvents(this);
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // The subscriptions follow the order of the work: set cull and fog, apply the states, then
    // draw.
    Subscribe(Events::kRender, MakeDelegate(static_cast<tbBillboard*>(this), &tbBillboard::SetRenderStates),
              this);
    // This handler belongs to the state manager, so that manager is passed as its process instead
    // of the billboard.
    Subscribe(Events::kRender, MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
              dynamic_cast<tbIProcess*>(states));
    RegisterRenderEvents(this, 0);
    // The group lands at index 0, the index given to RegisterRenderEvents above. It holds the
    // material and the data without owning them.
    Groups().push_back(std::make_unique<tbMeshGroup>(material, data, model));
    SetDrawEntry(manager->CreateEntry(Events::kRender,
                                      MakeDelegate(static_cast<tbBillboard*>(this), &tbBillboard::DrawQueued),
                                      this, 0, 0.0f, Tamber::GetInstance()->GetTime(), kAppend, 0));
    Fire(Events::kApplyQueued);
}

int tbBillboardPlatform::DrawBatch(tbIBillboardMeshData* data, tbInstance* instance) {
    gfx::Device& device = RequireDevice();
    const tbBatch& batch = Batch();
    // Each quad takes one four-float register in each pool. The pools start at c36, c46 and c56,
    // so ten quads fill one exactly and an eleventh would overwrite the next.
    device.SetVertexShaderConstants(kWorldOffsetRegister, &batch.positions[0].x, batch.count);
    device.SetVertexShaderConstants(kScalePoolRegister, &batch.shapes[0].x, batch.count);
    device.SetVertexShaderConstants(kUVPoolRegister, &batch.parameters[0].x, batch.count);
    auto* platformData = dynamic_cast<tbBillboardMeshDataPlatform*>(data);
    // Data of another class fails the cast and takes the plain path, a single draw for the whole
    // batch.
    if (platformData == nullptr || !platformData->IsScatter()) {
        device.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, batch.minIndex, batch.vertices,
                                    batch.startIndex, batch.triangles);
        return 1;
    }
    // The last batch of a frame comes with a null instance, so the pointer is tested before it is
    // dereferenced.
    const tbBillboardCellColours* colours =
        instance != nullptr ? tbBillboardMeshDataPlatform::GetCellColours(*instance) : nullptr;
    if (colours == nullptr) {
        return 1;
    }
    for (std::size_t cell = 0; cell < colours->size(); ++cell) {
        const tbBillboardCellColour& record = (*colours)[cell];
        if (record.buffer == nullptr) {
            continue;
        }
        // Every cell draws the same index range, so what changes between draws is the cell's
        // stream and the instance's colours on stream 1. Both must be set before the draw.
        platformData->SetCellStream(static_cast<int>(cell));
        device.SetStreamSource(1, record.buffer.get(), 0, sizeof(tbBillboardCellVertex));
        device.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, batch.minIndex, batch.vertices,
                                    batch.startIndex, batch.triangles);
    }
    return 1;
}

}  // namespace Tamber::Mesh
