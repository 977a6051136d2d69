/*
 * Turns the track look tables into engine objects: materials, loft descriptions and repeated
 * meshes. Material names tie the three together: CreateTrackMaterials registers them, and
 * TrackRowMaterialName rebuilds the same strings from row indexes, so a name changed in one place
 * must change in the other. CreateTrackLoftDescs and CreateTrackLoftEntities each append one style
 * per call, which makes call order the style index. Splines, materials and meshes are obtained
 * from their managers, while the caller's lists own the descriptions and parts that point to them.
 */
#include "game/track/TrackLooks/TrackLooks.h"

#include <numbers>

#include "engine/core/Helpers/AssetName.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "game/track/TrackLooks/CommonTextureTable.h"
#include "game/track/TrackLooks/TrackLODTable.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// The walkway stairs, the last two rows of a 15-row style, tile ten times
// more densely along the track.
constexpr std::size_t kWalkwayStyleRows = 15;
constexpr float kWalkwayStairsVScale = 0.1f;
// Gives the three models of an entity row the start distances 0, 100 and 200.
constexpr float kLodDistanceStep = 100.0f;
constexpr float kFlareScale = 5.0f;

std::wstring Widen(std::string_view text) {
    return platform::os::FromUtf8(text);
}

// The closed loop of a row across the track: from the top heading +x, round
// the bottom heading -x, back to the top.
tbISpline* MakeProfile(const tbLoftDescRow& row, int style, int index) {
    // The style and row numbers are separated by a space, so style 1 row 11 and style 11 row 1 get
    // different names.
    tbISpline* spline = tbISplineManager::GetInstance()->CreateSpline(
        L"Track Cross Section Spline - " + std::to_wstring(style) + L" " + std::to_wstring(index), {}, {}, 0,
        nullptr);
    const int steps = ProfileStepsPerNode(row.stepSeed);
    const float h = row.halfHeight;
    const auto x = static_cast<float>(row.x);
    const auto y = static_cast<float>(row.y);
    const platform::math::Vec3 top{x, y + h, 0.0f};
    const platform::math::Vec3 bottom{x, y - h, 0.0f};
    // Half the row's node scale goes across the track: 17 becomes 8.5, and the default 1 becomes
    // 0.5.
    const platform::math::Vec3 scale{0.5f * static_cast<float>(row.nodeScale), 1.0f, 1.0f};
    const struct {
        const wchar_t* name;
        platform::math::Vec3 position;
        float yaw;
    } nodes[] = {{L"0", top, kHalfPi}, {L"1", bottom, -kHalfPi}, {L"2", top, kHalfPi}};
    // The first and third nodes share position and yaw, which closes the loop. For the spine row
    // (y -3.04, half height 0.8) the path runs from y -2.24 to -3.84 and back. Both 2h values
    // equal the distance between top and bottom, so they grow with the loop.
    for (const auto& node : nodes) {
        tbISplineNode* made = spline->AddNode(node.name, node.position, {node.yaw, 0.0f, 0.0f}, steps,
                                              2.0f * h, 2.0f * h, 0.0f, 0.0f, 0, nullptr);
        made->SetScale(scale);
    }
    // Comes after the loop so that the bounds take in all three nodes with their final scale.
    spline->ComputeBounds();
    return spline;
}

constexpr int kShadowLight = 0;
constexpr int kShadowReceiver = 1;
// Direct3D blend factors.
constexpr int kBlendSourceColour = 3;
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendOne = 2;
constexpr float kChainSpeed = 0.245f;
constexpr float kChainSecondSpeed = 0.008333334f;
constexpr platform::math::Vec4 kTrackTint{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::math::Vec4 kSupportTint{1.0f, 1.0f, 1.0f, 1.0f};
const wchar_t* const kBlankNormal = L"Textures\\blank_normal.tga";

Material::tbIMaterial* MakeBumped(std::wstring name, std::wstring texture) {
    return Material::tbIMaterialManager::GetInstance()->CreateMaterialFromDescription(
        std::move(name),
        Material::tbMaterialDescription(std::move(texture), kBlankNormal, L"Bumped Vertex Shader",
                                        L"Bumped Pixel Shader"),
        kShadowLight, kShadowReceiver, 0, nullptr);
}

// A steel material: reflecting the level's sky cube while environment maps
// are on, plainly bumped otherwise.
Material::tbIMaterial* MakeSteel(std::wstring name, const std::wstring& texture,
                                 const tbTrackMaterialChoice& choice) {
    // Without environment maps the level folder is not used at all; the material needs just the
    // texture and the blank normal map.
    if (!choice.useEnvironmentMaps) {
        return MakeBumped(std::move(name), texture);
    }
    return Material::tbIMaterialManager::GetInstance()->CreateMaterialFromDescription(
        std::move(name),
        Material::tbMaterialDescription(
            std::vector<std::wstring>{texture, kBlankNormal,
                                      choice.levelFolder + L"\\Textures\\Steel\\Cref_track.dds"},
            L"CREF Bumped Vertex Shader", L"CREF Bumped Pixel Shader"),
        kShadowLight, kShadowReceiver, 0, nullptr);
}

// With a destination factor of one, the drawn colour is added to what is already there, so black
// adds nothing. A source colour factor multiplies the colour by itself first: 0.5 adds 0.25. A
// source alpha factor weights it by alpha instead.
void MakeAdditive(Material::tbIMaterial* material, int sourceBlend) {
    material->SetAlphaBlendEnable(1);
    material->SetSrcBlend(sourceBlend);
    material->SetDestBlend(kBlendOne);
}

// Looks the texture up by path, so it is called after the material that uses that path has been
// made. When nothing is found it returns null, and that null ends up in tbTrackTextures, where a
// user of the field has to expect it.
Material::tbITexture* Tint(std::wstring_view texture, const platform::math::Vec4& colour) {
    Material::tbITexture* found = Material::tbIMaterialManager::GetInstance()->FindTexture(texture);
    if (found != nullptr) {
        found->SetConstant(colour);
    }
    return found;
}

// A common row's material: the animated chain and the lens flare have forms
// of their own.
Material::tbIMaterial* MakeCommon(std::size_t row, const tbTrackMaterialChoice& choice) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    // The table path begins with a backslash, so row 0 gives "Common\Textures\stair.tga". The
    // string is both the material's name and, in the bumped and chain forms, its texture path.
    const std::wstring name = L"Common" + Widen(kCommonTextureTable[row]);
    if (row == kCommonChain && choice.useAnimatedChain) {
        return materials->CreateWaterFallMaterial(name, {name, name, name}, L"Waterfall Vertex Shader",
                                                  L"Waterfall Pixel Shader", 0, kChainSpeed,
                                                  kChainSecondSpeed, 0, nullptr);
    }
    // The flare draws with another texture but keeps the name built from the table row, because
    // entity rows find the material by that name.
    if (row == kCommonLensFlare && choice.useLensFlares) {
        Material::tbIMaterial* flare = materials->CreateMaterial(
            name, {L"Textures\\lf2.tga"}, L"Billboard Vertex Shader Unlit", L"Billboard Pixel Shader Unlit",
            kShadowLight, kShadowReceiver, 0, nullptr);
        MakeAdditive(flare, kBlendSourceAlpha);
        return flare;
    }
    return MakeBumped(name, name);
}

}  // namespace

// Each Tint call follows the creation of the material that uses its texture. The returned pointers
// are borrowed, and the materials themselves are reached later by name, not through the result.
tbTrackTextures CreateTrackMaterials(const tbTrackMaterialChoice& choice) {
    tbTrackTextures textures;
    // Shader option Y is left as created for this material, while the others made in this function
    // have it set to 0.
    MakeSteel(L"Track Material", L"Textures\\rail.dds", choice);
    textures.rail = Tint(L"Textures\\rail.dds", kTrackTint);
    Material::tbIMaterial* tie = MakeSteel(L"Tie Material", L"Textures\\tie.dds", choice);
    textures.tie = Tint(L"Textures\\tie.dds", kTrackTint);
    tie->SetShaderOptionY(0);
    // std::pair deduces both entries as pairs of wide character pointers, so literals of different
    // lengths still form one list.
    for (const auto& [name, texture] : {std::pair{L"Track Transparent Material", L"Textures\\railbridge.dds"},
                                        std::pair{L"Tie Transparent Material", L"Textures\\tiebridge.dds"}}) {
        Material::tbIMaterial* seeThrough = MakeSteel(name, texture, choice);
        seeThrough->SetShaderOptionY(0);
        MakeAdditive(seeThrough, kBlendSourceColour);
    }
    textures.railBridge = Tint(L"Textures\\railbridge.dds", kTrackTint);
    textures.tieBridge = Tint(L"Textures\\tiebridge.dds", kTrackTint);
    // Rows 8 and 9 hold the same path and therefore ask for the same material name; the second
    // pass relies on the manager accepting a name already in use.
    for (std::size_t row = 0; row < kCommonTextureTable.size(); ++row) {
        MakeCommon(row, choice)->SetShaderOptionY(0);
    }
    MakeSteel(L"Support Material", L"Textures\\support.dds", choice)->SetShaderOptionY(0);
    textures.support = Tint(L"Textures\\support.dds", kSupportTint);
    return textures;
}

std::wstring TrackRowMaterialName(int material, std::wstring_view own, std::wstring_view seeThrough) {
    if (material == kTrackMaterial) {
        return std::wstring(own);
    }
    if (material == kTrackTransparentMaterial) {
        return std::wstring(seeThrough);
    }
    // An index outside the table throws std::out_of_range: 12 is past the end, and an unlisted
    // negative such as -3 turns into a huge unsigned value.
    return L"Common" + Widen(kCommonTextureTable.at(static_cast<std::size_t>(material)));
}

// Seed 8 gives 9 / 2 + 1 = 5 steps and seed 4 gives 3. Seed 2 gives 2, which the lower limit
// raises to 3.
int ProfileStepsPerNode(int seed) {
    // truncate(0.5 seed + 0.5): integer division truncates the same way.
    const int steps = (seed + 1) / 2 + 1;
    return steps < 3 ? 3 : steps;
}

int CreateTrackLoftDescs(std::span<const tbLoftDescRow> rows, tbTrackLODDescList& levels,
                         tbTrackLoftDescList& styles) {
    // The levels are made once and then shared by all styles built with this list, so later calls
    // must pass the same list for the sharing to hold.
    if (levels.empty()) {
        for (const tbTrackLODRow& level : kTrackLODTable) {
            levels.push_back(std::make_unique<Mesh::tbLoftLODDesc>(std::wstring(level.name), level.distance,
                                                                   level.stepFactor, 1.0f));
        }
    }
    // Plain pointers to the levels go into the descriptions, so `levels` must outlive `styles`.
    // Growing the vector would not break them, since each level has its own heap allocation.
    std::vector<const Mesh::tbLoftLODDesc*> levelList;
    for (const auto& level : levels) {
        levelList.push_back(level.get());
    }
    // Read before the new record is appended, so the first style gets index 0. An empty `rows`
    // still appends a record and keeps later indexes in step.
    const int style = static_cast<int>(styles.size());
    auto record = std::make_unique<tbTrackLoftDesc>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const tbLoftDescRow& row = rows[i];
        const int index = static_cast<int>(i);
        // The reference points into a vector that grows on the next pass, so it is used only
        // within this one. The pointer taken from it below stays good, because the section itself
        // does not move.
        auto& section = record->crossSections.emplace_back(std::make_unique<Spline::tbCrossSectionDesc>(
            L"Track Cross Section Desc - " + std::to_wstring(index), MakeProfile(row, style, index), 0.0f));
        // Applies to rows 13 and 14 of a 15-row style. The row count is the sole test, so giving
        // another style 15 rows would change the tiling of its last two as well.
        const float vScale =
            rows.size() == kWalkwayStyleRows && i >= kWalkwayStyleRows - 2 ? kWalkwayStairsVScale : 1.0f;
        // Percentages become fractions and the texture scale is doubled: a row with 8, 95 and 1
        // yields 0.08, 0.95 and a u scale of 2.
        record->descs.push_back(std::make_unique<Mesh::tbLoftDesc>(
            L"Track Loft Desc - " + std::to_wstring(index),
            std::vector<const Spline::tbCrossSectionDesc*>{section.get()}, levelList,
            TrackRowMaterialName(row.material, L"Track Material", L"Track Transparent Material"), 2,
            static_cast<float>(row.start / 100.0), static_cast<float>(row.end / 100.0),
            static_cast<float>(2.0 * row.textureScale), vScale, 0.5f, 0.0f, std::uint8_t{1}));
    }
    styles.push_back(std::move(record));
    return 1;
}

int CreateTrackLoftEntities(std::span<const tbLoftEntityRow> rows, int detailLevel,
                            tbLoftEntityList& entities) {
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    // The two folders hold files of the same relative names, so `detailLevel` changes just the
    // prefix, and with it the mesh names derived from the paths.
    const std::wstring folder = detailLevel != 0 ? L"Level1\\Models\\" : L"Level1_LP\\Models\\";
    const std::wstring flareMaterial = L"Common" + Widen(kCommonTextureTable[kCommonLensFlare]);
    const std::wstring stairMaterial = L"Common" + Widen(kCommonTextureTable[kCommonStair]);
    auto entity = std::make_unique<tbLoftEntity>();
    for (const tbLoftEntityRow& row : rows) {
        const std::wstring material =
            TrackRowMaterialName(row.material, L"Tie Material", L"Tie Transparent Material");
        tbMeshGroupDesc group;
        group.material = material;
        // For the nearest tie model at full detail, "steel\rc_1_br.X" becomes
        // "Level1\Models\steel\rc_1_br.stm" with start distance 0.
        for (std::size_t level = 0; level < row.models.size(); ++level) {
            std::wstring path = folder + Widen(row.models[level]);
            ChangeAssetExtension(path, L".stm");
            group.lods.emplace_back(kLodDistanceStep * static_cast<float>(level),
                                    std::vector<std::wstring>{path});
        }
        // The nearest level's path names the mesh, so rows with the same model, such as the left
        // and right lamp posts, ask for the same mesh and differ in their offsets.
        std::wstring name = group.lods.front().partFiles.front();
        // See-through ties use the same files as the opaque ones. Without the suffix they would
        // ask for a name already in use and receive the mesh with the opaque material.
        if (row.material == kTieTransparentMaterial) {
            name += L"T";
        }
        auto part = std::make_unique<tbLoftEntityPart>();
        // Decided by material name alone, so flares are billboards even when CreateTrackMaterials
        // made the plain bumped form for that row.
        if (material == flareMaterial) {
            part->mesh = meshes->CreateBillboard(name, material, nullptr, 0, nullptr);
            part->scale = {kFlareScale, kFlareScale, kFlareScale};
        } else {
            // Exactly one group is passed, which is why index 0 below is the group to set.
            tbIStaticMesh* mesh = meshes->CreateStaticMeshFromGroups(name, {group}, 0, nullptr);
            // A static mesh's groups are static groups.
            static_cast<tbIStaticGroup*>(mesh->GetMeshGroup(0))->SetGroupValueA(1);
            part->mesh = mesh;
        }
        part->offset = {static_cast<float>(row.x), static_cast<float>(row.y), 0.0f};
        part->spacing = static_cast<float>(row.spacing);
        // Compares the full material name, so the copies of any row using the common stair texture
        // stay level.
        part->keepLevel = material == stairMaterial;
        entity->parts.push_back(std::move(part));
    }
    // Appended even when `rows` is empty, so the position in `entities` keeps matching the style
    // index.
    entities.push_back(std::move(entity));
    return 1;
}

}  // namespace Tamber
