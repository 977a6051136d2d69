#include "engine/mesh/MeshData/MeshGroupSetup.h"

#include "engine/core/EventManager/EventManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/IShader.h"
#include "engine/mesh/Mesh/ProjectModel.h"

namespace Tamber::Mesh {

namespace {

void SubscribeShadowShader(tbEventManager& events, Material::tbIShader* shader) {
    if (shader == nullptr) {
        return;
    }
    events.AddEvent(Events::kShadowCasterPass, MakeDelegate(shader, &Material::tbIShader::Apply),
                    dynamic_cast<tbIProcess*>(shader), 0, kForever, 0.0f, kAppend, 1);
}

}  // namespace

void SubscribeShadowShaders(tbEventManager& events, Material::tbMaterialManager& materials,
                            std::wstring_view vertexShader) {
    SubscribeShadowShader(events, materials.FindShader(vertexShader));
    SubscribeShadowShader(events, materials.FindShader(L"Shadow Pixel Shader"));
}

tbLevelParts::tbLevelParts(const tbMeshGroupDesc& group, std::size_t level) {
    for (const std::wstring& file : group.lods[level].partFiles) {
        tbMeshPartDesc part{file, {}, -1};
        if (group.model != nullptr && !group.model->parts.empty()) {
            part.offset = group.model->parts[level % group.model->parts.size()].offset;
        }
        m_Parts.push_back(std::move(part));
    }
    for (const tbMeshPartDesc& part : m_Parts) {
        m_Pointers.push_back(&part);
    }
}

}  // namespace Tamber::Mesh
