/*
 * Stands in for a graphics device by recording state in one PipelineState and handing out
 * resources that live in ordinary memory. The Create methods check sizes and formats and return
 * null for what they refuse; setters write into m_state, where the getters read it back; draws
 * only feed the fallback counter. Bound resources are held there as plain pointers, so a
 * resource's destructor calls ForgetResource to clear them. Resources must therefore be destroyed
 * before their device. Surfaces owned by a texture or by the device carry a null device pointer
 * and leave that clearing to their owner.
 */
#include "platform/gfx/NullDevice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/ShaderContract.h"

namespace platform::gfx {

namespace {

// Resources of the null device keep their bytes so that locks behave.
class NullVertexBuffer final : public VertexBuffer {
public:
    // The bytes start at zero and the vector is not resized later, so each successful Lock returns
    // the same address.
    NullVertexBuffer(NullDevice& device, std::size_t size) : m_device(device), m_bytes(size) {}
    ~NullVertexBuffer() override { m_device.ForgetResource(this); }
    std::size_t ByteSize() const override { return m_bytes.size(); }
    // The comma expression sets the flag and then yields the bytes. A second Lock before Unlock
    // gets null and leaves the first one in force.
    void* Lock() override { return m_locked ? nullptr : (m_locked = true, m_bytes.data()); }
    void Unlock() override { m_locked = false; }

private:
    NullDevice& m_device;
    std::vector<std::uint8_t> m_bytes;
    bool m_locked = false;
};

// Locks like the vertex buffer. The format is not checked here; CreateIndexBuffer refuses anything
// but 16 and 32 bit indices before construction.
class NullIndexBuffer final : public IndexBuffer {
public:
    NullIndexBuffer(NullDevice& device, std::size_t size, IndexFormat format)
        : m_device(device), m_bytes(size), m_format(format) {}
    ~NullIndexBuffer() override { m_device.ForgetResource(this); }
    std::size_t ByteSize() const override { return m_bytes.size(); }
    IndexFormat IndexType() const override { return m_format; }
    void* Lock() override { return m_locked ? nullptr : (m_locked = true, m_bytes.data()); }
    void Unlock() override { m_locked = false; }

private:
    NullDevice& m_device;
    std::vector<std::uint8_t> m_bytes;
    IndexFormat m_format;
    bool m_locked = false;
};

// Keeps only whether positions come pre-transformed; CreateVertexDeclaration checks the elements
// and then drops them.
class NullDeclaration final : public VertexDeclaration {
public:
    NullDeclaration(NullDevice& device, bool preTransformed)
        : m_device(device), m_preTransformed(preTransformed) {}
    ~NullDeclaration() override { m_device.ForgetResource(this); }
    bool IsPreTransformed() const override { return m_preTransformed; }

private:
    NullDevice& m_device;
    bool m_preTransformed;
};

// Has a size, a format and a sample count but no pixels, so ReadPixels has nothing but zeros to
// give.
class NullSurface final : public Surface {
public:
    NullSurface(NullDevice* device, int width, int height, Format format, int samples)
        : Surface(width, height, format, samples), m_device(device) {}
    ~NullSurface() override {
        // Null for texture levels and for the back buffer pair: NullTexture forgets its own
        // levels, and ResizeBackBuffer rebinds the pair when it replaces them.
        if (m_device != nullptr) {
            m_device->ForgetResource(this);
        }
    }

private:
    NullDevice* m_device;
};

// Holds one block of bytes for each face and level and, unless it is a volume, a surface at the
// same index. The two vectors must grow together, as LevelIndex picks from both.
class NullTexture final : public Texture {
public:
    NullTexture(NullDevice& device, TextureType type, int width, int height, int depth, int levels,
                Format format, Usage usage)
        : Texture({type, width, height, depth, levels, format, usage}), m_device(device) {
        // Faces run outside and levels inside, the numbering LevelIndex has to share. With 3
        // levels, level 2 of face 1 is entry 1 * 3 + 2 = 5.
        for (int face = 0; face < FaceCount(); ++face) {
            for (int level = 0; level < levels; ++level) {
                const LevelLayout layout = LayoutOf(level);
                m_data.emplace_back(static_cast<std::size_t>(layout.slicePitch) * layout.depth);
                if (type != TextureType::Volume) {
                    m_surfaces.push_back(
                        std::make_unique<NullSurface>(nullptr, layout.width, layout.height, format, 0));
                }
            }
        }
    }
    ~NullTexture() override {
        // A level may still be bound as a target, so its address is cleared here while m_surfaces
        // still exists.
        for (const auto& surface : m_surfaces) {
            m_device.ForgetResource(surface.get());
        }
        m_device.ForgetResource(this);
    }

    // Copies a whole level row by row. The pitches describe the caller's memory, and each source
    // row must hold at least layout.rowPitch bytes.
    bool Upload(int level, CubeFace face, const void* data, int rowPitch, int slicePitch) override {
        if (!HasLevel(level, face) || data == nullptr) {
            return false;
        }
        const LevelLayout layout = LayoutOf(level);
        auto* out = m_data[LevelIndex(level, face)].data();
        const auto* in = static_cast<const std::uint8_t*>(data);
        for (int z = 0; z < layout.depth; ++z) {
            for (int y = 0; y < layout.rows; ++y) {
                // Source and destination strides differ: with a caller's pitch of 320 and a layout
                // pitch of 256, row 1 is read at byte 320 and written at byte 256. Padding at the
                // end of a source row is left behind.
                std::copy_n(in + static_cast<std::ptrdiff_t>(z) * slicePitch +
                                static_cast<std::ptrdiff_t>(y) * rowPitch,
                            layout.rowPitch,
                            out + (static_cast<std::ptrdiff_t>(z) * layout.rows + y) * layout.rowPitch);
            }
        }
        return true;
    }

    // One flag covers the whole texture, so locking another level or face before Unlock also gives
    // an empty region.
    LockedRegion Lock(int level, CubeFace face) override {
        if (!HasLevel(level, face) || m_locked) {
            return {};
        }
        m_locked = true;
        const LevelLayout layout = LayoutOf(level);
        return {m_data[LevelIndex(level, face)].data(), layout.rowPitch, layout.slicePitch};
    }
    void Unlock() override { m_locked = false; }
    // Only answers whether the format allows it; the bytes of the lower levels stay as they were.
    bool GenerateMipLevels() override { return !DescribeFormat(TextureFormat()).compressed; }
    // The surface belongs to the texture and dies with it. Volumes must be turned away before the
    // lookup, because their m_surfaces is empty.
    Surface* Level(int level, CubeFace face) override {
        return !HasLevel(level, face) || Type() == TextureType::Volume
                   ? nullptr
                   : m_surfaces[LevelIndex(level, face)].get();
    }

private:
    NullDevice& m_device;
    std::vector<std::vector<std::uint8_t>> m_data;
    std::vector<std::unique_ptr<NullSurface>> m_surfaces;
    bool m_locked = false;
};

// One template serves both stages. The name is copied, so the caller's string may go after
// creation.
template <typename Base>
class NullShader final : public Base {
public:
    NullShader(NullDevice& device, std::string_view name, bool fallback)
        : m_device(device), m_name(name), m_fallback(fallback) {}
    ~NullShader() override { m_device.ForgetResource(this); }
    const std::string& Name() const override { return m_name; }
    bool IsFallback() const override { return m_fallback; }

private:
    NullDevice& m_device;
    std::string m_name;
    bool m_fallback;
};

// Limits are inclusive: 16384 for width and height, 2048 for depth. Flat textures and surfaces
// pass a depth of 1.
bool ValidSize(int w, int h, int d) {
    return w > 0 && h > 0 && d > 0 && w <= 16384 && h <= 16384 && d <= 2048;
}

// Zero or less asks for the full chain, and a larger request is cut to it. With a full chain of 9,
// requests of 0 and 12 both give 9, while 3 stays 3.
int ResolveLevels(int levels, int w, int h, int d) {
    const int full = FullMipCount(w, h, d);
    return levels <= 0 || levels > full ? full : levels;
}

}  // namespace

// Sizes are raised to at least 1 because ResizeBackBuffer refuses smaller ones, which would leave
// the device without a back buffer or a bound target.
NullDevice::NullDevice(int backBufferWidth, int backBufferHeight)
    : m_state(PipelineState::Defaults(backBufferWidth, backBufferHeight)) {
    ResizeBackBuffer(std::max(1, backBufferWidth), std::max(1, backBufferHeight));
}

// Resources refer back to the device and write to m_state as they are destroyed, so none may
// outlive this point.
NullDevice::~NullDevice() = default;

// Depth formats are refused here whatever the usage, which is why CreateDepthStencil asks
// DescribeFormat directly. Compressed formats pass except as render targets.
bool NullDevice::SupportsFormat(Format format, Usage usage) const {
    const FormatInfo info = DescribeFormat(format);
    if (!info.known || info.depth) {
        return false;
    }
    return usage != Usage::RenderTarget || !info.compressed;
}

int NullDevice::MaxSamples(Format) const {
    return 0;
}

std::unique_ptr<VertexBuffer> NullDevice::CreateVertexBuffer(std::size_t byteSize, BufferUsage) {
    return byteSize == 0 ? nullptr : std::make_unique<NullVertexBuffer>(*this, byteSize);
}

std::unique_ptr<IndexBuffer> NullDevice::CreateIndexBuffer(std::size_t byteSize, IndexFormat format,
                                                           BufferUsage) {
    if (byteSize == 0 || (format != IndexFormat::Index16 && format != IndexFormat::Index32)) {
        return nullptr;
    }
    return std::make_unique<NullIndexBuffer>(*this, byteSize, format);
}

// Returns null for an element without an attribute location, for two elements at the same
// location, or for a stream out of range. An empty list is accepted.
std::unique_ptr<VertexDeclaration> NullDevice::CreateVertexDeclaration(
    std::span<const VertexElement> elements) {
    bool used[16] = {};
    bool preTransformed = false;
    for (const VertexElement& e : elements) {
        // The location indexes the 16 flags above, so AttributeLocation must stay below 16. The
        // negative test has to come first, or the lookup would run before the start of the array.
        const int location = AttributeLocation(e.usage, e.usageIndex);
        if (location < 0 || used[location] || e.stream >= kStreamCount) {
            return nullptr;
        }
        used[location] = true;
        preTransformed = preTransformed || e.usage == DeclUsage::PositionTransformed;
    }
    return std::make_unique<NullDeclaration>(*this, preTransformed);
}

std::unique_ptr<Texture> NullDevice::CreateTexture(int width, int height, int levels, Format format,
                                                   Usage usage) {
    if (!ValidSize(width, height, 1) || !SupportsFormat(format, usage)) {
        return nullptr;
    }
    return std::make_unique<NullTexture>(*this, TextureType::Texture2D, width, height, 1,
                                         ResolveLevels(levels, width, height, 1), format, usage);
}

std::unique_ptr<Texture> NullDevice::CreateCubeTexture(int edge, int levels, Format format, Usage usage) {
    if (!ValidSize(edge, edge, 1) || !SupportsFormat(format, usage)) {
        return nullptr;
    }
    return std::make_unique<NullTexture>(*this, TextureType::Cube, edge, edge, 1,
                                         ResolveLevels(levels, edge, edge, 1), format, usage);
}

// Takes no usage, so the format is checked as for a default texture. Depth takes part in the mip
// count, unlike in the two creators above, which pass 1.
std::unique_ptr<Texture> NullDevice::CreateVolumeTexture(int width, int height, int depth, int levels,
                                                         Format format) {
    if (!ValidSize(width, height, depth) || !SupportsFormat(format, Usage::Default)) {
        return nullptr;
    }
    return std::make_unique<NullTexture>(*this, TextureType::Volume, width, height, depth,
                                         ResolveLevels(levels, width, height, depth), format, Usage::Default);
}

// The sample count is only recorded on the surface. Positive counts are accepted even though
// MaxSamples reports 0; negative ones give null.
std::unique_ptr<Surface> NullDevice::CreateRenderTarget(int width, int height, Format format, int samples) {
    if (!ValidSize(width, height, 1) || !SupportsFormat(format, Usage::RenderTarget) || samples < 0) {
        return nullptr;
    }
    return std::make_unique<NullSurface>(this, width, height, format, samples);
}

std::unique_ptr<Surface> NullDevice::CreateDepthStencil(int width, int height, Format format, int samples) {
    if (!ValidSize(width, height, 1) || !DescribeFormat(format).depth || samples < 0) {
        return nullptr;
    }
    return std::make_unique<NullSurface>(this, width, height, format, samples);
}

// The source text is ignored, so creation does not fail on bad GLSL and the result is not marked
// as a fallback.
std::unique_ptr<VertexShader> NullDevice::CreateVertexShader(std::string_view name, std::string_view) {
    return std::make_unique<NullShader<VertexShader>>(*this, name, false);
}

std::unique_ptr<PixelShader> NullDevice::CreatePixelShader(std::string_view name, std::string_view) {
    return std::make_unique<NullShader<PixelShader>>(*this, name, false);
}

// The true flag is what CountDraw later looks for through IsFallback.
std::unique_ptr<VertexShader> NullDevice::CreateFallbackVertexShader(std::string_view name) {
    return std::make_unique<NullShader<VertexShader>>(*this, name, true);
}

std::unique_ptr<PixelShader> NullDevice::CreateFallbackPixelShader(std::string_view name) {
    return std::make_unique<NullShader<PixelShader>>(*this, name, true);
}

// Replaces both surfaces, so pointers from earlier BackBuffer calls are dead afterwards. A size
// below 1 changes nothing.
bool NullDevice::ResizeBackBuffer(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    // Both tests must run before the replacement, since they compare bindings with the old
    // addresses. On the first call, from the constructor, there are no old surfaces and both are
    // true, which binds the new pair.
    const bool targetWasBack = m_backBuffer == nullptr || m_state.renderTarget == m_backBuffer.get();
    const bool depthWasBack = m_backDepth == nullptr || m_state.depthStencil == m_backDepth.get();
    m_backBuffer = std::make_unique<NullSurface>(nullptr, width, height, Format::A8R8G8B8, 0);
    m_backDepth = std::make_unique<NullSurface>(nullptr, width, height, Format::D24S8, 0);
    // A target set by the caller stays bound with its viewport; only a bound back buffer is
    // followed to its new size.
    if (targetWasBack) {
        m_state.renderTarget = m_backBuffer.get();
        m_state.viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    }
    if (depthWasBack) {
        m_state.depthStencil = m_backDepth.get();
    }
    return true;
}

Surface* NullDevice::BackBuffer() {
    return m_backBuffer.get();
}
Surface* NullDevice::BackBufferDepthStencil() {
    return m_backDepth.get();
}

// Only slot 0 exists and it cannot be unbound with null. The viewport is reset to the whole
// target, so a smaller one has to be set after this call.
bool NullDevice::SetRenderTarget(int index, Surface* target) {
    if (index != 0 || target == nullptr) {
        return false;
    }
    m_state.renderTarget = target;
    m_state.viewport = Viewport{0, 0, target->Width(), target->Height(), 0.0f, 1.0f};
    return true;
}

Surface* NullDevice::GetRenderTarget(int index) const {
    return index == 0 ? m_state.renderTarget : nullptr;
}

// A rectangle that is empty or reaches outside the surface is refused rather than clipped, and the
// output is then left empty. Right and bottom may equal the surface's width and height.
bool NullDevice::ReadPixels(Surface* surface, const Rect& rect, std::vector<Color32>& pixels) {
    pixels.clear();
    if (surface == nullptr || rect.left < 0 || rect.top < 0 || rect.right > surface->Width() ||
        rect.bottom > surface->Height() || rect.Width() <= 0 || rect.Height() <= 0) {
        return false;
    }
    // Widening before the multiplication keeps the product out of int range trouble.
    pixels.assign(static_cast<std::size_t>(rect.Width()) * rect.Height(), 0u);
    return true;
}

// Borrows the checks of ReadPixels, then gives four floats a pixel: a 4 by 2 rectangle makes 8
// pixels and 32 floats.
bool NullDevice::ReadPixelsFloat(Surface* surface, const Rect& rect, std::vector<float>& rgba) {
    std::vector<Color32> pixels;
    if (!ReadPixels(surface, rect, pixels)) {
        rgba.clear();
        return false;
    }
    rgba.assign(pixels.size() * 4, 0.0f);
    return true;
}

// Values out of range are dropped here and read back as 0, which keeps a bad state number from
// indexing past the array.
void NullDevice::SetRenderState(RenderState state, std::uint32_t value) {
    if (IsRenderStateIndex(state)) {
        m_state.renderStates[static_cast<std::uint32_t>(state)] = value;
    }
}

std::uint32_t NullDevice::GetRenderState(RenderState state) const {
    return IsRenderStateIndex(state) ? m_state.renderStates[static_cast<std::uint32_t>(state)] : 0u;
}

void NullDevice::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
    if (IsSamplerIndex(sampler) && IsSamplerStateIndex(state)) {
        m_state.samplerStates[sampler][static_cast<std::uint32_t>(state)] = value;
    }
}

std::uint32_t NullDevice::GetSamplerState(int sampler, SamplerState state) const {
    if (!IsSamplerIndex(sampler) || !IsSamplerStateIndex(state)) {
        return 0;
    }
    return m_state.samplerStates[sampler][static_cast<std::uint32_t>(state)];
}

// One plane is kept; other indices are ignored here and read back as a default plane.
void NullDevice::SetClipPlane(int index, const math::Plane& plane) {
    if (index == 0) {
        m_state.clipPlane = plane;
    }
}

math::Plane NullDevice::GetClipPlane(int index) const {
    return index == 0 ? m_state.clipPlane : math::Plane{};
}

// Start and count are in registers of four floats. A write past the end of the file is cut short
// without a report, as the number written is not passed on.
void NullDevice::SetVertexShaderConstants(int start, const float* values, int count) {
    PipelineState::WriteRegisters(m_state.vertexRegisters.data(), kVertexRegisterCount, start, values, count);
}

void NullDevice::GetVertexShaderConstants(int start, float* values, int count) const {
    PipelineState::ReadRegisters(m_state.vertexRegisters.data(), kVertexRegisterCount, start, values, count);
}

void NullDevice::SetPixelShaderConstants(int start, const float* values, int count) {
    PipelineState::WriteRegisters(m_state.pixelRegisters.data(), kPixelRegisterCount, start, values, count);
}

void NullDevice::GetPixelShaderConstants(int start, float* values, int count) const {
    PipelineState::ReadRegisters(m_state.pixelRegisters.data(), kPixelRegisterCount, start, values, count);
}

void NullDevice::SetTexture(int sampler, Texture* texture) {
    if (IsSamplerIndex(sampler)) {
        m_state.textures[sampler] = texture;
    }
}

Texture* NullDevice::GetTexture(int sampler) const {
    return IsSamplerIndex(sampler) ? m_state.textures[sampler] : nullptr;
}

// A null buffer is stored like any other, together with its offset and stride.
void NullDevice::SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                                 std::uint32_t stride) {
    if (stream >= 0 && stream < kStreamCount) {
        m_state.streams[stream] = PipelineState::Stream{buffer, offset, stride};
    }
}

// Each draw adds at most one, even with fallbacks in both stages. A stage with no shader bound
// does not count.
void NullDevice::CountDraw() {
    const bool vsFallback = m_state.vertexShader != nullptr && m_state.vertexShader->IsFallback();
    const bool psFallback = m_state.pixelShader != nullptr && m_state.pixelShader->IsFallback();
    if (vsFallback || psFallback) {
        ++m_fallbackDraws;
    }
}

bool NullDevice::DrawPrimitive(PrimitiveType, int, int) {
    CountDraw();
    return true;
}

bool NullDevice::DrawIndexedPrimitive(PrimitiveType, int, int, int, int, int) {
    CountDraw();
    return true;
}

bool NullDevice::DrawPrimitiveFromMemory(PrimitiveType, int, const void*, int) {
    CountDraw();
    // Stream 0 is left unbound, so a caller must set it again before drawing from a buffer there.
    m_state.streams[0] = PipelineState::Stream{};
    return true;
}

}  // namespace platform::gfx
