#pragma once

#include <cstdint>

// Plain values of the graphics device. Every enumeration that the game's data
// files store as a number keeps the Direct3D 9 number, so a value read from a
// file passes straight through (a material's source blend 5 is
// Blend::SourceAlpha).

namespace platform::gfx {

// Texel and surface formats, by their Direct3D 9 numbers (the compressed ones
// by their four-character codes). Memory layouts are Direct3D's: A8R8G8B8 is
// one little-endian 32-bit word 0xAARRGGBB per texel (bytes B, G, R, A).
enum class Format : std::uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,
    A8B8G8R8 = 32,
    X8B8G8R8 = 33,
    G16R16 = 34,
    A16B16G16R16 = 36,
    L8 = 50,
    A8L8 = 51,
    V8U8 = 60,  // two signed bytes, u then v: bump maps (sampled as u, v, 1, 1)
    D32 = 71,
    D24S8 = 75,
    D24X8 = 77,
    D16 = 80,
    L16 = 81,
    R16F = 111,
    G16R16F = 112,
    A16B16G16R16F = 113,
    R32F = 114,
    G32R32F = 115,
    A32B32G32R32F = 116,
    DXT1 = 0x31545844,
    DXT3 = 0x33545844,
    DXT5 = 0x35545844,
};

// What a texture or surface is for.
enum class Usage : std::uint32_t {
    Default = 0,       // sampled; filled by Upload or Lock
    RenderTarget = 1,  // also drawn into (SetRenderTarget)
    Dynamic = 2,       // locked often
};

enum class IndexFormat : std::uint32_t {
    Index16 = 101,
    Index32 = 102,
};

enum class BufferUsage : std::uint32_t {
    Static = 0,   // written once or rarely
    Dynamic = 1,  // rewritten every frame
};

enum class PrimitiveType : std::uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

enum class CubeFace : std::uint32_t {
    PositiveX = 0,
    NegativeX = 1,
    PositiveY = 2,
    NegativeY = 3,
    PositiveZ = 4,
    NegativeZ = 5,
};

enum class TextureType : std::uint32_t {
    Texture2D,
    Cube,
    Volume,
};

// Render states by their Direct3D 9 numbers. Values are 32-bit as Direct3D
// stores them; DepthBias and SlopeScaleDepthBias hold the bits of a float.
enum class RenderState : std::uint32_t {
    ZEnable = 7,              // 0 off, 1 on (2, w-buffering, is treated as on)
    FillMode = 8,             // FillMode
    ZWriteEnable = 14,        // 0 / 1
    AlphaTestEnable = 15,     // 0 / 1; done in the fragment epilogue
    SourceBlend = 19,         // Blend
    DestinationBlend = 20,    // Blend
    CullMode = 22,            // Cull
    ZFunction = 23,           // Compare
    AlphaReference = 24,      // 0..255
    AlphaFunction = 25,       // Compare
    AlphaBlendEnable = 27,    // 0 / 1
    FogEnable = 28,           // kept for callers; shaders do fog
    StencilEnable = 52,       // 0 / 1
    StencilFail = 53,         // StencilOp
    StencilZFail = 54,        // StencilOp
    StencilPass = 55,         // StencilOp
    StencilFunction = 56,     // Compare
    StencilReference = 57,    // 0..255
    StencilMask = 58,         // bit mask
    StencilWriteMask = 59,    // bit mask
    ClipPlaneEnable = 152,    // bit 0: user clip plane 0 (gl_ClipDistance[0])
    ColorWriteEnable = 168,   // ColorWrite bits
    BlendOperation = 171,     // BlendOp
    ScissorTestEnable = 174,  // 0 / 1
    SlopeScaleDepthBias = 175,
    BlendFactor = 193,  // 0xAARRGGBB for Blend::BlendFactor
    DepthBias = 195,
    SeparateAlphaBlendEnable = 206,
    SourceBlendAlpha = 207,
    DestinationBlendAlpha = 208,
    BlendOperationAlpha = 209,
};

// Render-state numbers run below this bound.
inline constexpr std::uint32_t kRenderStateCount = 256;

enum class Cull : std::uint32_t {
    None = 1,
    Clockwise = 2,
    CounterClockwise = 3,  // the default: counter-clockwise triangles on screen are culled
};

enum class FillMode : std::uint32_t {
    Point = 1,
    Wireframe = 2,
    Solid = 3,
};

enum class Blend : std::uint32_t {
    Zero = 1,
    One = 2,
    SourceColor = 3,
    InverseSourceColor = 4,
    SourceAlpha = 5,
    InverseSourceAlpha = 6,
    DestinationAlpha = 7,
    InverseDestinationAlpha = 8,
    DestinationColor = 9,
    InverseDestinationColor = 10,
    SourceAlphaSaturate = 11,
    BothSourceAlpha = 12,         // source SourceAlpha, destination InverseSourceAlpha
    BothInverseSourceAlpha = 13,  // source InverseSourceAlpha, destination SourceAlpha
    BlendFactor = 14,
    InverseBlendFactor = 15,
};

enum class BlendOp : std::uint32_t {
    Add = 1,
    Subtract = 2,
    ReverseSubtract = 3,
    Min = 4,
    Max = 5,
};

enum class Compare : std::uint32_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class StencilOp : std::uint32_t {
    Keep = 1,
    Zero = 2,
    Replace = 3,
    IncrementSaturate = 4,
    DecrementSaturate = 5,
    Invert = 6,
    Increment = 7,
    Decrement = 8,
};

// Bits of RenderState::ColorWriteEnable.
enum ColorWrite : std::uint32_t {
    kColorWriteRed = 1,
    kColorWriteGreen = 2,
    kColorWriteBlue = 4,
    kColorWriteAlpha = 8,
    kColorWriteAll = 15,
};

// Sampler states by their Direct3D 9 numbers; they belong to the sampler
// register (s0...), not to the texture bound there.
enum class SamplerState : std::uint32_t {
    AddressU = 1,     // TextureAddress
    AddressV = 2,     // TextureAddress
    AddressW = 3,     // TextureAddress
    BorderColor = 4,  // 0xAARRGGBB
    MagFilter = 5,    // TextureFilter
    MinFilter = 6,    // TextureFilter
    MipFilter = 7,    // TextureFilter (None: level 0 only)
    MipLodBias = 8,   // bits of a float
    MaxMipLevel = 9,  // most detailed level used
    MaxAnisotropy = 10,
};

inline constexpr std::uint32_t kSamplerStateCount = 11;

enum class TextureFilter : std::uint32_t {
    None = 0,
    Point = 1,
    Linear = 2,
    Anisotropic = 3,
};

enum class TextureAddress : std::uint32_t {
    Wrap = 1,
    Mirror = 2,
    Clamp = 3,
    Border = 4,
    MirrorOnce = 5,
};

// Vertex element types by their Direct3D 9 numbers.
enum class DeclType : std::uint8_t {
    Float1 = 0,
    Float2 = 1,
    Float3 = 2,
    Float4 = 3,
    Color = 4,  // 0xAARRGGBB, read as normalised (r, g, b, a)
    UByte4 = 5,
    Short2 = 6,
    Short4 = 7,
    UByte4N = 8,
    Short2N = 9,
    Short4N = 10,
    UShort2N = 11,
    UShort4N = 12,
    Float16x2 = 15,
    Float16x4 = 16,
};

// Vertex element usages by their Direct3D 9 numbers. Each (usage, index)
// reads at a fixed attribute location (see ShaderContract.h).
enum class DeclUsage : std::uint8_t {
    Position = 0,
    BlendWeight = 1,
    BlendIndices = 2,
    Normal = 3,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    PositionTransformed = 9,  // x, y in render-target pixels, z depth, w = 1/w; no vertex shader
    Color = 10,
};

// One element of a vertex declaration.
struct VertexElement {
    std::uint16_t stream = 0;  // 0 or 1
    std::uint16_t offset = 0;  // bytes from the start of the vertex
    DeclType type = DeclType::Float3;
    DeclUsage usage = DeclUsage::Position;
    std::uint8_t usageIndex = 0;
};

// Clear targets, combinable.
enum ClearFlags : std::uint32_t {
    kClearTarget = 1,
    kClearDepth = 2,
    kClearStencil = 4,
};

// A rectangle in pixels, right and bottom exclusive, y down from the top row.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The viewport, in pixels of the current render target, y down from the top.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

// 0xAARRGGBB.
using Color32 = std::uint32_t;

// Converts each channel to 8 bits by truncation after clamping to [0, 1], as
// Direct3D's colour macros did: 0.5 becomes 127.
constexpr Color32 ColorFromFloats(float r, float g, float b, float a) {
    auto channel = [](float v) -> std::uint32_t {
        const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint32_t>(clamped * 255.0f);
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Facts about a format. Block-compressed formats store 4x4 texel blocks.
struct FormatInfo {
    bool known = false;
    bool compressed = false;
    bool depth = false;
    int bytesPerTexel = 0;  // 0 for compressed formats
    int bytesPerBlock = 0;  // compressed formats only
};

FormatInfo DescribeFormat(Format format);

// Bytes of one row of texels (of 4x4 blocks for compressed formats) at a width,
// and of a whole 2-D level; 0 for an unknown format.
int RowPitch(Format format, int width);
int LevelByteSize(Format format, int width, int height);

// Rows of a level as laid out in memory: height for plain formats, block rows
// for compressed ones.
int RowCount(Format format, int height);

// The size of mip level `level` of an extent (never below 1).
constexpr int MipExtent(int extent, int level) {
    const int e = extent >> level;
    return e < 1 ? 1 : e;
}

// Number of levels of a full mip chain down to 1x1x1.
int FullMipCount(int width, int height, int depth = 1);

}  // namespace platform::gfx
