/*
 * Switches a level between a dim look (0) and the park look (2). The dim look lowers the exposure,
 * recolours the sun, the render states and the project's environment, gives the station its
 * lightmapped materials and shows the flares. Those materials are assigned by name, so
 * CreateLightmappedStationMaterials has to run before the dim look is chosen. The chosen look is
 * kept in m_LevelLightingVariant, from which RestoreLevelExposure sets the exposure again.
 */
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/ILightManager.h"
#include "engine/light/Light/ILight.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/IProjectManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "game/core/Game.h"
#include "game/level/LevelLightingTables.h"
#include "game/level/ParkSceneryParts.h"
#include "game/level/ParkSceneryTables.h"

namespace Tamber {
namespace {

constexpr int kDimLook = 0;
constexpr int kParkLook = 2;

// "\Textures\tsarch.tga" is appended to the level folder, whose name therefore needs no trailing
// backslash; kBlankNormal has no leading one and is passed on unchanged.
std::wstring LightmapTexture(const std::wstring& levelFolder, std::wstring_view texture) {
    return texture.starts_with(L'\\') ? levelFolder + std::wstring(texture) : std::wstring(texture);
}

void SetExposure(int variant) {
    Light::tbIHDR* hdr = Light::tbILightManager::GetInstance()->GetHDR();
    if (hdr == nullptr) {
        return;
    }
    // Everything but the dim look counts as lit, so any other stored variant gives luminance
    // measuring and kLitMiddleGray.
    const bool dim = variant == kDimLook;
    hdr->SetMeasureLuminance(dim ? 0 : 1);
    hdr->SetMiddleGray(dim ? kDimMiddleGray : kLitMiddleGray);
}

void DimTheSun() {
    Light::tbIDirectional* sun = Light::tbILightManager::GetInstance()->FindDirectional(L"Sun");
    if (sun == nullptr) {
        WarnMissingScenery(L"Sun");
        return;
    }
    sun->SetColor(kDimGrey, kDimGrey, kDimGrey, 1.0f);
    // The colour belongs to the light, but position and direction belong to its instance, so a sun
    // with no instance is only recoloured.
    if (sun->GetInstanceCount() > 0) {
        tbInstance* light = sun->GetInstance(0);
        light->SetPosition(kDimSunPosition);
        light->SetDirection(kDimSunDirection);
    }
}

void DimTheRenderStates() {
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->SetLightColor({kDimGrey, kDimGrey, kDimGrey, 1.0f});
    states->SetAmbientColor({kDimAmbient, kDimAmbient, kDimAmbient, 1.0f});
    states->SetFogRange(kDimFogStart, kDimFogEnd);
    states->SetFogColor(0.0f, 0.0f, 0.0f, 1.0f);
    states->SetExtraColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// The project's environment is loaded into the render states on every
// frame of the world, so it is dimmed the same way.
void DimTheProject() {
    Project::tbIProjectManager* projects = Project::tbIProjectManager::PeekInstance();
    Project::tbIProject* level = projects != nullptr ? projects->GetProject(L"Game Level") : nullptr;
    if (level == nullptr) {
        WarnMissingScenery(L"Game Level");
        return;
    }
    // These values repeat those of DimTheRenderStates. A change to one set must be made in the
    // other, or the project's would replace it on the next frame.
    level->SetSunPosition(kDimSunDirection.x, kDimSunDirection.y, kDimSunDirection.z);
    level->SetSunColour(kDimGrey, kDimGrey, kDimGrey);
    level->SetEnvironmentColourA(kDimAmbient, kDimAmbient, kDimAmbient);
    level->SetEnvironmentRange(kDimFogStart, kDimFogEnd);
    level->SetEnvironmentColourB(0.0f, 0.0f, 0.0f);
    level->SetEnvironmentColourC(0.0f, 0.0f, 0.0f);
}

void UseLightmappedStation() {
    for (const tbLightmappedMesh& row : kLightmappedStation) {
        tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
        tbIStaticMesh* mesh = meshes != nullptr ? meshes->FindStaticMesh(row.mesh) : nullptr;
        if (mesh == nullptr) {
            WarnMissingScenery(row.mesh);
            // One missing mesh costs only its own row; the remaining station meshes still change
            // material.
            continue;
        }
        // Must be spelled exactly as in CreateLightmappedStationMaterials; TSArch, for instance,
        // uses "TSArch LM Material".
        mesh->SetMaterial(std::wstring(row.mesh) + L" LM Material");
    }
}

}  // namespace

// Makes one material per mesh, named after the mesh, even where rows share textures as TSArch and
// TSLauncharch do.
int tbGame::CreateLightmappedStationMaterials() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const tbLightmappedMesh& row : kLightmappedStation) {
        const Material::tbMaterialDescription description(
            LightmapTexture(m_LevelFolder, row.texture1), LightmapTexture(m_LevelFolder, row.texture2),
            L"LightMap Vertex Shader", L"LightMap Pixel Shader");
        materials->CreateMaterialFromDescription(std::wstring(row.mesh) + L" LM Material", description, 1, 0,
                                                 0, nullptr);
    }
    return 1;
}

// Any variant other than 0 and 2 is ignored before anything is stored. Choosing 2 sets the
// exposure and hides the flares, but does not touch sun, render states, project or station
// materials.
void tbGame::SetLevelLighting(int variant) {
    if (variant != kDimLook && variant != kParkLook) {
        return;
    }
    m_LevelLightingVariant = variant;
    SetExposure(variant);
    const int flaresShown = variant == kDimLook ? 1 : 0;
    if (variant == kDimLook) {
        DimTheSun();
        DimTheRenderStates();
        DimTheProject();
        UseLightmappedStation();
    }
    for (const std::wstring_view flare : kStationFlares) {
        SetMeshVisible(FindParkBillboard(flare), flaresShown);
    }
    for (const std::wstring_view flare : kCastleFlares) {
        SetMeshVisible(FindParkBillboard(flare), flaresShown);
    }
}

// Sets only the exposure; lights, materials and flares stay as they are.
void tbGame::RestoreLevelExposure() {
    SetExposure(m_LevelLightingVariant);
}

}  // namespace Tamber
