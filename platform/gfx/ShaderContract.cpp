/*
 * Supplies the GLSL text the device wraps around a shader's body, and the attribute slot of each
 * vertex element. A prelude is a fixed head, then the stage's register names from
 * RegisterDeclarations, then an end piece that renames the shader's main to wc_ShaderMain. The
 * epilogue undoes the rename and defines the real main, which calls the shader's. Prelude, body
 * and epilogue must therefore be of one stage and joined in that order. AttributeLocation and the
 * locations written in the vertex prelude are two copies of one table and must change together.
 */
#include "platform/gfx/ShaderContract.h"

#include <string>

#include "platform/gfx/ShaderRegisters.h"

namespace platform::gfx {

namespace {

// The device's own uniform block, the same in both stages.
#define WC_DEVICE_BLOCK                                                                               \
    "layout(std140) uniform wc_DeviceBlock {\n"                                                       \
    "    vec4 wc_Viewport;       // x, y, width, height in pixels\n"                                  \
    "    vec4 wc_PixelShift;     // xy: clip-space shift per unit w; z: 1 = map depth 0..1\n"         \
    "    vec4 wc_ClipPlane0;     // clip-space user clip plane 0\n"                                   \
    "    vec4 wc_AlphaTest;      // x: compare function, y: reference 0..255\n"                       \
    "    vec4 wc_FixedFunction;  // x: pre-transformed positions, y: sampler 0 holds a 2-D texture\n" \
    "};\n"

// The argument is a string literal, "out" or "in", that is pasted before each name. One list thus
// serves both stages, which keeps names and types equal, as linking the two stages requires.
#define WC_VARYINGS(q)                                                                                    \
    q " vec4 v_Color0;\n" q " vec4 v_Color1;\n" q " vec4 v_TexCoord0;\n" q " vec4 v_TexCoord1;\n" q       \
      " vec4 v_TexCoord2;\n" q " vec4 v_TexCoord3;\n" q " vec4 v_TexCoord4;\n" q " vec4 v_TexCoord5;\n" q \
      " vec4 v_TexCoord6;\n" q " vec4 v_TexCoord7;\n"

// The #version line has to stay first, since GLSL allows only white space and comments before it.
// a_Position1 is a macro for a_BlendWeight because two attributes of their own could not both rely
// on location 1.
constexpr char kVertexPrelude[] =
    "#version 330 core\n"
    "uniform vec4 vc[256];\n" WC_DEVICE_BLOCK
    "layout(location = 0) in vec4 a_Position;\n"
    "layout(location = 1) in vec4 a_BlendWeight;\n"
    "#define a_Position1 a_BlendWeight\n"
    "layout(location = 2) in vec4 a_BlendIndices;\n"
    "layout(location = 3) in vec4 a_Normal;\n"
    "layout(location = 4) in vec4 a_Color0;\n"
    "layout(location = 5) in vec4 a_Color1;\n"
    "layout(location = 6) in vec4 a_TexCoord0;\n"
    "layout(location = 7) in vec4 a_TexCoord1;\n"
    "layout(location = 8) in vec4 a_TexCoord2;\n"
    "layout(location = 9) in vec4 a_TexCoord3;\n"
    "layout(location = 10) in vec4 a_TexCoord4;\n"
    "layout(location = 11) in vec4 a_TexCoord5;\n"
    "layout(location = 12) in vec4 a_TexCoord6;\n"
    "layout(location = 13) in vec4 a_TexCoord7;\n"
    "layout(location = 14) in vec4 a_Tangent;\n"
    "layout(location = 15) in vec4 a_Binormal;\n" WC_VARYINGS("out")
    "vec4 TransformByRegisters(vec4 v, int first) {\n"
    "    return vec4(dot(v, vc[first]), dot(v, vc[first + 1]), dot(v, vc[first + 2]), dot(v, vc[first + 3]));\n"
    "}\n";

// After the register names, before the shader's own text.
constexpr char kPreludeEnd[] =
    "#define main wc_ShaderMain\n"
    "#line 1\n";

// Direct3D's conventions applied after the shader: clip plane 0 on the
// shader's own clip position, the pixel-centre shift, y flipped so that
// rows run from the top in every target, and depth 0..1 when the driver
// cannot be told so.
constexpr char kVertexEpilogue[] =
    "\n#undef main\n"
    "void main() {\n"
    "    v_Color0 = vec4(1.0);\n"
    "    v_Color1 = vec4(0.0);\n"
    "    v_TexCoord0 = vec4(0.0);\n"
    "    v_TexCoord1 = vec4(0.0);\n"
    "    v_TexCoord2 = vec4(0.0);\n"
    "    v_TexCoord3 = vec4(0.0);\n"
    "    v_TexCoord4 = vec4(0.0);\n"
    "    v_TexCoord5 = vec4(0.0);\n"
    "    v_TexCoord6 = vec4(0.0);\n"
    "    v_TexCoord7 = vec4(0.0);\n"
    "    wc_ShaderMain();\n"
    "    vec4 p = gl_Position;\n"
    "    gl_ClipDistance[0] = dot(p, wc_ClipPlane0);\n"
    "    p.xy += wc_PixelShift.xy * p.w;\n"
    "    p.y = -p.y;\n"
    "    if (wc_PixelShift.z > 0.5) {\n"
    "        p.z = 2.0 * p.z - p.w;\n"
    "    }\n"
    "    gl_Position = p;\n"
    "}\n";

// o_Color is declared here, not in the shader, so that the alpha-testing epilogue can read the
// finished colour by a known name.
constexpr char kFragmentPrelude[] =
    "#version 330 core\n"
    "uniform vec4 pc[32];\n" WC_DEVICE_BLOCK WC_VARYINGS("in") "layout(location = 0) out vec4 o_Color;\n";

// Needed even with nothing to add: the prelude has renamed the shader's main, so without this the
// program would have no entry point.
constexpr char kFragmentEpilogue[] =
    "\n#undef main\n"
    "void main() {\n"
    "    wc_ShaderMain();\n"
    "}\n";

// The alpha test compares the 8-bit alpha with the reference, as Direct3D's
// fixed-function test did. Only programs drawn with the test on carry it: on
// a software rasteriser a discard in the shader costs every pixel, taken or
// not.
constexpr char kAlphaTestedFragmentEpilogue[] =
    "\n#undef main\n"
    "bool wc_AlphaPasses(float alpha) {\n"
    "    float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);\n"
    "    float r = wc_AlphaTest.y;\n"
    "    int f = int(wc_AlphaTest.x + 0.5);\n"
    "    if (f == 1) return false;\n"
    "    if (f == 2) return a < r;\n"
    "    if (f == 3) return a == r;\n"
    "    if (f == 4) return a <= r;\n"
    "    if (f == 5) return a > r;\n"
    "    if (f == 6) return a != r;\n"
    "    if (f == 7) return a >= r;\n"
    "    return true;\n"
    "}\n"
    "void main() {\n"
    "    wc_ShaderMain();\n"
    "    if (!wc_AlphaPasses(o_Color.a)) {\n"
    "        discard;\n"
    "    }\n"
    "}\n";

#undef WC_DEVICE_BLOCK
#undef WC_VARYINGS

}  // namespace

// Each result must equal the layout(location) number of the matching attribute in kVertexPrelude.
// A usage index outside the listed range gives -1 instead of spilling into a neighbour's slot.
int AttributeLocation(DeclUsage usage, int usageIndex) {
    switch (usage) {
        case DeclUsage::Position:
            // POSITION1 shares location 1 with BLENDWEIGHT0, so one declaration cannot feed both.
            return usageIndex == 0 ? 0 : (usageIndex == 1 ? 1 : -1);
        case DeclUsage::PositionTransformed:
            return usageIndex == 0 ? 0 : -1;
        case DeclUsage::BlendWeight:
            return usageIndex == 0 ? 1 : -1;
        case DeclUsage::BlendIndices:
            return usageIndex == 0 ? 2 : -1;
        case DeclUsage::Normal:
            return usageIndex == 0 ? 3 : -1;
        case DeclUsage::Color:
            // The range is checked before the addition: COLOR1 gives 5, while index 2 would give
            // 6, the slot of TEXCOORD0.
            return usageIndex >= 0 && usageIndex <= 1 ? 4 + usageIndex : -1;
        case DeclUsage::TexCoord:
            // TEXCOORD7 gives 13, the last slot before the tangent at 14.
            return usageIndex >= 0 && usageIndex <= 7 ? 6 + usageIndex : -1;
        case DeclUsage::Tangent:
            return usageIndex == 0 ? 14 : -1;
        case DeclUsage::Binormal:
            return usageIndex == 0 ? 15 : -1;
    }
    return -1;
}

std::string_view VertexPrelude() {
    static const std::string prelude =
        kVertexPrelude + RegisterDeclarations(RegisterFile::Vertex) + kPreludeEnd;
    return prelude;
}
std::string_view FragmentPrelude() {
    static const std::string prelude =
        kFragmentPrelude + RegisterDeclarations(RegisterFile::Pixel) + kPreludeEnd;
    return prelude;
}
// The wrapper sets the varying defaults before calling the shader, as the reverse order would wipe
// its outputs. The clip distance is taken before the shift and flip, because the plane is meant
// for the unmodified position. The depth step maps 0..w to -w..w: z = 0.25 with w = 1 becomes
// -0.5.
std::string_view VertexEpilogue() {
    return kVertexEpilogue;
}
// With the test on, alpha is rounded to 0..255 before comparing. Alpha 0.5 becomes floor(127.5 +
// 0.5) = 128, so against reference 128 function 7 (>=) keeps the pixel and function 5 (>) discards
// it.
std::string_view FragmentEpilogue(bool alphaTest) {
    return alphaTest ? kAlphaTestedFragmentEpilogue : kFragmentEpilogue;
}

}  // namespace platform::gfx
