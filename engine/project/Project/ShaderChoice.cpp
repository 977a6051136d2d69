/*
 * Picks a shader pair and a texture list for one scene model from fixed tables. ChooseShaders
 * looks up the first layer's shader type, lets the billboard table decide for its own types, and
 * falls back on the model's kind when neither names a pair. Texture indices are read from the raw
 * layer image, while type, kind and grid flag come from the decoded record, so both lists must
 * describe the same model at the same index.
 */
#include "engine/project/Project/ShaderChoice.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/project/SceneFile/SceneRecordImages.h"

namespace Tamber::Project {
namespace {

// Points at string literals, so a pair can be copied freely and stays valid for the whole run.
struct tbShaderPair {
    const wchar_t* vertex;
    const wchar_t* pixel;
};

constexpr tbShaderPair kBumped{L"Bumped Vertex Shader", L"Bumped Pixel Shader"};
constexpr tbShaderPair kVegetation{L"Vegetation Vertex Shader", L"Vegetation Pixel Shader"};
constexpr tbShaderPair kVegetationBillboard{L"Vegetation Billboard Vertex Shader",
                                            L"Vegetation Billboard Pixel Shader"};
constexpr tbShaderPair kBones{L"Bones Vertex Shader", L"Bones Pixel Shader"};
constexpr tbShaderPair kBonesUnlit{L"Bones Unlit Vertex Shader", L"Bones Unlit Pixel Shader"};
constexpr tbShaderPair kAnimSnap{L"Billboard Vertex Shader Anim Snap", L"Billboard Pixel Shader Anim Snap"};
constexpr tbShaderPair kGroundScatter{L"Billboard Vertex Shader GASC", L"Billboard Pixel Shader GASC"};

struct tbTypeShaders {
    int type;
    tbShaderPair pair;
};

// Find returns the first matching row, so a second row for the same type would have no effect.
// Types 6 and 8 are absent because kBillboardShaders handles them.
constexpr tbTypeShaders kShadersByType[] = {
    {3, kBumped},
    {10, kBumped},
    {11, kBumped},
    {4, kVegetation},
    {5, kVegetationBillboard},
    {7, kBones},
    {23, kBones},
    {9, {L"Unlit Vertex Shader", L"Unlit Pixel Shader"}},
    {12, {L"CREF Bumped Vertex Shader", L"CREF Bumped Pixel Shader"}},
    {13, {L"Unlit Fade Vertex Shader", L"Unlit Fade Pixel Shader"}},
    {14, {L"Terrain Bumped Vertex Shader", L"Terrain Bumped Pixel Shader"}},
    {16, {L"LightMap Vertex Shader", L"LightMap Pixel Shader"}},
    {17, {L"Bumped Alpha Unlit Vertex Shader", L"Bumped Alpha Unlit Pixel Shader"}},
    {18, {L"Waterfall Vertex Shader", L"Waterfall Pixel Shader"}},
    {19, {L"Mist Vertex Shader", L"Mist Pixel Shader"}},
    {22, {L"Bones Vertex Shader No Spec", L"Bones Pixel Shader No Spec"}},
    {24, kBonesUnlit},
};

// The billboard types: an animated first texture takes kAnimSnap, a
// ground-scatter model kGroundScatter, any other `plain`.
struct tbBillboardShaders {
    int type;
    tbShaderPair plain;
};

constexpr tbBillboardShaders kBillboardShaders[] = {
    {6, {L"Billboard Vertex Shader Shadow Wind", L"Billboard Pixel Shader GASC"}},
    {8, {L"Billboard Vertex Shader Unlit", L"Billboard Pixel Shader Unlit"}},
};

// Keyed by model kind, not by shader type, and the same number can mean different things: 7 is a
// bones pair in the type table but a vegetation billboard pair here.
constexpr tbTypeShaders kShadersByKind[] = {
    {2, kBumped},     {3, {L"Billboard Vertex Shader", L"Billboard Pixel Shader"}},
    {4, kVegetation}, {7, kVegetationBillboard},
    {8, kBonesUnlit},
};

// Trees and leaves draw with two textures at most.
constexpr int kTwoTextureKinds[] = {4, 7};

template <std::size_t N>
std::optional<tbShaderPair> Find(const tbTypeShaders (&table)[N], int key) {
    for (const tbTypeShaders& row : table) {
        if (row.type == key) {
            return row.pair;
        }
    }
    return std::nullopt;
}

}  // namespace

bool ChooseShaders(const tbScene& scene, int modelIndex, tbShaderChoice& choice) {
    const tbProjectModel& model = scene.record.models[static_cast<std::size_t>(modelIndex)];
    const tbModelImages& images = scene.models[static_cast<std::size_t>(modelIndex)];
    std::vector<std::int32_t> textureIndices;
    // Only the first layer counts, and reading ends at the first -1: stored indices 5, 9, -1, 2
    // give just 5 and 9. The indices lie four bytes apart, so the third is read at kLayerTextures
    // + 8.
    if (!images.layers.empty()) {
        for (int t = 0; t < kLayerTextureCount; ++t) {
            const std::int32_t index =
                GetI32(images.layers[0], kLayerTextures + 4 * static_cast<std::size_t>(t));
            if (index == -1) {
                break;
            }
            textureIndices.push_back(index);
        }
    }
    // The emptiness test has to come first, since it guards the access to the first index.
    const bool animated =
        !textureIndices.empty() && scene.textures[static_cast<std::size_t>(textureIndices[0])].animated == 1;
    const int type = model.layers.empty() ? -1 : model.layers[0].shaderType;

    std::optional<tbShaderPair> pair = Find(kShadersByType, type);
    bool doubled = false;
    for (const tbBillboardShaders& row : kBillboardShaders) {
        if (row.type == type) {
            doubled = animated;
            // Animation takes precedence over the grid flag. A type 6 model with an animated first
            // texture gets kAnimSnap even when gridFlag is 1; without animation, gridFlag 1 gives
            // kGroundScatter and 0 the row's plain pair.
            pair = animated ? kAnimSnap : model.gridFlag == 1 ? kGroundScatter : row.plain;
        }
    }
    if (!pair) {
        pair = Find(kShadersByKind, model.modelKind);
    }
    // Leaves before anything is written to the choice, which is how a failed call keeps the
    // caller's values intact.
    if (!pair) {
        return false;
    }
    choice.vertexShader = pair->vertex;
    choice.pixelShader = pair->pixel;
    choice.textures.clear();
    const bool twoAtMost = std::ranges::find(kTwoTextureKinds, model.modelKind) != std::end(kTwoTextureKinds);
    // The limit counts source indices, not entries in the result. A tree with three indices uses
    // the first two; if doubling applies as well, those two become four entries.
    for (std::size_t t = 0; t < textureIndices.size() && !(twoAtMost && t == 2); ++t) {
        const std::wstring& file = scene.textures[static_cast<std::size_t>(textureIndices[t])].fileName;
        choice.textures.push_back(file);
        // Repeats each file right after itself, so textures A and B come out as A, A, B, B. Only
        // types 6 and 8 with an animated first texture get here.
        if (doubled) {
            choice.textures.push_back(file);
        }
    }
    return true;
}

}  // namespace Tamber::Project
