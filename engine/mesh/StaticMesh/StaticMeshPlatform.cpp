/*
 * Builds a static mesh's groups at construction and issues its batched draws on the device.
 * BuildGroups gives BuildLevelGroups two callbacks, one that creates the mesh data of a level and
 * one that subscribes a group's handlers, then makes four pass entries. DrawBatch later reads the
 * batch the base class filled and sends it as shader constants ahead of one indexed draw.
 */
#include "engine/mesh/StaticMesh/StaticMeshPlatform.h"

#include <string>

#include <fmt/xchar.h>

#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/Material.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMeshDesc.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::Mesh {

tbStaticMeshPlatform::tbStaticMeshPlatform(const tbIParameters* desc) : tbStaticMesh(desc) {
    BuildGroups(desc);
}

// The description must be a tbDescStaticMesh, because the cast to reach its groups is unchecked.
void tbStaticMeshPlatform::BuildGroups(const tbIParameters* desc) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    tbMeshManager* manager = tbMeshManager::GetInstance();
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // A missing material ends the groups; the pass entries are made all the
    // same.
    BuildLevelGroups(
        *this, *materials, Groups(), static_cast<const tbDescStaticMesh*>(desc)->groups,
        L"Static Shadow Vertex Shader", GetName(),
        [&](std::wstring name, const std::vector<const tbMeshPartDesc*>& parts, const tbMeshGroupDesc& group,
            float distance) {
            return manager->CreateStaticMeshData(std::move(name), parts, group.model, distance, 0, nullptr);
        },
        [&](std::uintptr_t argument) {
            // Subscribed in this order: the mesh sets the group's states, the state manager
            // applies them, then RegisterRenderEvents adds its handlers. The group argument goes
            // to the first and last; ApplyStates is registered without it.
            Subscribe(Events::kRender | Events::kShadowCasterPass,
                      MakeDelegate(this, &tbStaticMesh::SetGroupRenderStates), this, argument);
            Subscribe(Events::kRender | Events::kShadowCasterPass,
                      MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
                      dynamic_cast<tbIProcess*>(states));
            RegisterRenderEvents(this, argument);
        });

    const float now = Tamber::GetInstance()->GetTime();
    auto entry = [&](std::uint32_t mask, int (tbStaticMesh::*handler)(std::uintptr_t)) {
        // The cast to the base makes the object type match the tbStaticMesh member pointers passed
        // in as handlers.
        return manager->CreateEntry(mask, MakeDelegate(static_cast<tbStaticMesh*>(this), handler), this, 0,
                                    0.0f, now, kAppend, 0);
    };
    // The main, reflection and refraction entries share OnPassRender and differ only in their
    // event mask; the shadow entry has its own handler.
    SetDrawEntry(kMainEntry, entry(Events::kRender, &tbStaticMesh::OnPassRender));
    SetDrawEntry(kShadowEntry, entry(Events::kShadowCasterPass, &tbStaticMesh::OnShadowPassRender));
    SetDrawEntry(kReflectionEntry, entry(Events::kWaterReflectionPass, &tbStaticMesh::OnPassRender));
    SetDrawEntry(kRefractionEntry, entry(Events::kWaterRefractionPass, &tbStaticMesh::OnPassRender));
    Fire(Events::kApplyQueued);
}

int tbStaticMeshPlatform::DrawBatch(tbIStaticMeshData*) {
    platform::gfx::Device& device = RequireDevice();
    const tbBatch& batch = Batch();
    const platform::math::Vec4& first = batch.values[0];
    // Only slot 0 is read, so one setting holds for the whole batch. First values x = 0.5, y = 2,
    // w = 0.25 upload (4, 0.5, 2, 0.25); with w = 1 the same x and y are dropped and (4, 0, 0, 1)
    // goes up.
    const float control[4] = {4.0f, first.w != 1.0f ? first.x : 0.0f, first.w != 1.0f ? first.y : 0.0f,
                              first.w != 1.0f ? first.w : 1.0f};
    device.SetVertexShaderConstants(platform::gfx::registers::kBatchControl.first, control, 1);
    const tbBatchRange& range = batch.range;
    // Each slot takes four registers, so a full batch of 14 slots fills 56 of them, c40 to c95.
    device.SetVertexShaderConstants(kFirstInstanceRegister, &batch.matrices[0].m[0][0], 4 * range.slots);
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, range.minVertex,
                                range.vertices, range.startIndex, range.triangles);
    return 1;
}

}  // namespace Tamber::Mesh
