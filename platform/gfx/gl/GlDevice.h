#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx/PipelineState.h"
#include "platform/gfx/gl/GlFormats.h"

namespace platform::gfx::gl {

class GlDevice;

// Shared by a device and its resources: a resource that outlives its device
// (against the contract) then leaves GL alone instead of touching a dead one.
struct DeviceLife {
    GlDevice* device = nullptr;
};

// The bytes of a buffer kept on the CPU side so that whole-buffer locks can
// read what was written; Unlock sends them to GL.
class BufferStore {
public:
    BufferStore(std::size_t size, BufferUsage usage);
    // Deletes the GL buffer; owners call it only while their device lives.
    void Destroy();
    BufferStore(const BufferStore&) = delete;
    BufferStore& operator=(const BufferStore&) = delete;

    GLuint Id() const { return m_id; }
    std::size_t Size() const { return m_bytes.size(); }
    void* Lock();
    void Unlock();

private:
    GLuint m_id = 0;
    std::vector<std::uint8_t> m_bytes;
    BufferUsage m_usage;
    bool m_locked = false;
};

class GlVertexBuffer final : public VertexBuffer {
public:
    GlVertexBuffer(std::shared_ptr<DeviceLife> life, std::size_t size, BufferUsage usage)
        : m_life(std::move(life)), m_store(size, usage) {}
    ~GlVertexBuffer() override;
    std::size_t ByteSize() const override { return m_store.Size(); }
    void* Lock() override { return m_store.Lock(); }
    void Unlock() override { m_store.Unlock(); }
    GLuint Id() const { return m_store.Id(); }

private:
    std::shared_ptr<DeviceLife> m_life;
    BufferStore m_store;
};

class GlIndexBuffer final : public IndexBuffer {
public:
    GlIndexBuffer(std::shared_ptr<DeviceLife> life, std::size_t size, IndexFormat format, BufferUsage usage)
        : m_life(std::move(life)), m_store(size, usage), m_format(format) {}
    ~GlIndexBuffer() override;
    std::size_t ByteSize() const override { return m_store.Size(); }
    IndexFormat IndexType() const override { return m_format; }
    void* Lock() override { return m_store.Lock(); }
    void Unlock() override { m_store.Unlock(); }
    GLuint Id() const { return m_store.Id(); }

private:
    std::shared_ptr<DeviceLife> m_life;
    BufferStore m_store;
    IndexFormat m_format;
};

class GlDeclaration final : public VertexDeclaration {
public:
    GlDeclaration(std::shared_ptr<DeviceLife> life, std::vector<VertexElement> elements, bool preTransformed)
        : m_life(std::move(life)), m_elements(std::move(elements)), m_preTransformed(preTransformed) {}
    ~GlDeclaration() override;
    bool IsPreTransformed() const override { return m_preTransformed; }
    const std::vector<VertexElement>& Elements() const { return m_elements; }

private:
    std::shared_ptr<DeviceLife> m_life;
    std::vector<VertexElement> m_elements;
    bool m_preTransformed;
};

// A surface is either a renderbuffer of its own or a level (and face) of a
// texture, which then owns it.
class GlSurface final : public Surface {
public:
    enum class Kind { Renderbuffer, TextureLevel };

    GlSurface(std::shared_ptr<DeviceLife> life, Kind kind, GLuint object, GLenum target, int level, int width,
              int height, Format format, int samples);
    ~GlSurface() override;

    // Attaches this surface to `attachment` of the framebuffer bound to `fboTarget`.
    void Attach(GLenum fboTarget, GLenum attachment) const;

private:
    std::shared_ptr<DeviceLife> m_life;
    Kind m_kind;
    GLuint m_object;  // the renderbuffer (owned) or the texture (not owned)
    GLenum m_target;  // GL_TEXTURE_2D or a cube face
    int m_level;
};

class GlTexture final : public Texture {
public:
    GlTexture(std::shared_ptr<DeviceLife> life, TextureType type, int width, int height, int depth,
              int levels, Format format, Usage usage);
    ~GlTexture() override;

    bool Upload(int level, CubeFace face, const void* data, int rowPitch, int slicePitch) override;
    LockedRegion Lock(int level, CubeFace face) override;
    void Unlock() override;
    bool GenerateMipLevels() override;
    Surface* Level(int level, CubeFace face) override;

    GLuint Id() const { return m_id; }
    GLenum Target() const { return m_target; }

private:
    GLenum ImageTarget(CubeFace face) const;

    std::shared_ptr<DeviceLife> m_life;
    GlFormat m_gl;
    GLuint m_id = 0;
    GLenum m_target = GL_TEXTURE_2D;
    std::vector<std::unique_ptr<GlSurface>> m_surfaces;
    std::vector<std::uint8_t> m_staging;
    int m_lockedLevel = -1;
    CubeFace m_lockedFace = CubeFace::PositiveX;
};

// A compiled stage, or a fallback without a GL object. A fragment stage is
// compiled twice: as written, and with the alpha test after it.
struct GlStage {
    GLuint shader = 0;
    GLuint alphaTestedShader = 0;
    std::uint64_t serial = 0;  // 0 = the fixed-function stand-in
    std::string name;
    bool fallback = false;
};

class GlVertexShader final : public VertexShader {
public:
    GlVertexShader(std::shared_ptr<DeviceLife> life, GlStage stage)
        : m_life(std::move(life)), m_stage(std::move(stage)) {}
    ~GlVertexShader() override;
    const std::string& Name() const override { return m_stage.name; }
    bool IsFallback() const override { return m_stage.fallback; }
    const GlStage& Stage() const { return m_stage; }

private:
    std::shared_ptr<DeviceLife> m_life;
    GlStage m_stage;
};

class GlPixelShader final : public PixelShader {
public:
    GlPixelShader(std::shared_ptr<DeviceLife> life, GlStage stage)
        : m_life(std::move(life)), m_stage(std::move(stage)) {}
    ~GlPixelShader() override;
    const std::string& Name() const override { return m_stage.name; }
    bool IsFallback() const override { return m_stage.fallback; }
    const GlStage& Stage() const { return m_stage; }

private:
    std::shared_ptr<DeviceLife> m_life;
    GlStage m_stage;
};

// Uniform data streamed through one ring buffer: each write goes to fresh
// space, so a draw still reading the previous values never makes the driver
// wait. The ring keeps its storage for the device's life (renewing it at each
// lap left the driver's old stores to pile up in the heap); a fence at each of
// its segments keeps a lap from overwriting what a draw still reads. Only the
// device block streams through it, and its binding is always the latest
// write, so no binding can point into a segment being reused.
class UniformStream {
public:
    UniformStream();
    ~UniformStream();
    UniformStream(const UniformStream&) = delete;
    UniformStream& operator=(const UniformStream&) = delete;
    // Copies `size` bytes (at most a segment) to fresh space and binds them to `binding`.
    void Write(GLuint binding, const void* data, std::size_t size);

private:
    static constexpr std::size_t kSegmentCount = 4;
    static constexpr std::size_t kSegmentSize = 64u << 10;

    // Fences the segment being left and waits until the next one is free.
    void MoveToNextSegment();

    GLuint m_buffer = 0;
    std::size_t m_segment = 0;
    std::size_t m_offset = 0;
    std::size_t m_alignment = 256;
    std::array<GLsync, kSegmentCount> m_fences{};
};

// The device over one GL 3.3 core context. State calls only record; the
// changed groups reach GL before the next draw or clear.
class GlDevice final : public Device {
public:
    GlDevice(const GlDeviceDesc& desc, bool clipControl);
    ~GlDevice() override;

    bool IsNull() const override { return false; }
    bool SupportsFormat(Format format, Usage usage) const override;
    int MaxSamples(Format format) const override;

    std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::size_t byteSize, BufferUsage usage) override;
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(std::size_t byteSize, IndexFormat format,
                                                   BufferUsage usage) override;
    std::unique_ptr<VertexDeclaration> CreateVertexDeclaration(
        std::span<const VertexElement> elements) override;
    std::unique_ptr<Texture> CreateTexture(int width, int height, int levels, Format format,
                                           Usage usage) override;
    std::unique_ptr<Texture> CreateCubeTexture(int edge, int levels, Format format, Usage usage) override;
    std::unique_ptr<Texture> CreateVolumeTexture(int width, int height, int depth, int levels,
                                                 Format format) override;
    std::unique_ptr<Surface> CreateRenderTarget(int width, int height, Format format, int samples) override;
    std::unique_ptr<Surface> CreateDepthStencil(int width, int height, Format format, int samples) override;
    std::unique_ptr<VertexShader> CreateVertexShader(std::string_view name, std::string_view glsl) override;
    std::unique_ptr<PixelShader> CreatePixelShader(std::string_view name, std::string_view glsl) override;
    std::unique_ptr<VertexShader> CreateFallbackVertexShader(std::string_view name) override;
    std::unique_ptr<PixelShader> CreateFallbackPixelShader(std::string_view name) override;

    bool Present() override;
    bool ResizeBackBuffer(int width, int height) override;
    Surface* BackBuffer() override { return m_backBuffer.get(); }
    Surface* BackBufferDepthStencil() override { return m_backDepth.get(); }

    bool SetRenderTarget(int index, Surface* target) override;
    Surface* GetRenderTarget(int index) const override;
    void SetDepthStencil(Surface* depth) override;
    Surface* GetDepthStencil() const override { return m_state.depthStencil; }
    void SetViewport(const Viewport& viewport) override;
    Viewport GetViewport() const override { return m_state.viewport; }
    void SetScissorRect(const Rect& rect) override;
    Rect GetScissorRect() const override { return m_state.scissor; }
    void Clear(std::uint32_t flags, Color32 color, float z, std::uint32_t stencil) override;
    bool StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destRect,
                     TextureFilter filter) override;
    bool ColorFill(Surface* surface, const Rect* rect, Color32 color) override;
    bool ReadPixels(Surface* surface, const Rect& rect, std::vector<Color32>& pixels) override;
    bool ReadPixelsFloat(Surface* surface, const Rect& rect, std::vector<float>& rgba) override;

    void SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    void SetSamplerState(int sampler, SamplerState state, std::uint32_t value) override;
    std::uint32_t GetSamplerState(int sampler, SamplerState state) const override;
    void SetClipPlane(int index, const math::Plane& plane) override;
    math::Plane GetClipPlane(int index) const override;

    void SetVertexShader(VertexShader* shader) override;
    VertexShader* GetVertexShader() const override { return m_state.vertexShader; }
    void SetPixelShader(PixelShader* shader) override;
    PixelShader* GetPixelShader() const override { return m_state.pixelShader; }
    void SetVertexShaderConstants(int start, const float* values, int count) override;
    void GetVertexShaderConstants(int start, float* values, int count) const override;
    void SetPixelShaderConstants(int start, const float* values, int count) override;
    void GetPixelShaderConstants(int start, float* values, int count) const override;
    void SetTexture(int sampler, Texture* texture) override;
    Texture* GetTexture(int sampler) const override;

    void SetVertexDeclaration(VertexDeclaration* declaration) override;
    VertexDeclaration* GetVertexDeclaration() const override { return m_state.declaration; }
    void SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
    void SetIndices(IndexBuffer* indices) override;
    bool DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
    bool DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int minVertex, int vertexCount,
                              int startIndex, int primitiveCount) override;
    bool DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                 int stride) override;

    int FallbackDrawCount() const override { return m_fallbackDraws; }

    // Called by resources as they go.
    void Forget(const void* resource);
    void ForgetShader(std::uint64_t serial);
    // A resource bound a texture of its own to unit 0 to fill it.
    void TouchedUnitZero();

private:
    enum Dirty : std::uint32_t {
        kDirtyFramebuffer = 1u << 0,
        kDirtyViewport = 1u << 1,
        kDirtyScissor = 1u << 2,
        kDirtyDepth = 1u << 3,
        kDirtyStencil = 1u << 4,
        kDirtyBlend = 1u << 5,
        kDirtyRaster = 1u << 6,
        kDirtyColorMask = 1u << 7,
        kDirtyDeviceBlock = 1u << 8,
        kDirtyProgram = 1u << 9,
        kDirtyAttributes = 1u << 10,
        kDirtyAll = 0xFFFFFFFFu,
    };

    // One program per shader pair, and another for its draws with the alpha
    // test on.
    struct ProgramKey {
        std::uint64_t vertex = 0;
        std::uint64_t pixel = 0;
        bool alphaTest = false;
        bool operator==(const ProgramKey&) const = default;
    };
    struct ProgramKeyHash {
        std::size_t operator()(const ProgramKey& key) const {
            return std::hash<std::uint64_t>{}((key.vertex << 32) ^ (key.pixel << 1) ^
                                              (key.alphaTest ? 1u : 0u));
        }
    };

    struct Program {
        GLuint id = 0;
        bool failed = false;
        // The locations of the register-array elements the program uses
        // (vc and pc, each from element 0 to its active size).
        std::vector<GLint> vertexRegisters;
        std::vector<GLint> pixelRegisters;
        // The program's uniforms hold every register write up to this serial.
        std::uint64_t registersSeen = 0;
    };

    // GlDeviceState.cpp
    void InitialiseGl();
    void MarkRenderStateDirty(RenderState state);
    void ApplyDepth();
    void ApplyStencil();
    void ApplyBlend();
    void ApplyRaster();
    void ApplyColorMask();
    void ApplyViewport();
    void ApplyScissor();
    void ApplySamplers();
    void ApplyTextures();
    void ApplyDeviceBlock();
    void SendUniforms();

    // GlTargets.cpp
    void ApplyFramebuffer();
    bool MakeBackBuffer(int width, int height);
    bool ReadRect(Surface* surface, const Rect& rect, GLenum format, GLenum type, void* out);
    bool ValidRect(const Surface& surface, const Rect& rect) const;

    // GlShaders.cpp
    // The shader object of `body` between its stage's prelude and
    // `epilogue`, or 0 (logged) when it does not compile.
    static GLuint CompileStage(GLenum kind, std::string_view name, std::string_view body,
                               std::string_view epilogue);
    // A fallback when its text does not compile. No serial yet.
    static GlStage CompileVertexStage(std::string_view name, std::string_view body);
    static GlStage CompilePixelStage(std::string_view name, std::string_view body);
    Program& ProgramFor(const GlStage& vertex, const GlStage& pixel, bool alphaTest);
    void ApplyProgram();

    // GlDraw.cpp
    // Sends every changed group to GL; false when the draw cannot be made.
    // `memoryBuffer` stands in for stream 0 when not 0.
    bool PrepareDraw(GLuint memoryBuffer);
    void ApplyAttributes(GLuint memoryBuffer);

    std::shared_ptr<DeviceLife> m_life;
    GlDeviceDesc m_desc;
    bool m_clipControl = false;
    bool m_anisotropy = false;
    bool m_mirrorOnce = false;
    bool m_s3tc = false;
    int m_maxSamples = 0;

    PipelineState m_state;
    std::uint32_t m_dirty = kDirtyAll;
    std::uint32_t m_dirtySamplers = 0xFFFFu;
    std::uint32_t m_dirtyTextures = 0xFFFFu;
    // Each register is stamped with the serial of the write that last changed
    // it, so a program is sent only the registers stamped after the last
    // serial it saw.
    std::uint64_t m_registerSerial = 0;
    std::array<std::uint64_t, kVertexRegisterCount> m_vertexRegisterSerials{};
    std::array<std::uint64_t, kPixelRegisterCount> m_pixelRegisterSerials{};
    // The device block's values as last computed; dirty until they are in the stream.
    std::array<float, 20> m_deviceBlock{};
    bool m_deviceBlockDirty = true;
    std::array<GLenum, kSamplerCount> m_boundTargets{};
    int m_fallbackDraws = 0;
    bool m_drawFallback = false;

    // What GL holds now, so that calls setting the same again are skipped.
    // A buffer binding is unknown once a buffer goes (GL unbinds it then and
    // may hand its name to the next buffer).
    static constexpr GLuint kUnknownBuffer = ~GLuint{0};
    GLuint m_boundVertexBuffer = kUnknownBuffer;
    GLuint m_boundIndexBuffer = kUnknownBuffer;
    std::uint32_t m_enabledAttributes = 0;
    GLenum m_activeUnit = GL_TEXTURE0;

    GLuint m_vao = 0;
    std::array<GLuint, kSamplerCount> m_samplers{};
    std::unique_ptr<UniformStream> m_uniforms;
    GLuint m_memoryVertexBuffer = 0;
    GLuint m_drawFramebuffer = 0;
    GLuint m_readFramebuffer = 0;
    GLuint m_writeFramebuffer = 0;
    const Surface* m_attachedColor = nullptr;
    const Surface* m_attachedDepth = nullptr;
    std::unique_ptr<GlSurface> m_backBuffer;
    std::unique_ptr<GlSurface> m_backDepth;

    GlStage m_fixedVertex;
    GlStage m_fixedPixel;
    std::uint64_t m_nextSerial = 1;
    std::unordered_map<ProgramKey, Program, ProgramKeyHash> m_programs;
    GLuint m_boundProgram = 0;
    // The program of the shaders set, once a draw has applied them.
    Program* m_program = nullptr;
};

}  // namespace platform::gfx::gl
