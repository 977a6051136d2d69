#include "engine/mesh/Primitive/PrimitivePlatform.h"

#include <fmt/xchar.h>

#include <string>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/IShader.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace {

// The descriptions that share one material, in list order; `first` is the
// list index of the first of them.
struct DescGroup {
    std::size_t first = 0;
    std::vector<const tbPrimitiveDesc*> descs;
};

std::vector<DescGroup> GroupByMaterial(const std::vector<tbPrimitiveDesc>& descs) {
    std::vector<DescGroup> groups;
    std::vector<bool> taken(descs.size(), false);
    for (std::size_t i = 0; i < descs.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        DescGroup& group = groups.emplace_back();
        group.first = i;
        for (std::size_t j = i; j < descs.size(); ++j) {
            if (!taken[j] && descs[j].material == descs[i].material) {
                taken[j] = true;
                group.descs.push_back(&descs[j]);
            }
        }
    }
    return groups;
}

void SubscribeShadowShader(tbEventManager& events, Material::tbIShader* shader) {
    if (shader == nullptr) {
        return;
    }
    events.AddEvent(Events::kShadowCasterPass, MakeDelegate(shader, &Material::tbIShader::Apply),
                    dynamic_cast<tbIProcess*>(shader), 0, kForever, 0.0f, kAppend, 1);
}

}  // namespace

tbPrimitivePlatform::tbPrimitivePlatform(const tbIParameters* desc) : tbPrimitive(desc) {
    if (BuildGroups(*static_cast<const tbDescPrimitive*>(desc))) {
        CreatePassEntries();
        Fire(Events::kApplyQueued);
    }
}

bool tbPrimitivePlatform::BuildGroups(const tbDescPrimitive& desc) {
    tbMeshManager* manager = tbMeshManager::GetInstance();
    Material::tbMaterialManager* materials = Material::tbMaterialManager::GetInstance();
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    const std::vector<DescGroup> groups = GroupByMaterial(desc.descs);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const DescGroup& group = groups[g];
        SubscribeShadowShader(*this, materials->FindShader(L"Static Shadow Vertex Shader"));
        SubscribeShadowShader(*this, materials->FindShader(L"Shadow Pixel Shader"));
        Material::tbIMaterial* material = materials->FindMaterial(group.descs.front()->material);
        if (material == nullptr) {
            return false;
        }
        dynamic_cast<tbIProcess*>(material)->RegisterEvents(this);
        tbIPrimitiveMeshData* data = manager->CreatePrimitiveMeshData(
            fmt::format(L"{} {} MD", GetName(), group.first), GetPosition(), GetRotation(), group.descs,
            GetGroundEvents(), nullptr, 0, nullptr);
        dynamic_cast<tbIProcess*>(data)->RegisterEvents(this);

        const auto argument = static_cast<std::uintptr_t>(g);
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            AddEvent(mask, MakeDelegate(static_cast<tbPrimitive*>(this), &tbPrimitive::ApplyGroupStates),
                     this, argument, kForever, 0.0f, kAppend, 1);
        }
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            AddEvent(mask, MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates), states, 0,
                     kForever, 0.0f, kAppend, 1);
        }
        RegisterRenderEvents(this, static_cast<int>(g));
        Groups().push_back(std::make_unique<tbMeshGroup>(material, data));
    }
    return true;
}

void tbPrimitivePlatform::CreatePassEntries() {
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    auto* self = static_cast<tbPrimitive*>(this);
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
    platform::gfx::Device& device = RequireDevice();
    const tbBatch& batch = Batch();
    device.SetVertexShaderConstants(kFirstInstanceRegister, &batch.instanceMatrices[0].m[0][0],
                                    4 * batch.batchCount);
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, batch.batchMinIndex,
                                batch.batchVertices, batch.batchStartIndex, batch.batchTriangles);
    return 1;
}

}  // namespace Tamber::Mesh
