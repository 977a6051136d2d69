/*
 * Builds a billboard whose picture is a set of pre-rendered views of a tree. The texture comes
 * first, then a material that refers to it by name, then the billboard, which refers to the
 * material by name, so the derived names tie the three together. RenderImposters fills the texture
 * in between, and the billboard's mesh data is marked as an imposter at the end.
 */
#include <string>
#include <vector>

#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshData.h"
#include "engine/mesh/Imposter/ImposterRenderer.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

namespace {

// The picture whose width and height are the imposter frames' size.
constexpr wchar_t kImposterSizeFile[] = L"Textures\\ImposterSize.tga";

}  // namespace

tbIBillboard* tbMeshManager::CreateImposter(std::wstring name, tbIEntity* tree, int frameCount,
                                            platform::math::Vec2& size) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    // The list repeats the size picture once per frame, so a frameCount of 8 gives eight equal
    // entries. A negative count is clamped to 0 first, because converted to size_t it would ask
    // for an enormous vector.
    const std::vector<std::wstring> files(static_cast<std::size_t>(frameCount > 0 ? frameCount : 0),
                                          kImposterSizeFile);
    const std::wstring textureName = name + L" Texture";
    Material::tbITexture* texture = materials->CreateTextureFromList(textureName, files, -1, 0, nullptr);
    const std::wstring materialName = name + L" Material";
    const Material::tbMaterialDescription description(textureName, L"Billboard 3D Vertex Shader",
                                                      L"Billboard 3D Pixel Shader");
    if (Material::tbIMaterial* material =
            materials->CreateMaterialFromDescription(materialName, description, 0, 1, 0, nullptr)) {
        material->SetAlphaBlendEnable(0);
        material->SetSrcBlend(5);
        material->SetDestBlend(6);
        material->SetAlphaTestEnable(1);
        material->SetAlphaRef(64);
        material->SetZWriteEnable(1);
        material->SetAlphaFunc(7);
        material->SetShaderOptionY(0);
        material->SetShaderOptionX(0);
    }
    // Without a tree, or with a texture of another class, the sweep is skipped and `size` keeps
    // the caller's value; the billboard is created either way.
    if (auto* platformTexture = dynamic_cast<Material::tbTexturePlatform*>(texture);
        platformTexture && tree) {
        RenderImposters(*platformTexture, *tree, frameCount, size);
    }
    tbIBillboard* billboard = CreateBillboard(std::move(name), materialName, nullptr, 0, nullptr);
    // The group count is tested before group 0 is fetched, so a billboard without groups is
    // returned unflagged.
    if (billboard != nullptr && billboard->GetMeshGroupCount() > 0) {
        if (auto* data = dynamic_cast<tbBillboardMeshData*>(billboard->GetMeshGroup(0)->GetMeshData())) {
            data->SetImposterFlag(1);
        }
    }
    return billboard;
}

}  // namespace Tamber::Mesh
