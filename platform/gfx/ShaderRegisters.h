#pragma once

#include <span>
#include <string>
#include <string_view>

// The register map of the data set's shaders: which constant registers hold
// what. The engine writes through these names, the shader prelude declares
// each as a GLSL `const int` of its first register (so `vc[g_vLightDir]`,
// `TransformByRegisters(world, g_matWorldViewProj)`) and the recording
// device prints them. Names are those of the shaders' constant tables; a
// register two shader families read apart has one entry per family, and a
// family whose table reuses another's names prefixes them ("Terrain_").

namespace platform::gfx {

enum class RegisterFile { Vertex, Pixel };

// `count` registers from `first`; a matrix takes four.
struct ShaderRegister {
    RegisterFile file;
    int first;
    int count;
    std::string_view name;
};

constexpr ShaderRegister Vertex(int first, int count, std::string_view name) {
    return {.file = RegisterFile::Vertex, .first = first, .count = count, .name = name};
}
constexpr ShaderRegister Pixel(int first, int count, std::string_view name) {
    return {.file = RegisterFile::Pixel, .first = first, .count = count, .name = name};
}

namespace registers {

// Vertex registers every shader may read, loaded by the render-state manager.
inline constexpr ShaderRegister kZero = Vertex(0, 1, "g_vZero");
inline constexpr ShaderRegister kConstants = Vertex(1, 1, "g_vConstants");
inline constexpr ShaderRegister kLightDirection = Vertex(2, 1, "g_vLightDir");
// The first texture's (or the loft group's) constant colour.
inline constexpr ShaderRegister kTextureConstant = Vertex(3, 1, "g_vTextureConstant");
// The ambient colour of the older vertex programs.
inline constexpr ShaderRegister kAmbientColor = Vertex(4, 1, "g_vAmbientColor");
inline constexpr ShaderRegister kFogRange = Vertex(5, 1, "g_vFogRange");

// Vertex registers the mesh renders load per draw.
inline constexpr ShaderRegister kCameraPosition = Vertex(6, 1, "g_vCameraPos");
// x: the registers of one instance matrix (the slot stride); billboards put
// their two scale factors in x, y.
inline constexpr ShaderRegister kBatchControl = Vertex(7, 1, "g_vBatchControl");
inline constexpr ShaderRegister kWorldViewProjection = Vertex(8, 4, "g_matWorldViewProj");
inline constexpr ShaderRegister kWorldView = Vertex(12, 4, "g_matWorldView");
inline constexpr ShaderRegister kTextureScale = Vertex(20, 1, "g_vTexScale");
// The shadow light's matrix into light-map texture space ("LightMap Vertex Shader").
inline constexpr ShaderRegister kLightMapMatrix = Vertex(21, 4, "g_matLightMap");
// Instance slot s (1 to 14) holds its element's world matrix at 40 + 4 (s - 1).
inline constexpr ShaderRegister kInstances = Vertex(40, 56, "g_matInstances");
inline constexpr ShaderRegister kViewToLight = Vertex(96, 4, "g_matViewToLightSpace");
inline constexpr ShaderRegister kWorldToLight = Vertex(120, 4, "g_matWorldToLightSpace");
inline constexpr ShaderRegister kLightCount = Vertex(124, 1, "g_v4Num_Lights");
// Up to 25 bone matrices of one skinned batch.
inline constexpr ShaderRegister kBonePalette = Vertex(126, 100, "g_matBonePalette");
// Slot s (1 to 14) reads its element's first palette entry from x of 226 + s - 1.
inline constexpr ShaderRegister kPaletteBases = Vertex(226, 14, "g_vPaletteBases");

// Vertex registers of the scrolling materials (waterfall, mist).
inline constexpr ShaderRegister kScroll = Vertex(16, 1, "g_vScroll");
inline constexpr ShaderRegister kMistShape = Vertex(17, 1, "g_vMistShape");

// Vertex registers of the billboard programs: ten slots per batch.
inline constexpr ShaderRegister kCameraRight = Vertex(16, 1, "g_vVecRight");
inline constexpr ShaderRegister kCameraUp = Vertex(17, 1, "g_vVecUp");
inline constexpr ShaderRegister kWorldOffsets = Vertex(36, 10, "g_v4World_Offset");
inline constexpr ShaderRegister kScalePool = Vertex(46, 10, "g_v4Scale_Pool");
inline constexpr ShaderRegister kUVPool = Vertex(56, 10, "g_v4UV_Pool");
// (1 / screen width, 1 / screen height, 2, -1) for screen-space billboards.
inline constexpr ShaderRegister kScreenScale = Vertex(66, 1, "g_vScreenScale");
inline constexpr ShaderRegister kWindOffsets = Vertex(78, 18, "g_v4Wind_Offsets");

// Vertex registers the terrain's programs read apart from the mesh family's
// (the terrain also reads kZero, kConstants, kLightDirection, kFogRange,
// kWorldViewProjection and kWorldToLight). Their table's names collide with
// the mesh family's, so each carries the family's prefix.
inline constexpr ShaderRegister kTerrainTextureScales = Vertex(6, 1, "Terrain_g_vTexScale");
inline constexpr ShaderRegister kTerrainTextureOffset = Vertex(12, 4, "Terrain_g_matTexTrans");
inline constexpr ShaderRegister kTerrainTangent = Vertex(16, 1, "Terrain_g_vTangent");
inline constexpr ShaderRegister kTerrainCameraPosition = Vertex(18, 1, "Terrain_g_vCameraPos");
// Five level slots each: the patch, then its -z, +x, +z and -x edges.
inline constexpr ShaderRegister kTerrainLevelSelectors = Vertex(23, 5, "Terrain_g_vLODCenterMFM");
inline constexpr ShaderRegister kTerrainNextLevelSelectors = Vertex(28, 5, "Terrain_g_vLODCenterMTM");
inline constexpr ShaderRegister kTerrainMorphFractions = Vertex(33, 5, "Terrain_g_vLODCenterMF");
inline constexpr ShaderRegister kTerrainWorldView = Vertex(38, 4, "Terrain_g_matWorldView");
inline constexpr ShaderRegister kTerrainWorld = Vertex(90, 4, "Terrain_g_matWorld");
inline constexpr ShaderRegister kTerrainViewToLight = Vertex(94, 4, "Terrain_g_matViewToLightSpace");

// Vertex registers of the water surface's programs, which read none of the
// mesh family's.
inline constexpr ShaderRegister kWaterViewProjection = Vertex(0, 4, "Water_g_matViewProj");
inline constexpr ShaderRegister kWaterWorld = Vertex(4, 4, "Water_g_matWorld");
// (1, -1, -1, 0.5), loaded with the three after it; no program reads it.
inline constexpr ShaderRegister kWaterSigns = Vertex(15, 1, "Water_g_vSigns");
// (scale, offset, unused, 1): world x and z to bump coordinates.
inline constexpr ShaderRegister kWaterBumpCoordinates = Vertex(16, 1, "Water_g_vBumpCoordinates");
inline constexpr ShaderRegister kWaterCameraPosition = Vertex(17, 1, "Water_g_vCameraPos");
// (slope, bias): the fog factor over view depth.
inline constexpr ShaderRegister kWaterFog = Vertex(18, 1, "Water_g_vFogLine");
inline constexpr ShaderRegister kWaterSunColor = Vertex(94, 1, "Water_g_vSunColor");
// The sun direction, w the highlight's power.
inline constexpr ShaderRegister kWaterSun = Vertex(95, 1, "Water_g_vSun");

// Vertex registers of the leaf-cluster programs beyond the mesh family's:
// one wind vector per wind key, all still (0, 0, 0, 1); no program reads them.
inline constexpr ShaderRegister kLeafWindOffsets = Vertex(18, 18, "Leaf_g_v4Wind_Offsets");

// Pixel registers the mesh renders load per draw.
inline constexpr ShaderRegister kAmbientLight = Pixel(0, 1, "g_vAmbientLightColor");
inline constexpr ShaderRegister kDirectionalLight = Pixel(1, 1, "g_vDirectionalLightColor");
inline constexpr ShaderRegister kFogColor = Pixel(2, 1, "g_vFogColor");
inline constexpr ShaderRegister kLightingCoefficient = Pixel(3, 1, "g_fLightingCoefficient");
// The render-state manager's shader options X and Y as 1 or 0.
inline constexpr ShaderRegister kOptions = Pixel(4, 1, "g_v4Options");
// The scrolling materials' cross-fade weights, one per register in w.
inline constexpr ShaderRegister kScrollWeights = Pixel(5, 3, "g_vScrollWeights");

// Pixel registers of the water surface's program: the bump map's 2 x 2
// matrix (m11, m12, m21, m22) per look-up, then the fog colour.
inline constexpr ShaderRegister kWaterReflectionBump = Pixel(1, 1, "Water_g_vReflectionBump");
inline constexpr ShaderRegister kWaterRefractionBump = Pixel(2, 1, "Water_g_vRefractionBump");
inline constexpr ShaderRegister kWaterFresnelBump = Pixel(3, 1, "Water_g_vFresnelBump");
inline constexpr ShaderRegister kWaterFogColor = Pixel(4, 1, "Water_g_vFogColor");

}  // namespace registers

// Every entry above in the order above: the mesh family's before the
// materials', the billboards', the terrain's, the water's and the leaves',
// then the pixel registers. No two share a name.
std::span<const ShaderRegister> ShaderRegisters();

// How the recording device names register `reg`: the names of the entries
// that start there, joined by '/'; else the first entry in ShaderRegisters
// order that holds it, with the offset ("g_matInstances+4"); else the number.
std::string RegisterLabel(RegisterFile file, int reg);

// The GLSL declarations of one file's names, one `const int` a line.
std::string RegisterDeclarations(RegisterFile file);

}  // namespace platform::gfx
