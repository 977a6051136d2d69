#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/Loft/LoftDescs.h"
#include "game/track/TrackLooks/TrackLookRows.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIMesh;
namespace Material {
class tbITexture;
}

// The loft descriptions of one track style, one per row of its table, with
// the profiles they sweep (which the descriptions point to).
struct tbTrackLoftDesc {
    virtual ~tbTrackLoftDesc() = default;

    std::vector<std::unique_ptr<Spline::tbCrossSectionDesc>> crossSections;
    std::vector<std::unique_ptr<Mesh::tbLoftDesc>> descs;
};

// The repeated mesh of one entity row.
struct tbLoftEntityPart {
    virtual ~tbLoftEntityPart() = default;

    // A three-level static mesh, or a billboard for the light flares; the
    // mesh manager's.
    tbIMesh* mesh = nullptr;
    // Across the track (x) and up (y); z is 0.
    platform::math::Vec3 offset;
    platform::math::Vec3 scale{1.0f, 1.0f, 1.0f};
    // Feet between copies; 0 or below places one copy at the start.
    float spacing = 0.0f;
    // The copies stay level instead of banking with the track.
    bool keepLevel = false;
};

// The repeated meshes of one track style.
struct tbLoftEntity {
    virtual ~tbLoftEntity() = default;

    std::vector<std::unique_ptr<tbLoftEntityPart>> parts;
};

using tbTrackLODDescList = std::vector<std::unique_ptr<Mesh::tbLoftLODDesc>>;
using tbTrackLoftDescList = std::vector<std::unique_ptr<tbTrackLoftDesc>>;
using tbLoftEntityList = std::vector<std::unique_ptr<tbLoftEntity>>;

// The tintable track textures the player's colour options change.
struct tbTrackTextures {
    Material::tbITexture* rail = nullptr;
    Material::tbITexture* railBridge = nullptr;
    Material::tbITexture* tie = nullptr;
    Material::tbITexture* tieBridge = nullptr;
    Material::tbITexture* support = nullptr;
};

// Which forms of the track materials to make.
struct tbTrackMaterialChoice {
    bool useEnvironmentMaps = true;
    bool useLensFlares = true;
    bool useAnimatedChain = true;
    // Where the steel's reflection cube lies: <levelFolder>\Textures\Steel.
    std::wstring levelFolder;
};

// The name of the material a row's index stands for: the track's own
// (`own` for -1, `seeThrough` for -2) or "Common" + the common path.
std::wstring TrackRowMaterialName(int material, std::wstring_view own, std::wstring_view seeThrough);

// Steps per node of a profile loop of `seed`: truncate(0.5 seed + 0.5) + 1,
// at least 3.
int ProfileStepsPerNode(int seed);

// Makes every track material through the material manager (a name in use
// keeps its material), tints the rail, tie and bridge textures red and the
// support texture white, and returns the five textures.
tbTrackTextures CreateTrackMaterials(const tbTrackMaterialChoice& choice);

// Appends the loft descriptions of the next style (its index is the list's
// length) made from `rows`: one profile spline "Track Cross Section Spline -
// <style> <row>" each through the spline manager. The first call fills
// `levels` with the four sweep levels. Returns 1.
int CreateTrackLoftDescs(std::span<const tbLoftDescRow> rows, tbTrackLODDescList& levels,
                         tbTrackLoftDescList& styles);

// Appends the loft entity of the next style made from `rows`: one mesh each
// through the mesh manager (a name in use gives the mesh already made), from
// the full-detail models when `detailLevel` is nonzero. Returns 1.
int CreateTrackLoftEntities(std::span<const tbLoftEntityRow> rows, int detailLevel,
                            tbLoftEntityList& entities);

}  // namespace Tamber
