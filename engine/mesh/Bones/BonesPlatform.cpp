/*
 * Connects a skinned mesh to the graphics device. Construction builds the groups, subscribes their
 * state handlers and then registers five pass entries with the mesh manager, which lead to the
 * update, render and shadow handlers of tbBones. DrawBatch later takes the batch gathered in the
 * base class, uploads its constants and issues one draw for it. The batch must therefore be filled
 * before DrawBatch is called.
 */
#include "engine/mesh/Bones/BonesPlatform.h"

#include <string>

#include <fmt/xchar.h>

#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Bones/BonesDesc.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::Mesh {

// The base must be complete first, because BuildGroups uses its group list, its name and its event
// lists.
tbBonesPlatform::tbBonesPlatform(const tbIParameters* desc) : tbBones(desc) {
    BuildGroups(desc);
}

void tbBonesPlatform::BuildGroups(const tbIParameters* desc) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    tbMeshManager* manager = tbMeshManager::GetInstance();
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // The cast is unchecked here, so desc must really be a tbDescBones. The first callback makes
    // the mesh data for one level, and the second subscribes the handlers of a group, with
    // `argument` passed on to them.
    const bool built = BuildLevelGroups(
        *this, *materials, Groups(), static_cast<const tbDescBones*>(desc)->groups,
        L"Bones Shadow Vertex Shader", GetName(),
        [&](std::wstring name, const std::vector<const tbMeshPartDesc*>& parts, const tbMeshGroupDesc& group,
            float distance) {
            return manager->CreateBonesMeshData(std::move(name), parts, group.model, distance, 0, nullptr);
        },
        [&](std::uintptr_t argument) {
            // The group state handler is subscribed before the render-state handler on both
            // events. Keep the two loops in this order.
            for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
                Subscribe(mask, MakeDelegate(this, &tbBones::ApplyGroupState), this, argument);
            }
            for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
                // The subscriber is the render-state manager and not this mesh, so its process
                // interface has to be reached by a cast across from the manager interface.
                Subscribe(mask, MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
                          dynamic_cast<tbIProcess*>(states));
            }
            RegisterRenderEvents(this, argument);
        });
    if (!built) {
        // Without its material the mesh stops here and gets no pass
        // entries: it never updates nor draws.
        return;
    }

    // Read once so that all five entries carry the same time.
    const float now = Tamber::GetInstance()->GetTime();
    // The handlers are members of tbBones, so `this` is converted to that class to match the
    // pointer type in the delegate.
    auto entry = [&](std::uint32_t mask, int (tbBones::*handler)(std::uintptr_t)) {
        return manager->CreateEntry(mask, MakeDelegate(static_cast<tbBones*>(this), handler), this, 0, 0.0f,
                                    now, kAppend, 0);
    };
    SetPassEntry(kUpdateEntry, entry(Events::kUpdate, &tbBones::UpdatePass));
    SetPassEntry(kMainEntry, entry(Events::kRender, &tbBones::RenderPass));
    SetPassEntry(kShadowEntry, entry(Events::kShadowCasterPass, &tbBones::ShadowPass));
    // Reflection and refraction reuse the main render handler; only the event that triggers them
    // differs.
    SetPassEntry(kReflectionEntry, entry(Events::kWaterReflectionPass, &tbBones::RenderPass));
    SetPassEntry(kRefractionEntry, entry(Events::kWaterRefractionPass, &tbBones::RenderPass));
    // Comes last, once the subscriptions and entries above have been made. The early return skips
    // it too.
    Fire(Events::kApplyQueued);
}

int tbBonesPlatform::DrawBatch(tbIBonesMeshData*) {
    platform::gfx::Device& device = RequireDevice();
    const tbBatch& batch = Batch();
    const platform::math::Vec4& first = batch.parameters[batch.firstSlot];
    // A w of exactly 1 selects the defaults. For example, parameters with x 0.2, y 0.5 and w 0.7
    // give (4, 0.2, 0.5, 0.7), while w 1 gives (4, 0, 0, 1) whatever x and y are. The z value is
    // not sent.
    const bool fromFirst = first.w != 1.0f;
    const float control[4] = {4.0f, fromFirst ? first.x : 0.0f, fromFirst ? first.y : 0.0f,
                              fromFirst ? first.w : 1.0f};
    device.SetVertexShaderConstants(platform::gfx::registers::kBatchControl.first, control, 1);
    // Each matrix fills four registers, and a slot has the same position in the array and in the
    // registers. With first slot 3 and count 2, the upload starts 12 registers after the first
    // instance register and writes 8.
    device.SetVertexShaderConstants(kFirstInstanceRegister + 4 * batch.firstSlot,
                                    &batch.matrices[batch.firstSlot].m[0][0], 4 * batch.count);
    device.SetVertexShaderConstants(kFirstPaletteBaseRegister + batch.firstSlot,
                                    &batch.paletteBases[batch.firstSlot].x, batch.count);
    // The palette goes up whole from its first matrix, not from the batch's first slot. With no
    // matrices the block is skipped, so palette[0] is not read from an empty palette.
    if (batch.boneMatrixCount > 0) {
        device.SetVertexShaderConstants(kFirstBoneRegister, &batch.palette[0].m[0][0],
                                        4 * batch.boneMatrixCount);
    }
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, batch.minIndex, batch.vertices,
                                batch.startIndex, batch.triangles);
    return 1;
}

}  // namespace Tamber::Mesh
