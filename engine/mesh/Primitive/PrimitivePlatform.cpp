/*
 * Turns a primitive's description into groups that can be drawn. The constructor builds one group
 * per material, hooking the material, the mesh data, the render states and the draw to the
 * primitive's own events, and then makes the entries through which the mesh manager's passes reach
 * it. Those passes fire the primitive's events, which lead through DrawGroup to DrawBatch.
 */
#include "engine/mesh/Primitive/PrimitivePlatform.h"

#include <fmt/xchar.h>

#include <string>
#include <vector>

#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

// The base constructor runs first and rejects a null or foreign Desc, which is what allows the
// static_cast in the body.
tbPrimitivePlatform::tbPrimitivePlatform(const tbIParameters* desc) : tbPrimitive(desc) {
    // The pass entries come after all groups are built, so no pass can reach a half-built
    // primitive; a missing material skips the Fire as well.
    if (BuildGroups(*static_cast<const tbDescPrimitive*>(desc))) {
        CreatePassEntries();
        Fire(Events::kApplyQueued);
    }
}

bool tbPrimitivePlatform::BuildGroups(const tbDescPrimitive& desc) {
    tbMeshManager* manager = tbMeshManager::GetInstance();
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    const auto groups = GroupByMaterial(desc.descs, &tbPrimitiveDesc::material);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const tbDescGroup<tbPrimitiveDesc>& group = groups[g];
        SubscribeShadowShaders(*this, *materials, L"Static Shadow Vertex Shader");
        Material::tbIMaterial* material = materials->FindMaterial(group.descs.front()->material);
        if (material == nullptr) {
            return false;
        }
        // The material and the mesh data subscribe to this primitive's own events, ahead of the
        // draw that is registered at the end of the loop body.
        dynamic_cast<tbIProcess*>(material)->RegisterEvents(this);
        tbIPrimitiveMeshData* data = manager->CreatePrimitiveMeshData(
            fmt::format(L"{} {} MD", GetName(), group.first), GetPosition(), GetRotation(), group.descs,
            GetGroundEvents(), nullptr, 0, nullptr);
        dynamic_cast<tbIProcess*>(data)->RegisterEvents(this);

        // Each turn either adds one group or returns, so g is also the group's index in Groups(),
        // and the callbacks can use it to find their group.
        const auto argument = static_cast<std::uintptr_t>(g);
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            Subscribe(mask, MakeDelegate(static_cast<tbPrimitive*>(this), &tbPrimitive::ApplyGroupStates),
                      this, argument);
        }
        // Subscribed after ApplyGroupStates for the same two events, and before DrawGroup.
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            Subscribe(mask, MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
                      dynamic_cast<tbIProcess*>(states));
        }
        RegisterRenderEvents(this, static_cast<int>(g));
        Groups().push_back(std::make_unique<tbMeshGroup>(material, data));
    }
    return true;
}

void tbPrimitivePlatform::CreatePassEntries() {
    tbMeshManager* manager = tbMeshManager::GetInstance();
    // Read once, so the four entries carry the same time.
    const float now = Tamber::GetInstance()->GetTime();
    auto* self = static_cast<tbPrimitive*>(this);
    // Shared by the main, reflection and refraction entries; the shadow entry has its own method
    // because it must leave the queue filled for the other passes.
    const tbDelegate pass = MakeDelegate(self, &tbPrimitive::RenderPass);
    tbPassEntries entries;
    entries.mainPass = manager->CreateEntry(Events::kRender, pass, this, 0, 0.0f, now, kAppend, 0);
    entries.shadowPass =
        manager->CreateEntry(Events::kShadowCasterPass, MakeDelegate(self, &tbPrimitive::RenderShadowPass),
                             this, 0, 0.0f, now, kAppend, 0);
    entries.reflection =
        manager->CreateEntry(Events::kWaterReflectionPass, pass, this, 0, 0.0f, now, kAppend, 0);
    entries.refraction =
        manager->CreateEntry(Events::kWaterRefractionPass, pass, this, 0, 0.0f, now, kAppend, 0);
    SetPassEntries(entries);
}

int tbPrimitivePlatform::DrawBatch(tbIPrimitiveMeshData*) {
    // The mesh data argument is not needed: DrawInstance has already put the matrices and the
    // range in Batch().
    IssuePartBatch(RequireDevice(), Batch());
    return 1;
}

}  // namespace Tamber::Mesh
