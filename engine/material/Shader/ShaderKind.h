#pragma once

#include <string_view>

namespace Tamber::Material {

// The kind of a shader, from its file name by case-sensitive substring:
// "vso" or "xvu" compiled vertex code, "pso" or "xpu" compiled pixel code,
// "vsh" vertex assembly, "psh" pixel assembly, in that order of testing.
// Every kind is a GLSL source in the data set; compiled kinds come from the
// "Shaders" resources and assembly kinds from the "RawData" resources.
enum class tbShaderKind { None, CompiledVertex, CompiledPixel, AssemblyVertex, AssemblyPixel };

tbShaderKind ShaderKindOf(std::wstring_view fileName);

// Whether Apply sets the shader as the vertex shader: the file name holds
// "vsh", "vso" or "xvu". Every other name applies as a pixel shader.
bool AppliesAsVertexShader(std::wstring_view fileName);

// The resource type a kind loads its resources from.
std::wstring_view ResourceTypeOf(tbShaderKind kind);

}  // namespace Tamber::Material
