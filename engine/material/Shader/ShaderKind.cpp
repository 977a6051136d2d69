/*
 * Sorts shaders by tags found anywhere in the file name, folders included.
 */
#include "engine/material/Shader/ShaderKind.h"

namespace Tamber::Material {
namespace {

bool Holds(std::wstring_view name, std::wstring_view tag) {
    return name.find(tag) != std::wstring_view::npos;
}

}  // namespace

// The first match wins: "vso\\a.psh" holds two tags and gives CompiledVertex.
tbShaderKind ShaderKindOf(std::wstring_view fileName) {
    if (Holds(fileName, L"vso") || Holds(fileName, L"xvu")) {
        return tbShaderKind::CompiledVertex;
    }
    if (Holds(fileName, L"pso") || Holds(fileName, L"xpu")) {
        return tbShaderKind::CompiledPixel;
    }
    if (Holds(fileName, L"vsh")) {
        return tbShaderKind::AssemblyVertex;
    }
    if (Holds(fileName, L"psh")) {
        return tbShaderKind::AssemblyPixel;
    }
    return tbShaderKind::None;
}

// Repeats the three vertex tags of ShaderKindOf, so a new vertex tag must be added in both places.
bool AppliesAsVertexShader(std::wstring_view fileName) {
    return Holds(fileName, L"vsh") || Holds(fileName, L"vso") || Holds(fileName, L"xvu");
}

// None is not an assembly kind, so it also gets "Shaders".
std::wstring_view ResourceTypeOf(tbShaderKind kind) {
    return kind == tbShaderKind::AssemblyVertex || kind == tbShaderKind::AssemblyPixel ? L"RawData"
                                                                                       : L"Shaders";
}

}  // namespace Tamber::Material
