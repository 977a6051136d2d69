/*
 * Builds the loft's groups from its Desc and issues its draws on the device. Construction finds
 * the path spline, gathers the descriptions by material and, for each material, creates the mesh
 * data and subscribes the handlers that prepare and draw it. Later each firing of the loft's
 * render or shadow event runs those handlers, ending in DrawBatch, which sends the batch the base
 * class has filled.
 */
#include "engine/mesh/Loft/LoftPlatform.h"

#include <fmt/xchar.h>

#include <string>
#include <vector>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Process/IProcess.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/LoftMeshData/LoftDescCheck.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::Mesh {

tbLoftPlatform::tbLoftPlatform(const tbIParameters* desc) : tbLoft(desc) {
    // The base constructor has already required a tbDescLoft, which is what makes this static_cast
    // valid.
    BuildGroups(*static_cast<const tbDescLoft*>(desc));
}

void tbLoftPlatform::BuildGroups(const tbDescLoft& desc) {
    tbMeshManager* manager = tbMeshManager::GetInstance();
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    tbISpline* path = tbISplineManager::GetInstance()->FindSpline(desc.pathSplineName);
    // An unknown spline leaves the loft without groups, a state that queueing and picking test
    // for; it also has to be caught before *path is used below.
    if (path == nullptr) {
        return;
    }
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // Descriptions sharing a material name become one group: materials A, B, A give two groups,
    // one holding the first and third descriptions. That is why the front description's name can
    // stand for its whole group.
    const auto groups = GroupByMaterial(desc.descs, &tbLoftDesc::materialName);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const tbDescGroup<tbLoftDesc>& group = groups[g];
        const std::wstring& materialName = group.descs.front()->materialName;
        SubscribeShadowShaders(*this, *materials, L"Static Shadow Vertex Shader");
        Material::tbIMaterial* material = materials->FindMaterial(materialName);
        if (material == nullptr) {
            ShowFatalError(fmt::format(L"Loft material not found: {}\n", materialName));
        }
        dynamic_cast<tbIProcess*>(material)->RegisterEvents(this);

        // The descriptions are checked against the path before any mesh data is made from them, so
        // a mismatch is reported with the loft's name.
        const std::wstring problem = FindLoftDescProblem(group.descs, *path, 1);
        if (!problem.empty()) {
            ShowFatalError(fmt::format(L"Loft \"{}\": {}", GetName(), problem));
        }
        tbILoftMeshData* data = manager->CreateLoftMeshData(fmt::format(L"{} {} MD", GetName(), group.first),
                                                            path, group.descs, nullptr, 0, nullptr);
        dynamic_cast<tbIProcess*>(data)->RegisterEvents(this);

        const auto argument = static_cast<std::uintptr_t>(g);
        // Cull and fog are subscribed ahead of ApplyStates so that, in subscription order, they
        // are set before the state manager applies them.
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            Subscribe(mask, MakeDelegate(static_cast<tbLoft*>(this), &tbLoft::ApplyGroupStates), this,
                      argument);
        }
        for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
            Subscribe(mask, MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
                      dynamic_cast<tbIProcess*>(states));
        }
        // The draw is subscribed after the group's material, mesh data and state handlers, since
        // it needs what they set. The index g passed here must equal the group's position in
        // Groups(), which holds because every pass of the loop appends exactly one group.
        RegisterLODEvents(this, static_cast<int>(g));
        Groups().push_back(std::make_unique<tbMeshGroup>(material, data));
    }
    Fire(Events::kApplyQueued);
}

int tbLoftPlatform::DrawBatch(tbILoftMeshData*) {
    platform::gfx::Device& device = RequireDevice();
    const platform::math::Vec4& constant = Groups().front()->GetShaderConstant();
    // Only x decides: (-1, 0.5, 0.5, 1) is not uploaded and the register keeps its earlier
    // contents, while (0, -1, -1, -1) is uploaded whole. The first group's constant is used for
    // every group's batches.
    if (constant.x != -1.0f) {
        const float values[4] = {constant.x, constant.y, constant.z, constant.w};
        device.SetVertexShaderConstants(platform::gfx::registers::kTextureConstant.first, values, 1);
    }
    IssuePartBatch(device, Batch());
    return 1;
}

}  // namespace Tamber::Mesh
