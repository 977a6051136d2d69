/*
 * Turns a scene's model records into materials, static meshes, billboards and trees, and builds
 * the radar overlay. BuildModels walks the records in order, skips those that IsModelBuilt refuses
 * or whose grid flag is 1, has ChooseShaders pick shaders and textures, makes the material and
 * then calls the builder for the model's kind. Builders receive materials by name, so a material
 * has to exist before the object that uses it. BuildRadar works through the shared members
 * m_Radar, m_RadarInstance and m_RadarMadeHere, which FinishWorld reads later when it registers
 * the radar.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/Project/ShaderChoice.h"
#include "engine/project/SceneFile/SceneRecordImages.h"

namespace Tamber::Project {
namespace {

// Reported together with one of the two numbers below when no shaders can be chosen. The numbers
// are fixed constants that tell the model case from the leaf case; they do not follow the position
// of the calls.
constexpr const char* kSourceName = "..\\..\\Source\\Project\\Project";
constexpr int kModelShadersLine = 699;
constexpr int kLeafShadersLine = 891;

// The model kinds that are built directly. IsModelBuilt refuses every other value, which is what
// lets BuildModels treat its default case as a tree; a new kind needs a change in both places.
constexpr int kKindStaticMesh = 2;
constexpr int kKindBillboard = 3;
constexpr int kKindTree = 4;

// Models only the tropical park's own file builds.
constexpr std::wstring_view kTropicalFile = L"Tropical/Base.ttl";
constexpr std::array<std::wstring_view, 8> kTropicalModels = {
    L"YellowFlower",    L"RedFlower",       L"SmallGreenPlant", L"HedgeArcWide",
    L"HedgeArc1Flower", L"HedgeArc2Flower", L"HedgeRectangle",  L"HedgeArcSmallFlower"};
// Models no park builds.
constexpr std::array<std::wstring_view, 5> kUnbuiltModels = {L"CastleLFBlue", L"CastleLFOrange",
                                                             L"CastleLFYellow", L"CastleLFRed", L"RailAlpha"};
// Handled by name in two places: IsModelBuilt drops it with the trees when vegetation is off,
// whatever its kind, and BuildModels gives it a shader pair of its own.
constexpr std::wstring_view kTrunk = L"Trunk1";

// The shader types with shader option Y (X) on.
constexpr std::array<int, 3> kOptionYTypes = {10, 12, 14};
constexpr std::array<int, 2> kOptionXTypes = {11, 17};
constexpr int kTerrainBumpedType = 14;
constexpr int kWaterfallType = 18;
constexpr int kMistType = 19;
// The waterfall's direction flag and its two scroll speeds.
constexpr std::uint8_t kWaterfallDirection = 1;
constexpr float kWaterfallFirstSpeed = 0.011111111f;
constexpr float kWaterfallSecondSpeed = 0.008333334f;
// A destination blend of 2 (one) adds light: such layers write no depth.
constexpr int kAdditiveDestBlend = 2;
// Alpha passes above the reference.
constexpr int kAlphaFuncGreater = 7;

// The model record's wind selector pair: 1 and 0 sway under "Wind Grass".
constexpr std::size_t kModelWindSecond = 724;

template <std::size_t N>
bool Contains(const std::array<std::wstring_view, N>& names, std::wstring_view name) {
    return std::ranges::find(names, name) != names.end();
}

template <std::size_t N>
bool Contains(const std::array<int, N>& values, int value) {
    return std::ranges::find(values, value) != values.end();
}

// A model without layers answers -1, which is in none of the type lists above, so it ends up with
// an ordinary material and both shader options off.
int FirstShaderType(const tbProjectModel& model) {
    return model.layers.empty() ? -1 : model.layers[0].shaderType;
}

// The first layer's blending onto the material.
void CopyBlending(const tbProjectModel& model, Material::tbIMaterial& material) {
    // Without a layer there is nothing to copy, and the material keeps the blend settings it was
    // created with.
    if (model.layers.empty()) {
        return;
    }
    const tbProjectMaterialLayer& layer = model.layers[0];
    material.SetAlphaBlendEnable(layer.alphaBlendEnable);
    material.SetSrcBlend(layer.srcBlend);
    material.SetDestBlend(layer.destBlend);
    material.SetAlphaTestEnable(layer.alphaTestEnable);
    material.SetAlphaRef(layer.alphaRef);
    // Depth writing is only ever switched off here, never on: a destination blend of 6 leaves the
    // material's own setting as it was, a blend of 2 clears it.
    if (layer.destBlend == kAdditiveDestBlend) {
        material.SetZWriteEnable(0);
    }
}

// A failed ChooseShaders leaves the choice empty, so the error has to be reported before a caller
// makes a material from blank shader names.
tbShaderChoice RequireShaders(const tbScene& scene, int modelIndex, int line) {
    tbShaderChoice choice;
    if (!ChooseShaders(scene, modelIndex, choice)) {
        ReportErrorInFile(kSourceName, line);
    }
    return choice;
}

}  // namespace

// Applies three filters in turn: the kind, the vegetation setting and the two name lists. Names
// and the file name are compared exactly, including case and the direction of the slash. For
// example, a static mesh called RedFlower is built when m_FileName is Tropical/Base.ttl and
// refused under any other file name.
bool tbProject::IsModelBuilt(const tbProjectModel& model) const {
    const int kind = model.modelKind;
    if (kind != kKindStaticMesh && kind != kKindBillboard && kind != kKindTree) {
        return false;
    }
    if (!m_VegetationEnabled && (kind == kKindTree || model.name == kTrunk)) {
        return false;
    }
    if (m_FileName != kTropicalFile && Contains(kTropicalModels, model.name)) {
        return false;
    }
    return !Contains(kUnbuiltModels, model.name);
}

// The index m addresses both scene.record.models and scene.models, so the two lists must stay
// parallel. Leaf models of kind 7 fail IsModelBuilt and get no object of their own here; BuildTree
// makes the material for a tree's leaves when it reaches the tree.
int tbProject::BuildModels(tbScene& scene) {
    auto* vegetation = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    // Looked up once and handed to every billboard. It is null when there is no vegetation
    // manager, and BuildBillboard then subscribes nothing.
    const ProceduralGardens::tbIWind* grass =
        vegetation != nullptr ? vegetation->FindWind(L"Wind Grass") : nullptr;
    for (std::size_t m = 0; m < scene.record.models.size(); ++m) {
        tbProjectModel& model = scene.record.models[m];
        if (!IsModelBuilt(model) || model.gridFlag == 1) {
            continue;
        }
        RedrawLoadingScreen();
        tbShaderChoice choice = RequireShaders(scene, static_cast<int>(m), kModelShadersLine);
        // The trunk still goes through the normal choice because its textures come from there;
        // only the two shader names are replaced.
        if (model.name == kTrunk) {
            choice.vertexShader = L"Bumped Vertex Shader";
            choice.pixelShader = L"Trunk Pixel Shader";
        }
        const std::wstring material = BuildMaterial(model, choice)->GetName();
        switch (model.modelKind) {
            case kKindStaticMesh:
                BuildStaticMesh(model, material);
                break;
            case kKindBillboard:
                BuildBillboard(scene.models[m], model, material, grass);
                break;
            default:
                BuildTree(scene, static_cast<int>(m), material);
                break;
        }
    }
    return 1;
}

// The shader type decides which creation call is used: 18 makes a waterfall, 19 a mist, anything
// else, including -1 for no layers, a plain material. Blending, alpha function and options are
// then set the same way for all three. The choice is taken by mutable reference because type 14
// replaces its textures.
Material::tbIMaterial* tbProject::BuildMaterial(const tbProjectModel& model, tbShaderChoice& choice) const {
    const int type = FirstShaderType(model);
    // Terrain-bumped models draw with the current scene's terrain textures instead of those of
    // their layer. Without a loaded file they keep the layer's list. m_CurrentScene must be a
    // valid index into the file's scenes.
    if (type == kTerrainBumpedType && m_File != nullptr) {
        const auto& terrain = m_File->scenes[static_cast<std::size_t>(m_CurrentScene)]->terrain.textures;
        choice.textures.assign(terrain.begin(), terrain.end());
    }
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    // Derived from the model's name, so two models get separate materials only as long as their
    // names differ.
    std::wstring name = model.name + L" Material";
    Material::tbIMaterial* material = nullptr;
    if (type == kWaterfallType) {
        material = materials->CreateWaterFallMaterial(
            std::move(name), choice.textures, choice.vertexShader, choice.pixelShader, kWaterfallDirection,
            kWaterfallFirstSpeed, kWaterfallSecondSpeed, 0, nullptr);
    } else if (type == kMistType) {
        material = materials->CreateMistMaterial(std::move(name), choice.textures, choice.vertexShader,
                                                 choice.pixelShader, 0, nullptr);
    } else {
        material = materials->CreateMaterial(std::move(name), choice.textures, choice.vertexShader,
                                             choice.pixelShader, 0, 1, 0, nullptr);
    }
    CopyBlending(model, *material);
    material->SetAlphaFunc(kAlphaFuncGreater);
    // Matches the word anywhere in the name, with this exact case. A type 10 model named
    // CastleWall therefore gets option Y 0, while a type 10 model named Wall gets 1. Option X is
    // not affected by the name.
    const bool castle = model.name.find(L"Castle") != std::wstring::npos;
    material->SetShaderOptionY(Contains(kOptionYTypes, type) && !castle ? 1 : 0);
    material->SetShaderOptionX(Contains(kOptionXTypes, type) ? 1 : 0);
    return material;
}

// Makes a single mesh under the model's name however many parts there are: a model with three
// parts passes three file names, in record order.
void tbProject::BuildStaticMesh(const tbProjectModel& model, const std::wstring& material) {
    std::vector<std::wstring> files;
    files.reserve(model.parts.size());
    for (const tbProjectModelMesh& part : model.parts) {
        files.push_back(part.fileName);
    }
    tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(model.name, files, material, &model, 0, nullptr);
}

// The billboard sets the wind its quads sway in before each of its draws:
// "Wind Grass" for the grass selector, none otherwise.
void tbProject::BuildBillboard(const tbModelImages& images, const tbProjectModel& model,
                               const std::wstring& material, const ProceduralGardens::tbIWind* grass) {
    tbIBillboard* billboard =
        tbIMeshManager::GetInstance()->CreateBillboard(model.name, material, &model, 0, nullptr);
    // The wind handler needs both the billboard's own event manager and a vegetation manager. If
    // either is missing, the billboard stays as created and no wind is subscribed for it.
    auto* events = dynamic_cast<tbEventManager*>(billboard);
    auto* vegetation = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    if (events == nullptr || vegetation == nullptr) {
        return;
    }
    // The pair is read from two places, the first value from the decoded record and the second
    // from the raw image. Values 1 and 0 select the grass wind; 1 and 1, or 0 and 0, select none.
    const bool swaysInGrass = model.windFlag == 1 && GetI32(images.image, kModelWindSecond) == 0;
    const ProceduralGardens::tbIWind* wind = swaysInGrass ? grass : nullptr;
    // A null wind is subscribed as well, so that a billboard that does not sway replaces the wind
    // set by one drawn before it. The pointer travels as a plain integer argument, which keeps
    // nothing alive: the wind must outlast this subscription.
    events->AddEvent(
        Events::kRender,
        MakeDelegate(vegetation, &ProceduralGardens::tbIProceduralGardensManager::SetCurrentWindFromEvent),
        dynamic_cast<tbIProcess*>(vegetation), reinterpret_cast<std::uintptr_t>(wind), kForever, 0.0f, 0, 1);
    events->Fire(Events::kApplyQueued);
}

// A tree grown from the scene's tree record; its first child is its leaf
// model, of which the leaf material is made (a leaf model whose shaders
// cannot be chosen is fatal). Each build triples the model's sway scale.
void tbProject::BuildTree(tbScene& scene, int modelIndex, const std::wstring& material) {
    tbProjectModel& model = scene.record.models[static_cast<std::size_t>(modelIndex)];
    const tbModelImages& images = scene.models[static_cast<std::size_t>(modelIndex)];
    std::wstring leafMaterial;
    // A tree without children skips this block, and CreateBranch then receives an empty leaf
    // material name.
    if (GetI32(images.image, kModelChildCount) > 0) {
        // Only the first child is used. Its index counts in the same scene-wide model list as
        // modelIndex, so it can be passed to ChooseShaders as it is.
        const int child = GetI32(images.image, kModelChildIndices);
        const tbProjectModel& leaves = scene.record.models[static_cast<std::size_t>(child)];
        const tbShaderChoice choice = RequireShaders(scene, child, kLeafShadersLine);
        Material::tbIMaterial* leaf = Material::tbIMaterialManager::GetInstance()->CreateMaterial(
            model.name + L" Leaf Material", choice.textures, choice.vertexShader, choice.pixelShader, 0, 1, 0,
            nullptr);
        CopyBlending(leaves, *leaf);
        leaf->SetAlphaFunc(kAlphaFuncGreater);
        // Both options are off whatever the leaf's shader type, whereas BuildMaterial derives them
        // from the type.
        leaf->SetShaderOptionX(0);
        leaf->SetShaderOptionY(0);
        leafMaterial = leaf->GetName();
    }
    // Changes the scene's record in place, before CreateBranch is given its address. A scale of
    // 1.0 is 3.0 for the first build and 9.0 if the same record is built again.
    model.swayScale *= 3.0f;
    const auto tree = static_cast<std::size_t>(GetI32(images.image, kModelTreeIndex));
    ProceduralGardens::tbIProceduralGardensManager::PeekInstance()->CreateBranch(
        model.name, scene.trees[tree].get(), material, leafMaterial, &model, 0, nullptr);
}

// Has three outcomes, each returning 1: a radar that already exists is reused with its instance, a
// scene lacking a texture gets none, and otherwise one is created. m_RadarMadeHere is set only on
// the last path, so reusing a radar does not by itself cause FinishWorld to register it.
int tbProject::BuildRadar(const tbScene& scene) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::GetInstance();
    m_Radar = gui->GetRadar(L"Radar");
    if (m_Radar != nullptr) {
        m_RadarInstance = m_Radar->FindInstance(L"Radar Instance");
        return 1;
    }
    const tbRadarRecord& radar = scene.radar;
    // Both textures are required. If just one of them is -1, no material is made either, and
    // m_Radar stays null from the lookup above.
    if (radar.radarTexture == -1 || radar.blipTexture == -1) {
        return 1;
    }
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    const std::pair<const wchar_t*, std::int32_t> overlays[] = {{L"Radar Material", radar.radarTexture},
                                                                {L"Radar Blip Material", radar.blipTexture}};
    // Both materials must exist before CreateRadar below, which refers to them by name. The
    // texture numbers are indices into the scene's texture list.
    for (const auto& [name, texture] : overlays) {
        Material::tbIMaterial* material =
            materials->CreateMaterial(name, {scene.textures[static_cast<std::size_t>(texture)].fileName},
                                      L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 1, 0, nullptr);
        material->SetAlphaBlendEnable(1);
        material->SetSrcBlend(5);
        material->SetDestBlend(6);
        // With depth testing off, the overlay is not hidden by scene geometry already drawn in
        // front of it.
        material->SetZEnable(0);
    }
    m_Radar = gui->CreateRadar(L"Radar", L"Radar Material", L"Radar Blip Material", L"", 0, nullptr);
    m_RadarInstance = m_Radar->CreateInstance(L"Radar Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
    m_RadarMadeHere = true;
    return 1;
}

}  // namespace Tamber::Project
