/*
 * Builds the sky as separate sides, each with its own material, mesh and single instance.
 * CreateSkyBox walks kSkyParts and hands each row to CreateSkyPart, which makes the material first
 * because the mesh is created with the material's name. A side that fails does not stop the ones
 * after it.
 */
#include "game/level/SkyBox.h"

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/level/LevelResources.h"

namespace Tamber {
namespace {

constexpr int kPointFilter = 1;

void CreateSkyPart(const tbSkyPart& part, tbEventManager* world) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    Material::tbMaterialDescription description(part.texture, L"Unlit Vertex Shader", L"Unlit Pixel Shader");
    // Unlit, as the rendering service reads the first number.
    description.values[0] = 1.0f;
    materials->CreateMaterialFromDescription(part.material, description, 0, 1, 0, nullptr);
    // Point sampling keeps the dusk's colour bands crisp at the seams.
    if (Material::tbITexture* texture = materials->FindTexture(part.texture)) {
        texture->SetMipFilter(kPointFilter);
        texture->SetMinFilter(kPointFilter);
        texture->SetMagFilter(kPointFilter);
    } else {
        LogMissingLevelName(L"texture", part.texture);
    }
    tbIStaticMesh* mesh = tbIMeshManager::GetInstance()->CreateStaticMesh(part.mesh, part.meshFile,
                                                                          part.material, nullptr, 0, nullptr);
    // The material made above stays even when the mesh fails; only the instance is left out.
    if (mesh == nullptr) {
        LogMissingLevelName(L"mesh", part.mesh);
        return;
    }
    // The lake mirrors the sky too.
    if (auto* group = dynamic_cast<tbIStaticGroup*>(mesh->GetMeshGroup(0))) {
        // The cast gives null for a group of another kind, and the side is then still drawn but
        // without this setting.
        group->SetGroupValueB(1);
    }
    mesh->SetDrawDistance(kSkyDrawDistance);
    // Each side gets the same position and scale, so the mesh files themselves have to hold each
    // side's place in the box.
    tbInstance* instance = mesh->CreateInstance(part.instance, {0.0f, kSkyHeight, 0.0f},
                                                {kSkyScale, kSkyScale, kSkyScale}, {}, 0);
    // The registration is only queued, so it takes effect when the world applies its queue.
    if (instance != nullptr && world != nullptr) {
        world->QueueRegisterEvents(dynamic_cast<tbIProcess*>(instance));
    }
}

}  // namespace

int CreateSkyBox(tbGame& game) {
    for (const tbSkyPart& part : kSkyParts) {
        CreateSkyPart(part, game.m_World);
    }
    return 1;
}

}  // namespace Tamber
