/*
 * Turns the Direct3D-style state recorded in m_state into OpenGL state, and streams uniform data
 * to the shaders. MarkRenderStateDirty maps a changed render state to a group bit in m_dirty, and
 * the Apply methods each send a whole group, translating the raw 32-bit values on the way.
 * Samplers and textures are tracked by one dirty bit per unit instead. ApplyDeviceBlock computes
 * the values shared by the shaders; SendUniforms then uploads them through UniformStream and sends
 * changed registers to the bound program, so it must come after both the block and the program are
 * settled. InitialiseGl has to run before any of this, since it makes the objects the rest writes
 * to.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "platform/gfx/ShaderContract.h"
#include "platform/gfx/gl/GlDevice.h"

namespace platform::gfx::gl {

namespace {

// Render states are stored as raw 32-bit words, whatever they mean: an enum, a flag, a colour or
// the bits of a float. The caller picks the reading, and the index is not range checked.
std::uint32_t Rs(const PipelineState& s, RenderState state) {
    return s.renderStates[static_cast<std::uint32_t>(state)];
}

// A number that matches no enumerator passes every test, as Always does, because both leave the
// switch for the shared return.
GLenum ToGlCompare(std::uint32_t value) {
    switch (static_cast<Compare>(value)) {
        case Compare::Never:
            return GL_NEVER;
        case Compare::Less:
            return GL_LESS;
        case Compare::Equal:
            return GL_EQUAL;
        case Compare::LessEqual:
            return GL_LEQUAL;
        case Compare::Greater:
            return GL_GREATER;
        case Compare::NotEqual:
            return GL_NOTEQUAL;
        case Compare::GreaterEqual:
            return GL_GEQUAL;
        case Compare::Always:
            break;
    }
    return GL_ALWAYS;
}

// The two "both" factors have no single GL equivalent, so BlendPair resolves them when they stand
// in the source slot. One that stands only in the destination slot ends here as GL_ONE, like an
// unknown number.
GLenum ToGlBlend(std::uint32_t value) {
    switch (static_cast<Blend>(value)) {
        case Blend::Zero:
            return GL_ZERO;
        case Blend::One:
            return GL_ONE;
        case Blend::SourceColor:
            return GL_SRC_COLOR;
        case Blend::InverseSourceColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SourceAlpha:
            return GL_SRC_ALPHA;
        case Blend::InverseSourceAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestinationAlpha:
            return GL_DST_ALPHA;
        case Blend::InverseDestinationAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestinationColor:
            return GL_DST_COLOR;
        case Blend::InverseDestinationColor:
            return GL_ONE_MINUS_DST_COLOR;
        case Blend::SourceAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case Blend::BlendFactor:
            return GL_CONSTANT_COLOR;
        case Blend::InverseBlendFactor:
            return GL_ONE_MINUS_CONSTANT_COLOR;
        case Blend::BothSourceAlpha:
        case Blend::BothInverseSourceAlpha:
            break;
    }
    return GL_ONE;
}

GLenum ToGlBlendOp(std::uint32_t value) {
    switch (static_cast<BlendOp>(value)) {
        case BlendOp::Subtract:
            return GL_FUNC_SUBTRACT;
        case BlendOp::ReverseSubtract:
            return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOp::Min:
            return GL_MIN;
        case BlendOp::Max:
            return GL_MAX;
        case BlendOp::Add:
            break;
    }
    return GL_FUNC_ADD;
}

// Direct3D's "both" factors set the source and the destination together.
void BlendPair(std::uint32_t source, std::uint32_t destination, GLenum& glSource, GLenum& glDestination) {
    // Only the source is checked for a "both" factor, and when it holds one the destination value
    // is ignored. Source BothSourceAlpha with destination Zero still gives GL_SRC_ALPHA and
    // GL_ONE_MINUS_SRC_ALPHA.
    if (source == static_cast<std::uint32_t>(Blend::BothSourceAlpha)) {
        glSource = GL_SRC_ALPHA;
        glDestination = GL_ONE_MINUS_SRC_ALPHA;
    } else if (source == static_cast<std::uint32_t>(Blend::BothInverseSourceAlpha)) {
        glSource = GL_ONE_MINUS_SRC_ALPHA;
        glDestination = GL_SRC_ALPHA;
    } else {
        glSource = ToGlBlend(source);
        glDestination = ToGlBlend(destination);
    }
}

// The plain names differ between the two APIs: Direct3D's Increment wraps, while GL_INCR clamps.
// In an 8-bit stencil, 255 stays 255 under IncrementSaturate and becomes 0 under Increment.
GLenum ToGlStencilOp(std::uint32_t value) {
    switch (static_cast<StencilOp>(value)) {
        case StencilOp::Zero:
            return GL_ZERO;
        case StencilOp::Replace:
            return GL_REPLACE;
        case StencilOp::IncrementSaturate:
            return GL_INCR;
        case StencilOp::DecrementSaturate:
            return GL_DECR;
        case StencilOp::Invert:
            return GL_INVERT;
        case StencilOp::Increment:
            return GL_INCR_WRAP;
        case StencilOp::Decrement:
            return GL_DECR_WRAP;
        case StencilOp::Keep:
            break;
    }
    return GL_KEEP;
}

// Unpacks alpha, red, green and blue, from the top byte down, into GL's red, green, blue, alpha
// order. 0x80FF0000 becomes (1, 0, 0, 0.502).
void ColorToFloats(Color32 color, float out[4]) {
    out[0] = static_cast<float>((color >> 16) & 0xFFu) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFFu) / 255.0f;
    out[2] = static_cast<float>(color & 0xFFu) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFFu) / 255.0f;
}

// The GL block behind wc_DeviceBlock (std140: five vec4).
struct DeviceBlock {
    // Left, top, width and height in pixels. The sizes are at least 1, so shaders can divide by
    // them.
    float viewport[4];
    // The shift in x and y in normalised device units, then 1 when GL's clip-space depth still
    // runs from -w to w, or 0 when clip control has made it 0 to w.
    float pixelShift[4];
    // The plane's four coefficients, or zeros while it is disabled.
    float clipPlane[4];
    // The compare function as its Compare number, then the reference as 0 to 255.
    float alphaTest[4];
    // First, 1 when the vertices are already in screen space; second, 1 when texture 0 is a 2D
    // texture. The fixed-function stages branch on these two.
    float fixedFunction[4];
};

// Sends the bound program the registers it uses that were stamped after
// `seen`, one call for each run of them. A run bridges a few registers left
// as they were: sending one again costs less than another call.
void SendStampedRegisters(std::span<const GLint> locations, std::span<const float> file,
                          std::span<const std::uint64_t> serials, std::uint64_t seen) {
    constexpr std::size_t kLongestBridge = 4;
    const std::size_t used = locations.size();
    // Register `first` is the next one to look at; everything below it has been sent or needs no
    // sending. An empty `locations` makes no call at all.
    std::size_t first = 0;
    while (first < used) {
        // A register whose serial is still 0 is never sent, since 0 cannot be above `seen`.
        if (serials[first] <= seen) {
            ++first;
            continue;
        }
        // The run is [first, end), and `end` moves only past a changed register, so no run
        // finishes on unchanged ones. The scan gives up once r is kLongestBridge beyond `end`.
        // With registers 0 and 4 changed, one call sends 0 to 4; with 0 and 5 changed, the scan
        // stops at 5 and two calls are made.
        std::size_t end = first + 1;
        for (std::size_t r = end; r < used && r - end < kLongestBridge; ++r) {
            if (serials[r] > seen) {
                end = r + 1;
            }
        }
        // One location is enough for the run because the registers are elements of one uniform
        // array, and GL fills the following elements from it. Each register takes four floats of
        // `file`, hence the offset 4 * first.
        glUniform4fv(locations[first], static_cast<GLsizei>(end - first), &file[4 * first]);
        first = end;
    }
}

// Slightly less than half a pixel: pixel centres move to integers, and edges
// that fall exactly on a centre belong to the pixel right of or below them,
// Direct3D's top-left rule, whichever rule the GL rasteriser follows.
constexpr float kPixelCentreShift = 0.5f - 1.0f / 64.0f;

}  // namespace

// Needs a current GL context. Makes the objects that live as long as the device and sets the GL
// state that the Apply methods in this file rely on but do not set again.
void GlDevice::InitialiseGl() {
    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    // A core profile cannot draw without a bound vertex array object.
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenSamplers(kSamplerCount, m_samplers.data());
    for (int unit = 0; unit < kSamplerCount; ++unit) {
        // A sampler object bound to a unit overrides the filter and wrap settings of the texture
        // there. Sampler state therefore stays with the unit, as in Direct3D, and survives a
        // change of texture.
        glBindSampler(static_cast<GLuint>(unit), m_samplers[unit]);
    }
    m_uniforms = std::make_unique<UniformStream>();
    glGenBuffers(1, &m_memoryVertexBuffer);
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenFramebuffers(1, &m_writeFramebuffer);
    // Makes clip-space depth run from 0 to w as in Direct3D. Where this is not available,
    // ApplyDeviceBlock tells the shaders through pixelShift[2].
    if (m_clipControl) {
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    // Direct3D reads a missing colour as opaque white and anything else as (0, 0, 0, 1).
    for (GLuint location = 0; location < 16; ++location) {
        // These are the values a shader reads for an attribute whose array is disabled.
        const float value = (location == 4 || location == 5) ? 1.0f : 0.0f;
        glVertexAttrib4f(location, value, value, value, 1.0f);
    }
    // Rows run from the top in every target, which turns Direct3D's clockwise
    // front faces into GL's counter-clockwise ones.
    glFrontFace(GL_CCW);
    // GL otherwise takes each row to start on a multiple of 4 bytes. A row of 3 one-byte texels
    // would then be read as 4 bytes long, and every later row would be skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Screen-space vertices carry 1/w in a_Position.w, and the shader undoes the viewport for
    // them: with a viewport at 0 and 800 wide, x = 400 becomes 0.5 and then 0 in device units. The
    // result is multiplied by w because GL divides by it again. The stage keeps serial 0, which
    // marks it as the fixed-function one in program keys.
    m_fixedVertex =
        CompileVertexStage("fixed function",
                           "void main() {\n"
                           "    if (wc_FixedFunction.x > 0.5) {\n"
                           "        float w = a_Position.w > 0.0 ? 1.0 / a_Position.w : 1.0;\n"
                           "        vec2 ndc = vec2((a_Position.x - wc_Viewport.x) / wc_Viewport.z,\n"
                           "                        (a_Position.y - wc_Viewport.y) / wc_Viewport.w);\n"
                           "        ndc = vec2(ndc.x * 2.0 - 1.0, 1.0 - ndc.y * 2.0);\n"
                           "        gl_Position = vec4(ndc * w, a_Position.z * w, w);\n"
                           "    } else {\n"
                           "        gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
                           "    }\n"
                           "    v_Color0 = a_Color0;\n"
                           "    v_Color1 = a_Color1;\n"
                           "    v_TexCoord0 = a_TexCoord0;\n"
                           "    v_TexCoord1 = a_TexCoord1;\n"
                           "}\n");
    // The texture is read only when wc_FixedFunction.y is set, which ApplyDeviceBlock does for a
    // 2D texture in unit 0; s0 is a sampler2D and could not read a cube or a volume.
    m_fixedPixel = CompilePixelStage("fixed function",
                                     "uniform sampler2D s0;\n"
                                     "void main() {\n"
                                     "    vec4 c = v_Color0;\n"
                                     "    if (wc_FixedFunction.y > 0.5) {\n"
                                     "        c *= texture(s0, v_TexCoord0.xy);\n"
                                     "    }\n"
                                     "    o_Color = c;\n"
                                     "}\n");
}

// Each state must be listed under every group whose Apply method reads it, or a change to it would
// not reach GL until something else marked that group.
void GlDevice::MarkRenderStateDirty(RenderState state) {
    switch (state) {
        case RenderState::ZEnable:
        case RenderState::ZWriteEnable:
        case RenderState::ZFunction:
            m_dirty |= kDirtyDepth;
            break;
        case RenderState::StencilEnable:
        case RenderState::StencilFail:
        case RenderState::StencilZFail:
        case RenderState::StencilPass:
        case RenderState::StencilFunction:
        case RenderState::StencilReference:
        case RenderState::StencilMask:
        case RenderState::StencilWriteMask:
            m_dirty |= kDirtyStencil;
            break;
        case RenderState::AlphaBlendEnable:
        case RenderState::SourceBlend:
        case RenderState::DestinationBlend:
        case RenderState::BlendOperation:
        case RenderState::BlendFactor:
        case RenderState::SeparateAlphaBlendEnable:
        case RenderState::SourceBlendAlpha:
        case RenderState::DestinationBlendAlpha:
        case RenderState::BlendOperationAlpha:
            m_dirty |= kDirtyBlend;
            break;
        case RenderState::ClipPlaneEnable:
            // Two groups depend on this state: ApplyRaster switches the GL clip distance, and
            // ApplyDeviceBlock sends the plane or zeros.
            m_dirty |= kDirtyRaster | kDirtyDeviceBlock;
            break;
        case RenderState::CullMode:
        case RenderState::FillMode:
        case RenderState::ScissorTestEnable:
        case RenderState::DepthBias:
        case RenderState::SlopeScaleDepthBias:
            m_dirty |= kDirtyRaster;
            break;
        case RenderState::ColorWriteEnable:
            m_dirty |= kDirtyColorMask;
            break;
        case RenderState::AlphaTestEnable:
            // The alpha test is compiled into a separate program, so switching it means choosing
            // another program. Its function and reference are only values in the device block.
            m_dirty |= kDirtyProgram;
            break;
        case RenderState::AlphaReference:
        case RenderState::AlphaFunction:
            m_dirty |= kDirtyDeviceBlock;
            break;
        default:
            break;
    }
}

// Testing needs both a depth surface and ZEnable. With GL's depth test disabled nothing is written
// to depth either, whatever the write mask says.
void GlDevice::ApplyDepth() {
    const bool hasDepth = m_state.depthStencil != nullptr;
    if (hasDepth && Rs(m_state, RenderState::ZEnable) != 0) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(ToGlCompare(Rs(m_state, RenderState::ZFunction)));
    glDepthMask(Rs(m_state, RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
}

void GlDevice::ApplyStencil() {
    // D24S8 is the one format treated as having stencil here; with any other, the test stays off
    // even when the state asks for it.
    const bool hasStencil =
        m_state.depthStencil != nullptr && m_state.depthStencil->SurfaceFormat() == Format::D24S8;
    if (hasStencil && Rs(m_state, RenderState::StencilEnable) != 0) {
        glEnable(GL_STENCIL_TEST);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    // GL clamps a reference that is too large, so it is cut to 8 bits first: 0x100 gives 0 here,
    // where GL would have made it 255.
    glStencilFunc(ToGlCompare(Rs(m_state, RenderState::StencilFunction)),
                  static_cast<GLint>(Rs(m_state, RenderState::StencilReference) & 0xFFu),
                  Rs(m_state, RenderState::StencilMask));
    glStencilOp(ToGlStencilOp(Rs(m_state, RenderState::StencilFail)),
                ToGlStencilOp(Rs(m_state, RenderState::StencilZFail)),
                ToGlStencilOp(Rs(m_state, RenderState::StencilPass)));
    glStencilMask(Rs(m_state, RenderState::StencilWriteMask));
}

void GlDevice::ApplyBlend() {
    if (Rs(m_state, RenderState::AlphaBlendEnable) != 0) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    GLenum source = GL_ONE;
    GLenum destination = GL_ZERO;
    BlendPair(Rs(m_state, RenderState::SourceBlend), Rs(m_state, RenderState::DestinationBlend), source,
              destination);
    const GLenum op = ToGlBlendOp(Rs(m_state, RenderState::BlendOperation));
    // The alpha factors and operation apply only when this state is on. Otherwise the colour ones
    // serve for alpha too, and glBlendFunc and glBlendEquation overwrite any separate alpha
    // settings left from before.
    if (Rs(m_state, RenderState::SeparateAlphaBlendEnable) != 0) {
        GLenum sourceAlpha = GL_ONE;
        GLenum destinationAlpha = GL_ZERO;
        BlendPair(Rs(m_state, RenderState::SourceBlendAlpha), Rs(m_state, RenderState::DestinationBlendAlpha),
                  sourceAlpha, destinationAlpha);
        glBlendFuncSeparate(source, destination, sourceAlpha, destinationAlpha);
        glBlendEquationSeparate(op, ToGlBlendOp(Rs(m_state, RenderState::BlendOperationAlpha)));
    } else {
        glBlendFunc(source, destination);
        glBlendEquation(op);
    }
    float factor[4];
    ColorToFloats(Rs(m_state, RenderState::BlendFactor), factor);
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);
}

void GlDevice::ApplyRaster() {
    // With GL_CCW as the front face, Direct3D's clockwise triangles are GL's front faces, so
    // culling Clockwise means culling GL_FRONT.
    switch (static_cast<Cull>(Rs(m_state, RenderState::CullMode))) {
        case Cull::Clockwise:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case Cull::CounterClockwise:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case Cull::None:
        default:
            glDisable(GL_CULL_FACE);
            break;
    }
    const auto fill = static_cast<FillMode>(Rs(m_state, RenderState::FillMode));
    glPolygonMode(GL_FRONT_AND_BACK,
                  fill == FillMode::Point ? GL_POINT : (fill == FillMode::Wireframe ? GL_LINE : GL_FILL));
    // Bit 0 stands for the first clip plane; the bits for further planes are not looked at.
    if ((Rs(m_state, RenderState::ClipPlaneEnable) & 1u) != 0) {
        glEnable(GL_CLIP_DISTANCE0);
    } else {
        glDisable(GL_CLIP_DISTANCE0);
    }
    if (Rs(m_state, RenderState::ScissorTestEnable) != 0) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Both biases are floats stored as their bit patterns, so they are reinterpreted and not
    // converted: 0x3F800000 means 1.0.
    const float bias = std::bit_cast<float>(Rs(m_state, RenderState::DepthBias));
    const float slope = std::bit_cast<float>(Rs(m_state, RenderState::SlopeScaleDepthBias));
    if (bias != 0.0f || slope != 0.0f) {
        // Direct3D's bias is in depth units; GL's in steps of a 24-bit buffer.
        glPolygonOffset(slope, bias * 16777216.0f);
        // GL has a separate switch for each polygon mode, and the fill mode above may draw
        // polygons as lines or points; all three are set so that the bias holds in every mode.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glEnable(GL_POLYGON_OFFSET_POINT);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
        glDisable(GL_POLYGON_OFFSET_POINT);
    }
}

// GL applies this mask to colour clears as well as to draws.
void GlDevice::ApplyColorMask() {
    const std::uint32_t mask = Rs(m_state, RenderState::ColorWriteEnable);
    glColorMask((mask & kColorWriteRed) != 0, (mask & kColorWriteGreen) != 0, (mask & kColorWriteBlue) != 0,
                (mask & kColorWriteAlpha) != 0);
}

// The top edge is passed as GL's y without a flip, because rows run from the top in every target.
void GlDevice::ApplyViewport() {
    const Viewport& v = m_state.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glDepthRange(v.minZ, v.maxZ);
}

// An inverted rectangle is sent with size 0, which lets no pixel through; GL rejects a negative
// size and would keep the previous scissor.
void GlDevice::ApplyScissor() {
    const Rect& r = m_state.scissor;
    glScissor(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

// Rewrites every parameter of each unit marked in m_dirtySamplers. Samplers belong to units, so a
// change of texture needs no work here.
void GlDevice::ApplySamplers() {
    std::uint32_t dirty = m_dirtySamplers;
    m_dirtySamplers = 0;
    while (dirty != 0) {
        // Takes the lowest set bit as the unit, and the next line clears it: 0b0101 visits unit 0,
        // then unit 2.
        const int unit = std::countr_zero(dirty);
        dirty &= dirty - 1;
        const auto& s = m_state.samplerStates[unit];
        const GLuint sampler = m_samplers[unit];
        auto address = [this](std::uint32_t value) -> GLint {
            switch (static_cast<TextureAddress>(value)) {
                case TextureAddress::Mirror:
                    return GL_MIRRORED_REPEAT;
                case TextureAddress::Clamp:
                    return GL_CLAMP_TO_EDGE;
                case TextureAddress::Border:
                    return GL_CLAMP_TO_BORDER;
                case TextureAddress::MirrorOnce:
                    // Without the extension, mirrored repeat gives the same picture for
                    // coordinates from -1 to 1, and differs only beyond them.
                    return m_mirrorOnce ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
                case TextureAddress::Wrap:
                    break;
            }
            return GL_REPEAT;
        };
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, address(s[static_cast<int>(SamplerState::AddressU)]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, address(s[static_cast<int>(SamplerState::AddressV)]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, address(s[static_cast<int>(SamplerState::AddressW)]));
        const auto mag = static_cast<TextureFilter>(s[static_cast<int>(SamplerState::MagFilter)]);
        const auto min = static_cast<TextureFilter>(s[static_cast<int>(SamplerState::MinFilter)]);
        const auto mip = static_cast<TextureFilter>(s[static_cast<int>(SamplerState::MipFilter)]);
        const bool magLinear = mag == TextureFilter::Linear || mag == TextureFilter::Anisotropic;
        const bool minLinear = min == TextureFilter::Linear || min == TextureFilter::Anisotropic;
        // GL packs the minification and mip filters into one value. This first choice has no mip
        // part and so reads only the base level; it stands when the mip filter is neither point,
        // linear nor anisotropic.
        GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        if (mip == TextureFilter::Point) {
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        } else if (mip == TextureFilter::Linear || mip == TextureFilter::Anisotropic) {
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        }
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS,
                            std::bit_cast<float>(s[static_cast<int>(SamplerState::MipLodBias)]));
        // Direct3D's MaxMipLevel is the most detailed level allowed, which is GL's minimum level
        // of detail: 2 keeps levels 0 and 1 from being used.
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD,
                            static_cast<float>(s[static_cast<int>(SamplerState::MaxMipLevel)]));
        float border[4];
        ColorToFloats(s[static_cast<int>(SamplerState::BorderColor)], border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        if (m_anisotropy) {
            // The level is sent even when it is 1, since the sampler object would otherwise keep
            // one set earlier. A state of 0 is raised to 1, the least GL accepts.
            const bool anisotropic = min == TextureFilter::Anisotropic || mag == TextureFilter::Anisotropic;
            const float level = anisotropic ? static_cast<float>(std::max<std::uint32_t>(
                                                  1, s[static_cast<int>(SamplerState::MaxAnisotropy)]))
                                            : 1.0f;
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
        }
    }
}

// Binds the textures of the units marked in m_dirtyTextures. m_boundTargets remembers the target
// last bound on each unit, with 0 for none or, on unit 0, for not known.
void GlDevice::ApplyTextures() {
    std::uint32_t dirty = m_dirtyTextures;
    m_dirtyTextures = 0;
    while (dirty != 0) {
        const int unit = std::countr_zero(dirty);
        dirty &= dirty - 1;
        const auto* texture = static_cast<const GlTexture*>(m_state.textures[unit]);
        const GLenum unitName = GL_TEXTURE0 + static_cast<GLenum>(unit);
        // glBindTexture acts on the active unit, so m_activeUnit must match GL; code that calls
        // glActiveTexture without updating it would make this skip a needed switch.
        if (unitName != m_activeUnit) {
            glActiveTexture(unitName);
            m_activeUnit = unitName;
        }
        const GLenum target = texture != nullptr ? texture->Target() : 0;
        // A unit has a separate binding for each target, so binding a cube texture does not
        // displace a 2D one. The old target is cleared to leave at most one texture on the unit.
        if (m_boundTargets[unit] != 0 && m_boundTargets[unit] != target) {
            glBindTexture(m_boundTargets[unit], 0);
        }
        if (unit == 0 && m_boundTargets[0] == 0) {
            // A resource filled itself through unit 0: clear all of its targets.
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            glBindTexture(GL_TEXTURE_3D, 0);
        }
        if (texture != nullptr) {
            glBindTexture(target, texture->Id());
        }
        m_boundTargets[unit] = target;
    }
}

// Recomputes the whole block and marks it for upload only if it changed. It reads the viewport,
// clip plane, alpha function and reference, vertex declaration and texture 0, so a change to any
// of them calls for another run before the draw.
void GlDevice::ApplyDeviceBlock() {
    DeviceBlock block{};
    const Viewport& v = m_state.viewport;
    block.viewport[0] = static_cast<float>(v.x);
    block.viewport[1] = static_cast<float>(v.y);
    // A viewport of zero size would otherwise cause a division by zero in the shift below and in
    // the fixed-function shader.
    block.viewport[2] = static_cast<float>(std::max(1, v.width));
    block.viewport[3] = static_cast<float>(std::max(1, v.height));
    // Device units span 2 across the viewport, so one pixel is 2 / width. At 800 pixels wide the
    // shift is 2 * 0.484375 / 800, about 0.00121. The y term is negative because device y points
    // up while pixel rows count down.
    block.pixelShift[0] = 2.0f * kPixelCentreShift / block.viewport[2];
    block.pixelShift[1] = -2.0f * kPixelCentreShift / block.viewport[3];
    block.pixelShift[2] = m_clipControl ? 0.0f : 1.0f;
    // A disabled plane is sent as zero (nothing is clipped at distance 0):
    // some drivers keep clipping by a written gl_ClipDistance after the
    // distance was disabled.
    if ((Rs(m_state, RenderState::ClipPlaneEnable) & 1u) != 0) {
        block.clipPlane[0] = m_state.clipPlane.a;
        block.clipPlane[1] = m_state.clipPlane.b;
        block.clipPlane[2] = m_state.clipPlane.c;
        block.clipPlane[3] = m_state.clipPlane.d;
    }
    block.alphaTest[0] = static_cast<float>(Rs(m_state, RenderState::AlphaFunction));
    block.alphaTest[1] = static_cast<float>(Rs(m_state, RenderState::AlphaReference) & 0xFFu);
    block.fixedFunction[0] =
        m_state.declaration != nullptr && m_state.declaration->IsPreTransformed() ? 1.0f : 0.0f;
    block.fixedFunction[1] =
        m_state.textures[0] != nullptr && m_state.textures[0]->Type() == TextureType::Texture2D ? 1.0f : 0.0f;
    static_assert(sizeof(block) == sizeof(m_deviceBlock));
    // The bytes are compared because the bytes are what the upload sends:
    // equal bytes need no upload, whatever their floats compare as.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(&block, m_deviceBlock.data(), sizeof(block)) != 0) {
        std::memcpy(m_deviceBlock.data(), &block, sizeof(block));
        m_deviceBlockDirty = true;
    }
}

// Expects m_program to be set and bound, because glUniform calls act on the bound program.
void GlDevice::SendUniforms() {
    if (m_deviceBlockDirty) {
        m_uniforms->Write(kDeviceBlockBinding, m_deviceBlock.data(), sizeof(m_deviceBlock));
        m_deviceBlockDirty = false;
    }
    Program& program = *m_program;
    // Uniform values belong to the program and survive a switch to another, so each program
    // remembers how far it has caught up. One that last saw serial 10 is sent just the registers
    // stamped 11 or later when it is used again.
    if (program.registersSeen != m_registerSerial) {
        SendStampedRegisters(program.vertexRegisters, m_state.vertexRegisters, m_vertexRegisterSerials,
                             program.registersSeen);
        SendStampedRegisters(program.pixelRegisters, m_state.pixelRegisters, m_pixelRegisterSerials,
                             program.registersSeen);
        // Both register files share one serial counter, so this may move only after both have been
        // sent.
        program.registersSeen = m_registerSerial;
    }
}

UniformStream::UniformStream() {
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // Offsets given to glBindBufferRange must be multiples of the driver's alignment; at least 16
    // bytes, the size of a vec4, are used even if the driver allows less.
    m_alignment = static_cast<std::size_t>(std::max(alignment, 16));
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
    // Reserves the whole ring at once, 4 segments of 64 KiB, without filling it.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(kSegmentCount * kSegmentSize), nullptr,
                 GL_STREAM_DRAW);
}

UniformStream::~UniformStream() {
    // Segments without a fence hold null, which glDeleteSync ignores.
    for (GLsync fence : m_fences) {
        glDeleteSync(fence);
    }
    glDeleteBuffers(1, &m_buffer);
}

void UniformStream::MoveToNextSegment() {
    glDeleteSync(m_fences[m_segment]);
    // The fence signals once every command issued so far has finished, and that includes all draws
    // that read the segment being left. It must be placed before the first write to the next
    // segment.
    m_fences[m_segment] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_segment = (m_segment + 1) % kSegmentCount;
    m_offset = m_segment * kSegmentSize;
    // There is no fence here on the first lap, as the segment has not been used yet, so no wait is
    // needed.
    if (GLsync fence = m_fences[m_segment]) {
        constexpr GLuint64 kSecond = 1000000000u;
        // The flush bit makes sure the fence itself has been submitted; without it the wait could
        // go on for a command still queued on this side. Each timeout of one second simply starts
        // another wait.
        while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(fence);
        m_fences[m_segment] = nullptr;
    }
}

// `size` must not exceed a segment, as only one move is made to find room.
void UniformStream::Write(GLuint binding, const void* data, std::size_t size) {
    glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
    // A block never straddles two segments, because each fence covers one segment only. The offset
    // may equal the segment's end after a write that filled it, and the next write then moves on.
    if (m_offset + size > (m_segment + 1) * kSegmentSize) {
        MoveToNextSegment();
    }
    // The unsynchronised flag keeps the driver from waiting for draws that still read other parts
    // of the buffer. That is correct only because the range is fresh: it lies past earlier writes
    // of this lap, and the fence has released those of the previous lap.
    void* target =
        glMapBufferRange(GL_UNIFORM_BUFFER, static_cast<GLintptr>(m_offset), static_cast<GLsizeiptr>(size),
                         GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    std::memcpy(target, data, size);
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    // Binding the new range also moves the binding off the older data, so draws from here on read
    // only this write.
    glBindBufferRange(GL_UNIFORM_BUFFER, binding, m_buffer, static_cast<GLintptr>(m_offset),
                      static_cast<GLsizeiptr>(size));
    // Rounds the space used up to the alignment so that the next offset can be bound. With an
    // alignment of 256, the 80-byte device block takes 256 bytes, and a segment holds 256 such
    // writes.
    m_offset += (size + m_alignment - 1) / m_alignment * m_alignment;
}

}  // namespace platform::gfx::gl
