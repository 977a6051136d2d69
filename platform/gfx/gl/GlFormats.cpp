/*
 * Maps each Direct3D-style format to the OpenGL storage, client layout and channel swizzle that
 * stand in for it. ToGl picks the case and one of three small builders fills a GlFormat for
 * colour, compressed or depth data. Fields a builder doesn't set keep their defaults, so an
 * unmapped format comes back with known false.
 */
#include "platform/gfx/gl/GlFormats.h"

namespace platform::gfx::gl {

namespace {

// Each swizzle lists the sources for the sampled red, green, blue and alpha in that order.
// kOpaque, for instance, returns alpha as 1 whatever the stored fourth byte holds.
constexpr std::array<GLint, 4> kIdentity{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
constexpr std::array<GLint, 4> kOpaque{GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
constexpr std::array<GLint, 4> kRedOnly{GL_RED, GL_ONE, GL_ONE, GL_ONE};
constexpr std::array<GLint, 4> kRedGreen{GL_RED, GL_GREEN, GL_ONE, GL_ONE};
constexpr std::array<GLint, 4> kLuminance{GL_RED, GL_RED, GL_RED, GL_ONE};
// Two-channel storage keeps luminance in red and alpha in green, so a stored pair (L, A) samples
// as (L, L, L, A).
constexpr std::array<GLint, 4> kLuminanceAlpha{GL_RED, GL_RED, GL_RED, GL_GREEN};
constexpr std::array<GLint, 4> kAlphaOnly{GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};

GlFormat Colour(GLenum internal, GLenum format, GLenum type, std::array<GLint, 4> swizzle, bool renderable) {
    GlFormat f;
    f.known = true;
    f.internalFormat = internal;
    f.format = format;
    f.type = type;
    f.swizzle = swizzle;
    f.renderable = renderable;
    return f;
}

// Leaves the client format and type at 0, since compressed uploads pass the internal format and a
// byte count instead.
GlFormat Compressed(GLenum internal) {
    GlFormat f;
    f.known = true;
    f.internalFormat = internal;
    f.compressed = true;
    return f;
}

// Leaves renderable false; depth and stencil are reported through their own flags.
GlFormat Depth(GLenum internal, bool stencil) {
    GlFormat f;
    f.known = true;
    f.internalFormat = internal;
    f.depth = true;
    f.stencil = stencil;
    return f;
}

}  // namespace

// The result is a plain value, so callers should test known before using the other fields.
GlFormat ToGl(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
            // A little-endian 32-bit ARGB value lies in memory as B, G, R, A, which is what
            // GL_BGRA with unsigned bytes reads.
            return Colour(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kIdentity, true);
        case Format::X8R8G8B8:
            return Colour(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kOpaque, true);
        case Format::A8B8G8R8:
            return Colour(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kIdentity, true);
        case Format::X8B8G8R8:
            return Colour(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kOpaque, true);
        case Format::R8G8B8:
            return Colour(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, kIdentity, false);
        case Format::R5G6B5:
            return Colour(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kIdentity, false);
        case Format::X1R5G5B5:
            // The REV layout puts the first component, blue, in the lowest five bits and alpha in
            // the top bit. The swizzle then hides that bit, which is the only difference from
            // A1R5G5B5.
            return Colour(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kOpaque, false);
        case Format::A1R5G5B5:
            return Colour(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kIdentity, false);
        case Format::A4R4G4B4:
            return Colour(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, kIdentity, false);
        case Format::A8:
            return Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, kAlphaOnly, false);
        case Format::L8:
            return Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, kLuminance, false);
        case Format::A8L8:
            return Colour(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, kLuminanceAlpha, false);
        case Format::V8U8:
            // Signed bytes go into signed normalised storage, so 127 samples as 1.0 and -127 as
            // -1.0.
            return Colour(GL_RG8_SNORM, GL_RG, GL_BYTE, kRedGreen, false);
        case Format::L16:
            return Colour(GL_R16, GL_RED, GL_UNSIGNED_SHORT, kLuminance, false);
        case Format::G16R16:
            return Colour(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, kRedGreen, true);
        case Format::A16B16G16R16:
            return Colour(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, kIdentity, true);
        case Format::R16F:
            return Colour(GL_R16F, GL_RED, GL_HALF_FLOAT, kRedOnly, true);
        case Format::G16R16F:
            return Colour(GL_RG16F, GL_RG, GL_HALF_FLOAT, kRedGreen, true);
        case Format::A16B16G16R16F:
            return Colour(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, kIdentity, true);
        case Format::R32F:
            return Colour(GL_R32F, GL_RED, GL_FLOAT, kRedOnly, true);
        case Format::G32R32F:
            return Colour(GL_RG32F, GL_RG, GL_FLOAT, kRedGreen, true);
        case Format::A32B32G32R32F:
            return Colour(GL_RGBA32F, GL_RGBA, GL_FLOAT, kIdentity, true);
        case Format::DXT1:
            return Compressed(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
        case Format::DXT3:
            return Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
        case Format::DXT5:
            return Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
        case Format::D16:
            return Depth(GL_DEPTH_COMPONENT16, false);
        case Format::D24X8:
            return Depth(GL_DEPTH_COMPONENT24, false);
        case Format::D24S8:
            return Depth(GL_DEPTH24_STENCIL8, true);
        case Format::D32:
            return Depth(GL_DEPTH_COMPONENT32, false);
        // Falls out to the empty result, as does any value not listed.
        case Format::Unknown:
            break;
    }
    return {};
}

}  // namespace platform::gfx::gl
