/*
 * Creates the textures, materials, meshes, props and static shadow that the level set-up needs
 * beyond its scene projects. Each creating function is one step of that set-up and reaches the
 * engine through its managers; the Kids props and the shadow also read the level folder from the
 * game. Props, the door or a sun that the level lacks are logged and left out, and the step still
 * returns 1, so the result does not tell whether everything was found. The prop and shadow steps
 * look up things by name, so they must run after the projects that supply them.
 */
#include "game/level/LevelResources.h"
#include "game/level/ParkSceneryTables.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/light/ILightManager.h"
#include "engine/light/Light/ILight.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/IProjectManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr const wchar_t* kWaterfallVertexShader = L"Waterfall Vertex Shader";
constexpr const wchar_t* kWaterfallPixelShader = L"Waterfall Pixel Shader";
// The glows scroll their second texture by a thirtieth a frame.
constexpr float kGlowScroll = 0.0333333f;

// Render-state numbers of the rendering service.
constexpr int kBlendOne = 2;
constexpr int kBlendSourceAlpha = 5;

// The set-up's station (variant 0): turned by -60 degrees about the
// vertical and moved 120 ft along z.
constexpr float kSetUpStationTurn = -std::numbers::pi_v<float> / 3.0f;
constexpr pm::Vec3 kSetUpStationOffset{0.0f, 0.0f, 120.0f};

// The static shadow's view of the park from its sun.
constexpr float kShadowEyeDistance = 1500.0f;
// The square is centred on the origin, so the map covers 1280 ft to each side of it, measured
// across the sun's direction.
constexpr float kShadowSide = 2560.0f;
constexpr float kShadowNear = 1.0f;
// The eye stands 1500 ft from the origin, so depths 1 to 3000 reach from 1499 ft on the sun's side
// of the origin to 1500 ft beyond it. Changing the eye distance shifts that range.
constexpr float kShadowFar = 3000.0f;

struct tbGlowMaterial {
    const wchar_t* name;
    const wchar_t* gem;
};

constexpr std::array<tbGlowMaterial, 4> kGlowMaterials = {{
    {.name = L"TokenGemGlow Material", .gem = L"Misc\\Textures\\gem_d.dds"},
    {.name = L"TokenGemBronzeGlow Material", .gem = L"Misc\\Textures\\GemBronze_D.dds"},
    {.name = L"TokenGemSilverGlow Material", .gem = L"Misc\\Textures\\GemSilver_D.dds"},
    {.name = L"TokenGemGoldGlow Material", .gem = L"Misc\\Textures\\GemGold_D.dds"},
}};

// A run of station props: a mesh by name on consecutive positions (from 0).
struct tbStationProps {
    const wchar_t* mesh;
    const wchar_t* instancePrefix;
    // Index of the run's first entry in the shared table of 17 positions. The runs are 0 to 3 for
    // trees, 4 to 9 for lamps, 10 to 13 for cans and 14 to 16 for benches, so they use each
    // position once; a changed count moves the runs after it.
    std::size_t first;
    std::size_t count;
};

constexpr std::array<tbStationProps, 3> kStationMeshProps = {{
    {.mesh = L"StreetLamp", .instancePrefix = L"Station StreetLamp ", .first = 4, .count = 6},
    {.mesh = L"TrashCan", .instancePrefix = L"Station TrashCan ", .first = 10, .count = 4},
    {.mesh = L"Bench", .instancePrefix = L"Station Bench ", .first = 14, .count = 3},
}};
constexpr tbStationProps kStationTrees{
    .mesh = L"SmallTree", .instancePrefix = L"Station Tree ", .first = 0, .count = 4};

// Places one run of props, for branches and static meshes alike, since both are passed as
// entities. The caller must keep first + count within the 17 positions, as the index is not
// checked. A null entity is logged under the mesh name and the whole run is skipped.
void PlaceProps(tbIEntity* entity, const tbStationProps& props, const std::array<pm::Vec3, 17>& positions,
                float yaw, tbIQuadTree* quadTree) {
    if (entity == nullptr) {
        LogMissingLevelName(L"station prop", props.mesh);
        return;
    }
    for (std::size_t i = 0; i < props.count; ++i) {
        // Names count from 1 while positions start at the run's first entry: "Station StreetLamp
        // 1" stands at positions[4] and "Station StreetLamp 6" at positions[9].
        tbInstance* instance =
            entity->CreateInstance(props.instancePrefix + std::to_wstring(i + 1), positions[props.first + i],
                                   {1.0f, 1.0f, 1.0f}, {yaw, 0.0f, 0.0f}, 0);
        if (instance != nullptr && quadTree != nullptr) {
            quadTree->InsertNode(instance);
        }
    }
}

}  // namespace

void LogMissingLevelName(std::wstring_view kind, std::wstring_view name) {
    const std::string what = platform::os::ToUtf8(kind) + " \"" + platform::os::ToUtf8(name) + "\"";
    // The first argument is the key that limits the warning to once, built from both kind and
    // name, so a missing mesh and a missing light of the same name are each reported.
    platform::os::LogWarningOnce("level " + what, "The level has no " + what + ": what needs it is left out");
}

// Must run before the scene projects are built, because each texture is registered under the file
// name that a project asks for.
int CreateResourceTextures() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const tbResourceTexture& texture : kResourceTextures) {
        materials->CreateTexture(texture.name, texture.name, texture.resource, 0, nullptr);
    }
    return 1;
}

int CreateSupportBlocker() {
    Material::tbMaterialDescription description(L"Textures\\blank_normal.tga", L"Unlit Vertex Shader",
                                                L"Unlit Pixel Shader");
    description.values[0] = 1.0f;
    // The mesh below refers to this material by name, so the two strings must match and the
    // material comes first.
    Material::tbIMaterialManager::GetInstance()->CreateMaterialFromDescription(L"Support Blocker Material",
                                                                               description, 0, 1, 0, nullptr);
    tbIMeshManager::GetInstance()->CreateStaticMesh(L"SupportBlocker", L"Models\\BoxUnit.stm",
                                                    L"Support Blocker Material", nullptr, 0, nullptr);
    return 1;
}

int CreateDestructibleObjective() {
    Material::tbIMaterial* material = Material::tbIMaterialManager::GetInstance()->CreateWaterFallMaterial(
        L"Destructible Material",
        {L"Misc\\Textures\\destructible1.dds", L"Misc\\Textures\\destructible2.dds",
         L"Misc\\Textures\\destructible3.dds"},
        kWaterfallVertexShader, kWaterfallPixelShader, 0, 0.0f, kGlowScroll, 0, nullptr);
    if (material != nullptr) {
        // Added over what lies behind, by its own alpha.
        material->SetAlphaBlendEnable(1);
        // The result is source times its alpha plus the full background: a source of 0.8 at alpha
        // 0.5 over 0.3 gives 0.4 + 0.3 = 0.7. It can brighten what lies behind but not darken it.
        material->SetSrcBlend(kBlendSourceAlpha);
        material->SetDestBlend(kBlendOne);
    }
    tbIMeshManager::GetInstance()->CreateStaticMesh(L"DestructibleObjective",
                                                    L"Misc\\Models\\CylinderUnit.stm",
                                                    L"Destructible Material", nullptr, 0, nullptr);
    return 1;
}

int CreateTokenGemGlowMaterials() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const tbGlowMaterial& glow : kGlowMaterials) {
        // The gem texture fills both the second and the third slot, so the four materials differ
        // only in their name and gem file.
        materials->CreateWaterFallMaterial(glow.name, {L"Misc\\Textures\\gem_glow_d.dds", glow.gem, glow.gem},
                                           kWaterfallVertexShader, kWaterfallPixelShader, 0, 0.0f,
                                           kGlowScroll, 0, nullptr);
    }
    return 1;
}

pm::Vec3 TurnStationProp(const pm::Vec3& position, float turn, const pm::Vec3& offset) {
    // The turn comes first, about the station's own origin, and the move second. With the set-up's
    // values a prop at the origin lands at (0, 0, 120); in the other order the offset would be
    // turned too, ending 60 ft along z and about 104 ft to the side.
    const pm::Matrix m = pm::Multiply(pm::RotationY(turn), pm::Translation(offset));
    return pm::TransformCoord(position, m);
}

int PlaceKidsStationProps(tbGame& game) {
    // The set-up's station is always variant 0, the turned one.
    std::array<pm::Vec3, 17> positions = kKidsPropPositions;
    // All 17 positions are turned once in this local copy, which the trees and the mesh props
    // below then share.
    for (pm::Vec3& position : positions) {
        position = TurnStationProp(position, kSetUpStationTurn, kSetUpStationOffset);
    }
    // The "SmallTree" branch is looked up only after this build, so that a branch the project
    // brings in can be found.
    if (Project::tbIProjectManager* projects = Project::tbIProjectManager::PeekInstance()) {
        Project::tbIProject* vegetation = projects->CreateProject(
            L"Vegetation", game.m_LevelFolder + L"/Vegetation.ttl", game.m_GameMenu, 0, nullptr);
        if (vegetation != nullptr) {
            vegetation->BuildWorld(L"World 1", L"World #1");
        }
    }
    auto* gardens = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    PlaceProps(gardens != nullptr ? gardens->FindBranch(kStationTrees.mesh) : nullptr, kStationTrees,
               positions, 0.0f, game.m_QuadTree);
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    // TurnStationProp moves positions only, so the station's turn is added here to make lamps,
    // cans and benches face along with it. The trees are placed with yaw 0 instead.
    const float yaw = kSetUpStationTurn + kKidsPropYaw;
    for (const tbStationProps& props : kStationMeshProps) {
        PlaceProps(meshes->FindStaticMesh(props.mesh), props, positions, yaw, game.m_QuadTree);
    }
    tbIStaticMesh* door = meshes->FindStaticMesh(L"CastleDoor");
    // The instance count is checked before instance 0 is taken, and the member is overwritten in
    // either case, so no door from an earlier level remains.
    game.m_CastleDoor = door != nullptr && door->GetInstanceCount() > 0 ? door->GetInstance(0) : nullptr;
    if (game.m_CastleDoor == nullptr) {
        LogMissingLevelName(L"door", L"CastleDoor");
    }
    return 1;
}

const wchar_t* StaticShadowFileOf(std::wstring_view levelFolder) {
    return levelFolder == L"Kids" ? L"shadow_1_LispSM_Kids.dds" : L"shadow_1_LispSM_Tropical.dds";
}

pm::Matrix StaticShadowMatrix(const pm::Vec3& sun) {
    // The two minus signs cancel, leaving the unit direction from the origin to the sun. Only the
    // direction counts: suns at (0, 500, 0) and (0, 9000, 0) both put the eye at (0, 1500, 0). A
    // sun at the origin has no direction and must not be passed.
    const pm::Vec3 towardSun = -pm::Normalize(-sun);
    // The tiny z in the up vector keeps it from being parallel to the view when the sun stands
    // straight overhead, where the view would have no defined sideways axis.
    const pm::Matrix view =
        pm::LookAtLH(towardSun * kShadowEyeDistance, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0001f});
    const pm::Matrix projection = pm::OrthoLH(kShadowSide, kShadowSide, kShadowNear, kShadowFar);
    pm::Matrix bias = pm::Identity();
    // Maps projected x and y from -1..1 to 0..1 as u = 0.5x + 0.5 and v = -0.5y + 0.5, so the top
    // left corner (-1, 1) becomes (0, 0). Depth passes through unchanged.
    bias.m[0][0] = 0.5f;
    bias.m[1][1] = -0.5f;
    bias.m[3][0] = 0.5f;
    bias.m[3][1] = 0.5f;
    return pm::Multiply(pm::Multiply(view, projection), bias);
}

int CreateStaticShadow(const tbGame& game) {
    Material::tbITexture* map = Material::tbIMaterialManager::GetInstance()->CreateTexture(
        L"Static Shadow Depth Map", StaticShadowFileOf(game.m_LevelFolder), -1, 0, nullptr);
    Light::tbILightManager* lights = Light::tbILightManager::GetInstance();
    Light::tbIDirectional* sun = lights->FindDirectional(L"Sun");
    // A light without instances has no position to take, so it counts as missing. The texture has
    // already been created by then; only handing it and the matrix to the light manager is
    // skipped.
    if (sun == nullptr || sun->GetInstanceCount() == 0) {
        LogMissingLevelName(L"light", L"Sun");
        return 1;
    }
    const pm::Matrix shadow = StaticShadowMatrix(sun->GetInstance(0)->GetPosition());
    lights->SetStaticShadowMap(map);
    lights->SetShadowMatrix(&shadow.m[0][0]);
    return 1;
}

}  // namespace Tamber
