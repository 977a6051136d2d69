/*
 * Implements the device on OpenGL by keeping the wanted pipeline state in m_state and recording
 * what has changed since in dirty bits. The setters make no GL calls themselves: they check their
 * arguments, store the value and mark the affected group, while the getters answer from m_state.
 * The create methods validate first and return null for a request they can't meet, otherwise they
 * build a resource that is given the shared m_life. Bound resources are held as plain pointers, so
 * Forget has to clear one from the state and from the cached GL bindings when it goes away.
 */
#include "platform/gfx/gl/GlDevice.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/gfx/ShaderContract.h"

namespace platform::gfx::gl {

namespace {

bool ValidSize(int w, int h, int d) {
    return w > 0 && h > 0 && d > 0 && w <= 16384 && h <= 16384 && d <= 2048;
}

int ResolveLevels(int levels, int w, int h, int d) {
    const int full = FullMipCount(w, h, d);
    // Zero, negative or excessive counts mean the full chain. For a 256x64 texture the full chain
    // is 9, so 0 and 12 both give 9 while 3 stays 3.
    return levels <= 0 || levels > full ? full : levels;
}

// Writes `count` registers from `start` on into `file` (as many as fit) and
// stamps each one whose bytes change with `serial`; true when any changed.
// A register written with the bytes it holds is not sent again.
bool WriteStampedRegisters(std::span<float> file, std::span<std::uint64_t> serials, int start,
                           const float* values, int count, std::uint64_t serial) {
    const int fileRegisters = static_cast<int>(serials.size());
    // A negative start rejects the whole call, including any registers that would have landed in
    // range.
    if (values == nullptr || start < 0 || count <= 0 || start >= fileRegisters) {
        return false;
    }
    // The count is limited before it is added to start, so a huge count can't overflow. With 256
    // registers, start 254 and count 4 write only registers 254 and 255.
    const int end = start + std::min(count, fileRegisters - start);
    constexpr std::size_t kRegisterBytes = 4 * sizeof(float);
    bool changed = false;
    for (int r = start; r < end; ++r) {
        float* slot = &file[4 * static_cast<std::size_t>(r)];
        const float* value = values + 4 * static_cast<std::size_t>(r - start);
        // The bytes are what the upload sends, so they are what is compared.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(slot, value, kRegisterBytes) != 0) {
            std::memcpy(slot, value, kRegisterBytes);
            serials[static_cast<std::size_t>(r)] = serial;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// A GL context must be current, since the extension and version queries and the GL setup need one.
// Clip control is used only when the caller offers it and the description doesn't force the depth
// fixup.
GlDevice::GlDevice(const GlDeviceDesc& desc, bool clipControl)
    : m_life(std::make_shared<DeviceLife>(DeviceLife{this})),
      m_desc(desc),
      m_clipControl(clipControl && !desc.forceDepthFixup),
      m_state(PipelineState::Defaults(desc.backBufferWidth, desc.backBufferHeight)) {
    m_anisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    // epoxy reports the version as major * 10 + minor, so 44 is OpenGL 4.4, where
    // mirror-clamp-to-edge became core. Older contexts need the extension.
    m_mirrorOnce = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge");
    m_s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    InitialiseGl();
    MakeBackBuffer(std::max(1, desc.backBufferWidth), std::max(1, desc.backBufferHeight));
    // The targets are assigned directly, not through SetRenderTarget, so the viewport set up by
    // PipelineState::Defaults is kept.
    m_state.renderTarget = m_backBuffer.get();
    m_state.depthStencil = m_backDepth.get();
}

GlDevice::~GlDevice() {
    // The back surfaces are released here because, left to member destruction, they would go after
    // the body has already cleared m_life->device.
    m_backBuffer.reset();
    m_backDepth.reset();
    for (auto& [key, program] : m_programs) {
        glDeleteProgram(program.id);
    }
    // GL ignores the name 0 in these delete calls, so objects that were not created need no test.
    glDeleteShader(m_fixedVertex.shader);
    glDeleteShader(m_fixedPixel.shader);
    glDeleteShader(m_fixedPixel.alphaTestedShader);
    glDeleteSamplers(kSamplerCount, m_samplers.data());
    m_uniforms.reset();
    glDeleteBuffers(1, &m_memoryVertexBuffer);
    const GLuint framebuffers[] = {m_drawFramebuffer, m_readFramebuffer, m_writeFramebuffer};
    glDeleteFramebuffers(3, framebuffers);
    glDeleteVertexArrays(1, &m_vao);
    // This comes last: the resources made by this device were given the same DeviceLife, and the
    // null tells any holder that outlives the device that it is gone.
    m_life->device = nullptr;
}

bool GlDevice::SupportsFormat(Format format, Usage usage) const {
    const GlFormat gl = ToGl(format);
    // Depth formats are refused here, so the texture creators can't make a depth texture; depth
    // surfaces come from CreateDepthStencil. Compressed formats depend on the S3TC extension found
    // in the constructor.
    if (!gl.known || gl.depth || (gl.compressed && !m_s3tc)) {
        return false;
    }
    return usage != Usage::RenderTarget || gl.renderable;
}

int GlDevice::MaxSamples(Format format) const {
    const GlFormat gl = ToGl(format);
    // Depth formats count as well as renderable colour ones, matching what CreateDepthStencil and
    // CreateRenderTarget accept. The same limit is returned for each such format.
    return gl.known && (gl.renderable || gl.depth) ? m_maxSamples : 0;
}

std::unique_ptr<VertexBuffer> GlDevice::CreateVertexBuffer(std::size_t byteSize, BufferUsage usage) {
    return byteSize == 0 ? nullptr : std::make_unique<GlVertexBuffer>(m_life, byteSize, usage);
}

std::unique_ptr<IndexBuffer> GlDevice::CreateIndexBuffer(std::size_t byteSize, IndexFormat format,
                                                         BufferUsage usage) {
    // The format is checked by value because a number cast to IndexFormat may be neither 16 nor 32
    // bit.
    if (byteSize == 0 || (format != IndexFormat::Index16 && format != IndexFormat::Index32)) {
        return nullptr;
    }
    return std::make_unique<GlIndexBuffer>(m_life, byteSize, format, usage);
}

std::unique_ptr<VertexDeclaration> GlDevice::CreateVertexDeclaration(
    std::span<const VertexElement> elements) {
    // One flag per attribute location, so AttributeLocation must return numbers below 16.
    bool used[16] = {};
    bool preTransformed = false;
    for (const VertexElement& e : elements) {
        const int location = AttributeLocation(e.usage, e.usageIndex);
        // Rejects the whole declaration if an element has no location, shares one with an earlier
        // element, or names a stream the device doesn't have. Two elements with the same usage and
        // index would collide on one location.
        if (location < 0 || used[location] || e.stream >= kStreamCount) {
            return nullptr;
        }
        used[location] = true;
        // One pre-transformed position is enough to mark the whole declaration, which is then
        // passed on to GlDeclaration.
        preTransformed = preTransformed || e.usage == DeclUsage::PositionTransformed;
    }
    return std::make_unique<GlDeclaration>(
        m_life, std::vector<VertexElement>(elements.begin(), elements.end()), preTransformed);
}

std::unique_ptr<Texture> GlDevice::CreateTexture(int width, int height, int levels, Format format,
                                                 Usage usage) {
    if (!ValidSize(width, height, 1) || !SupportsFormat(format, usage)) {
        return nullptr;
    }
    return std::make_unique<GlTexture>(m_life, TextureType::Texture2D, width, height, 1,
                                       ResolveLevels(levels, width, height, 1), format, usage);
}

std::unique_ptr<Texture> GlDevice::CreateCubeTexture(int edge, int levels, Format format, Usage usage) {
    if (!ValidSize(edge, edge, 1) || !SupportsFormat(format, usage)) {
        return nullptr;
    }
    return std::make_unique<GlTexture>(m_life, TextureType::Cube, edge, edge, 1,
                                       ResolveLevels(levels, edge, edge, 1), format, usage);
}

std::unique_ptr<Texture> GlDevice::CreateVolumeTexture(int width, int height, int depth, int levels,
                                                       Format format) {
    // OpenGL has no compressed 3-D S3TC textures.
    if (!ValidSize(width, height, depth) || !SupportsFormat(format, Usage::Default) ||
        DescribeFormat(format).compressed) {
        return nullptr;
    }
    return std::make_unique<GlTexture>(m_life, TextureType::Volume, width, height, depth,
                                       ResolveLevels(levels, width, height, depth), format, Usage::Default);
}

std::unique_ptr<Surface> GlDevice::CreateRenderTarget(int width, int height, Format format, int samples) {
    const GlFormat gl = ToGl(format);
    // Unlike the level count of a texture, a sample count out of range is refused, not clamped.
    // Callers can ask MaxSamples first.
    if (!ValidSize(width, height, 1) || !gl.known || !gl.renderable || samples < 0 ||
        samples > m_maxSamples) {
        return nullptr;
    }
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    // A sample count of 0 gives ordinary single-sampled storage, so one call serves both cases.
    // The new renderbuffer stays bound to GL_RENDERBUFFER afterwards.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, gl.internalFormat, width, height);
    return std::make_unique<GlSurface>(m_life, GlSurface::Kind::Renderbuffer, id, 0, 0, width, height, format,
                                       samples);
}

std::unique_ptr<Surface> GlDevice::CreateDepthStencil(int width, int height, Format format, int samples) {
    const GlFormat gl = ToGl(format);
    if (!ValidSize(width, height, 1) || !gl.depth || samples < 0 || samples > m_maxSamples) {
        return nullptr;
    }
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, gl.internalFormat, width, height);
    return std::make_unique<GlSurface>(m_life, GlSurface::Kind::Renderbuffer, id, 0, 0, width, height, format,
                                       samples);
}

bool GlDevice::ResizeBackBuffer(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    // Both comparisons must come before MakeBackBuffer, since the old back surfaces can't be
    // recognised once the members hold new ones. A target or depth surface chosen by the caller is
    // left in place.
    const bool targetWasBack = m_state.renderTarget == m_backBuffer.get();
    const bool depthWasBack = m_state.depthStencil == m_backDepth.get();
    if (!MakeBackBuffer(width, height)) {
        return false;
    }
    if (targetWasBack) {
        // Going through SetRenderTarget also resets the viewport to the new back buffer size.
        SetRenderTarget(0, m_backBuffer.get());
    }
    if (depthWasBack) {
        SetDepthStencil(m_backDepth.get());
    }
    return true;
}

bool GlDevice::SetRenderTarget(int index, Surface* target) {
    // Only target 0 exists, and it can't be unset: null is refused, as is a depth surface. After a
    // refusal the previous target and viewport remain.
    if (index != 0 || target == nullptr || DescribeFormat(target->SurfaceFormat()).depth) {
        return false;
    }
    m_state.renderTarget = target;
    m_dirty |= kDirtyFramebuffer;
    // Each accepted target, even the one already set, resets the viewport to its full size and the
    // depth range to 0..1. A caller wanting a smaller viewport must set it after the target. The
    // scissor rectangle is left alone.
    SetViewport(Viewport{0, 0, target->Width(), target->Height(), 0.0f, 1.0f});
    return true;
}

Surface* GlDevice::GetRenderTarget(int index) const {
    return index == 0 ? m_state.renderTarget : nullptr;
}

void GlDevice::SetDepthStencil(Surface* depth) {
    // Null is allowed and removes the depth surface, whereas a colour surface is ignored and the
    // current one stays.
    if (depth != nullptr && !DescribeFormat(depth->SurfaceFormat()).depth) {
        return;
    }
    m_state.depthStencil = depth;
    m_dirty |= kDirtyFramebuffer | kDirtyDepth | kDirtyStencil;
}

void GlDevice::SetViewport(const Viewport& viewport) {
    m_state.viewport = viewport;
    m_dirty |= kDirtyViewport | kDirtyDeviceBlock;
}

void GlDevice::SetScissorRect(const Rect& rect) {
    m_state.scissor = rect;
    m_dirty |= kDirtyScissor;
}

void GlDevice::SetRenderState(RenderState state, std::uint32_t value) {
    if (!IsRenderStateIndex(state)) {
        return;
    }
    std::uint32_t& slot = m_state.renderStates[static_cast<std::uint32_t>(state)];
    // Writing the value already held marks nothing dirty, so repeated calls, such as those from
    // StateBlock::Apply, stay cheap.
    if (slot != value) {
        slot = value;
        MarkRenderStateDirty(state);
    }
}

std::uint32_t GlDevice::GetRenderState(RenderState state) const {
    return IsRenderStateIndex(state) ? m_state.renderStates[static_cast<std::uint32_t>(state)] : 0u;
}

void GlDevice::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
    if (!IsSamplerIndex(sampler) || !IsSamplerStateIndex(state)) {
        return;
    }
    std::uint32_t& slot = m_state.samplerStates[sampler][static_cast<std::uint32_t>(state)];
    if (slot != value) {
        slot = value;
        // One bit per sampler: a change on sampler 3 sets bit value 8 and leaves the others
        // unmarked. Textures have a separate mask, so changing a filter doesn't mark the texture
        // binding.
        m_dirtySamplers |= 1u << sampler;
    }
}

std::uint32_t GlDevice::GetSamplerState(int sampler, SamplerState state) const {
    if (!IsSamplerIndex(sampler) || !IsSamplerStateIndex(state)) {
        return 0;
    }
    return m_state.samplerStates[sampler][static_cast<std::uint32_t>(state)];
}

void GlDevice::SetClipPlane(int index, const math::Plane& plane) {
    // Planes other than 0 are ignored, and GetClipPlane returns a default plane for them. The new
    // plane is not compared with the old, so each call for plane 0 marks the device block.
    if (index == 0) {
        m_state.clipPlane = plane;
        m_dirty |= kDirtyDeviceBlock;
    }
}

math::Plane GlDevice::GetClipPlane(int index) const {
    return index == 0 ? m_state.clipPlane : math::Plane{};
}

void GlDevice::SetVertexShader(VertexShader* shader) {
    if (m_state.vertexShader != shader) {
        m_state.vertexShader = shader;
        m_dirty |= kDirtyProgram;
    }
}

void GlDevice::SetPixelShader(PixelShader* shader) {
    if (m_state.pixelShader != shader) {
        m_state.pixelShader = shader;
        m_dirty |= kDirtyProgram;
    }
}

void GlDevice::SetVertexShaderConstants(int start, const float* values, int count) {
    // The next serial is offered as the stamp but is taken only if something changed. With the
    // counter at 7, a call that changes registers 3 and 5 stamps both 8 and moves the counter to
    // 8; repeating that call leaves it at 8. Vertex and pixel registers share this counter, so
    // stamps are ordered across both files.
    if (WriteStampedRegisters(m_state.vertexRegisters, m_vertexRegisterSerials, start, values, count,
                              m_registerSerial + 1)) {
        ++m_registerSerial;
    }
}

void GlDevice::GetVertexShaderConstants(int start, float* values, int count) const {
    PipelineState::ReadRegisters(m_state.vertexRegisters.data(), kVertexRegisterCount, start, values, count);
}

void GlDevice::SetPixelShaderConstants(int start, const float* values, int count) {
    if (WriteStampedRegisters(m_state.pixelRegisters, m_pixelRegisterSerials, start, values, count,
                              m_registerSerial + 1)) {
        ++m_registerSerial;
    }
}

void GlDevice::GetPixelShaderConstants(int start, float* values, int count) const {
    PipelineState::ReadRegisters(m_state.pixelRegisters.data(), kPixelRegisterCount, start, values, count);
}

void GlDevice::SetTexture(int sampler, Texture* texture) {
    if (IsSamplerIndex(sampler) && m_state.textures[sampler] != texture) {
        m_state.textures[sampler] = texture;
        m_dirtyTextures |= 1u << sampler;
        // Sampler 0 also marks the device block, as viewport, clip plane and declaration changes
        // do; other samplers only need their texture bit.
        if (sampler == 0) {
            m_dirty |= kDirtyDeviceBlock;
        }
    }
}

Texture* GlDevice::GetTexture(int sampler) const {
    return IsSamplerIndex(sampler) ? m_state.textures[sampler] : nullptr;
}

void GlDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
    if (m_state.declaration != declaration) {
        m_state.declaration = declaration;
        // The declaration decides both how attributes are read and whether positions are
        // pre-transformed, so two groups are marked.
        m_dirty |= kDirtyAttributes | kDirtyDeviceBlock;
    }
}

void GlDevice::SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset, std::uint32_t stride) {
    if (stream < 0 || stream >= kStreamCount) {
        return;
    }
    PipelineState::Stream& s = m_state.streams[stream];
    // A new offset or stride counts as a change even when the buffer is the same.
    if (s.buffer != buffer || s.offset != offset || s.stride != stride) {
        s = PipelineState::Stream{buffer, offset, stride};
        m_dirty |= kDirtyAttributes;
    }
}

void GlDevice::SetIndices(IndexBuffer* indices) {
    if (m_state.indices != indices) {
        m_state.indices = indices;
        m_dirty |= kDirtyAttributes;
    }
}

void GlDevice::Forget(const void* resource) {
    // The earlier state is kept so that the comparisons below can tell which bindings the resource
    // occupied and mark just those textures and the program.
    const PipelineState before = m_state;
    m_state.Forget(resource);
    for (int i = 0; i < kSamplerCount; ++i) {
        if (before.textures[i] != m_state.textures[i]) {
            m_dirtyTextures |= 1u << i;
        }
    }
    if (before.vertexShader != m_state.vertexShader || before.pixelShader != m_state.pixelShader) {
        m_dirty |= kDirtyProgram;
    }
    m_dirty |= kDirtyAttributes | kDirtyDeviceBlock;
    // GL may give a deleted buffer's name to a new buffer. The cached bindings are therefore set
    // to unknown, or a later bind of the new buffer could be mistaken for one already made.
    m_boundVertexBuffer = kUnknownBuffer;
    m_boundIndexBuffer = kUnknownBuffer;
    // Attachments are recognised by address, and a new surface may be allocated where the old one
    // was. Clearing both records and marking the framebuffer forces them to be attached again.
    if (resource == m_attachedColor || resource == m_attachedDepth) {
        m_attachedColor = nullptr;
        m_attachedDepth = nullptr;
        m_dirty |= kDirtyFramebuffer;
    }
    // Drawing falls back to the back buffer when the current target was the resource forgotten,
    // which also resets the viewport. Without a back buffer, SetRenderTarget refuses the null and
    // the target stays unset.
    if (m_state.renderTarget == nullptr) {
        SetRenderTarget(0, m_backBuffer.get());
    }
}

// Brings the cache back in line after code has bound a texture on unit 0 directly. It makes no GL
// call, so unit 0 must already be the active one. Clearing the recorded target and marking texture
// 0 dirty lets the binding wanted by m_state be made again.
void GlDevice::TouchedUnitZero() {
    m_activeUnit = GL_TEXTURE0;
    m_boundTargets[0] = 0;
    m_dirtyTextures |= 1u;
}

}  // namespace platform::gfx::gl
