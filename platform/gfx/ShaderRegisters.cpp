/*
 * Holds the register map as one compile-time table and answers every query by walking it in order.
 * RegisterDeclarations turns it into GLSL constants for the shader preludes, and RegisterLabel
 * turns a number back into names. Families reuse the same registers, so a number can match several
 * entries, and table order then decides the result.
 */
#include "platform/gfx/ShaderRegisters.h"

#include <fmt/format.h>

#include <cstddef>
#include <iterator>

namespace platform::gfx {

namespace {

using namespace registers;

// An entry defined in the header but not listed here gets no GLSL constant and no label.
constexpr ShaderRegister kShaderRegisters[] = {
    kZero,
    kConstants,
    kLightDirection,
    kTextureConstant,
    kAmbientColor,
    kFogRange,
    kCameraPosition,
    kBatchControl,
    kWorldViewProjection,
    kWorldView,
    kTextureScale,
    kLightMapMatrix,
    kInstances,
    kViewToLight,
    kWorldToLight,
    kLightCount,
    kBonePalette,
    kPaletteBases,
    kScroll,
    kMistShape,
    kCameraRight,
    kCameraUp,
    kWorldOffsets,
    kScalePool,
    kUVPool,
    kScreenScale,
    kWindOffsets,
    kTerrainTextureScales,
    kTerrainTextureOffset,
    kTerrainTangent,
    kTerrainCameraPosition,
    kTerrainLevelSelectors,
    kTerrainNextLevelSelectors,
    kTerrainMorphFractions,
    kTerrainWorldView,
    kTerrainWorld,
    kTerrainViewToLight,
    kWaterViewProjection,
    kWaterWorld,
    kWaterSigns,
    kWaterBumpCoordinates,
    kWaterCameraPosition,
    kWaterFog,
    kWaterSunColor,
    kWaterSun,
    kLeafWindOffsets,
    kAmbientLight,
    kDirectionalLight,
    kFogColor,
    kLightingCoefficient,
    kOptions,
    kScrollWeights,
    kWaterReflectionBump,
    kWaterRefractionBump,
    kWaterFresnelBump,
    kWaterFogColor,
};

// The shader prelude declares every name once, in one scope.
constexpr bool NamesAreUnique() {
    // Compares entries of both register files, so a vertex and a pixel register cannot share a
    // name either.
    for (std::size_t i = 0; i < std::size(kShaderRegisters); ++i) {
        for (std::size_t k = i + 1; k < std::size(kShaderRegisters); ++k) {
            if (kShaderRegisters[i].name == kShaderRegisters[k].name) {
                return false;
            }
        }
    }
    return true;
}
// A duplicate stops the build here, before it could reach a prelude as a redeclared constant.
static_assert(NamesAreUnique());

}  // namespace

std::span<const ShaderRegister> ShaderRegisters() {
    return kShaderRegisters;
}

std::string RegisterLabel(RegisterFile file, int reg) {
    std::string starting;
    for (const ShaderRegister& entry : kShaderRegisters) {
        // Collects every family's name: vertex register 17 gives
        // "g_vMistShape/g_vVecUp/Water_g_vCameraPos".
        if (entry.file == file && entry.first == reg) {
            starting += starting.empty() ? "" : "/";
            starting += entry.name;
        }
    }
    if (!starting.empty()) {
        return starting;
    }
    for (const ShaderRegister& entry : kShaderRegisters) {
        // Starts were handled above, so only the inside of a range is left. Vertex register 41
        // lies in three ranges, and the first listed wins: "g_matInstances+1".
        if (entry.file == file && reg > entry.first && reg < entry.first + entry.count) {
            return fmt::format("{}+{}", entry.name, reg - entry.first);
        }
    }
    return std::to_string(reg);
}

std::string RegisterDeclarations(RegisterFile file) {
    std::string text;
    for (const ShaderRegister& entry : kShaderRegisters) {
        if (entry.file == file) {
            // Only the first register is emitted, for example "const int g_vFogColor = 2;", so
            // shaders index onward from it themselves.
            text += fmt::format("const int {} = {};\n", entry.name, entry.first);
        }
    }
    return text;
}

}  // namespace platform::gfx
