#include "platform/gfx/ShaderRegisters.h"

#include <fmt/format.h>

namespace platform::gfx {

namespace {

using namespace registers;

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
    kAmbientLight,
    kDirectionalLight,
    kFogColor,
    kLightingCoefficient,
    kOptions,
    kScrollWeights,
};

}  // namespace

std::span<const ShaderRegister> ShaderRegisters() {
    return kShaderRegisters;
}

std::string RegisterLabel(RegisterFile file, int reg) {
    std::string starting;
    for (const ShaderRegister& entry : kShaderRegisters) {
        if (entry.file == file && entry.first == reg) {
            starting += starting.empty() ? "" : "/";
            starting += entry.name;
        }
    }
    if (!starting.empty()) {
        return starting;
    }
    for (const ShaderRegister& entry : kShaderRegisters) {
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
            text += fmt::format("const int {} = {};\n", entry.name, entry.first);
        }
    }
    return text;
}

}  // namespace platform::gfx
