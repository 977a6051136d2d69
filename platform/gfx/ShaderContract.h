#pragma once

#include <string_view>

#include "platform/gfx/Types.h"

// The contract between the device and every GLSL shader of the data set.
//
// A shader file holds the body of one stage in GLSL 3.30 without a #version
// line (one is ignored if present). The device prepends the stage's prelude
// (VertexPrelude / FragmentPrelude below, text in ShaderContract.cpp) and
// appends an epilogue, so a shader sees these names:
//
// Both stages
//   vc[256]        vertex registers c0..c255: `uniform vec4 vc[256];` (vertex stage only; 1,024
//                  components, the least a GL 3.3 vertex stage has)
//   pc[32]         pixel registers c0..c31: `uniform vec4 pc[32];` (fragment stage only)
//                  Registers keep their Direct3D numbers and stay set across shader changes. Matrices are
//                  sent transposed, as the engine always did, so register r holds column 0 of the matrix.
//   g_vLightDir, g_matWorldViewProj, Terrain_g_vTangent, Water_g_vSun, ...
//                  the register map's names (ShaderRegisters.h), each a `const int` of its first register
//                  in the stage of its file: `vc[g_vLightDir]`, `pc[g_vFogColor]`. The data set's programs
//                  read every register from one of these names, never by its number.
//   v_Color0, v_Color1, v_TexCoord0 .. v_TexCoord7
//                  the standard varyings (vec4), out in the vertex stage and in in the fragment stage,
//                  standing for Direct3D's COLOR0-1 and TEXCOORD0-7 outputs. Use these between stages so that
//                  any vertex shader pairs with any pixel shader and with the fixed-function stand-in (which
//                  reads v_Color0 and v_TexCoord0). Unwritten ones read (1,1,1,1) for v_Color0, 0 otherwise.
//
// Vertex stage
//   attributes, all `in vec4`, at fixed locations by Direct3D usage:
//     0  a_Position       POSITION0 (or POSITIONT: pixels x, y, depth z, 1/w)
//     1  a_BlendWeight    BLENDWEIGHT0; also POSITION1 under the name a_Position1 (one declaration uses one)
//     2  a_BlendIndices   BLENDINDICES0 (UByte4 reads 0..255)
//     3  a_Normal         NORMAL0
//     4  a_Color0         COLOR0 (white when the declaration has none)
//     5  a_Color1         COLOR1 (white when the declaration has none)
//     6..13 a_TexCoord0 .. a_TexCoord7
//     14 a_Tangent        TANGENT0
//     15 a_Binormal       BINORMAL0
//   Missing components read as Direct3D filled them: (0, 0, 0, 1).
//   gl_Position        written as Direct3D's oPos: clip space with depth 0..1 and y = +1 at the top. The
//                      epilogue applies the depth range, the target orientation and the pixel-centre rule,
//                      and sets gl_ClipDistance[0] from user clip plane 0; shaders do none of these.
//   TransformByRegisters(vec4 v, int first)  row vector v times the transposed matrix held in registers
//                      first..first+3, i.e. Direct3D's mul(v, M) with M sent from `first`.
//
// Fragment stage
//   o_Color            the colour output (location 0). While the alpha test is on, the device draws with a
//                      program whose epilogue applies it.
//   s0 .. s15          samplers: declare `uniform sampler2D sN;` (or samplerCube, sampler3D) under the name
//   of
//                      the sampler register; the device binds register N to texture unit N. Declare only
//                      those used.
//   gl_FragCoord.xy - 0.5 is Direct3D's VPOS (pixels from the top-left corner).
//
// Names beginning with wc_ belong to the device.

namespace platform::gfx {

// The attribute location of a vertex element's usage and usage index, or -1
// when the contract gives it none.
int AttributeLocation(DeclUsage usage, int usageIndex);

// The uniform-block binding point of wc_DeviceBlock.
inline constexpr int kDeviceBlockBinding = 0;

// The text the device puts before a shader's source, and after it; the
// fragment epilogue with or without the alpha test.
std::string_view VertexPrelude();
std::string_view FragmentPrelude();
std::string_view VertexEpilogue();
std::string_view FragmentEpilogue(bool alphaTest);

}  // namespace platform::gfx
