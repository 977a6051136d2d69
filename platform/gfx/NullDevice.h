/*
 * Declares a device whose simple setters and getters work directly on one PipelineState, while
 * those that need range checks or side effects are defined in the source file. Callers own what
 * the Create methods return, whereas the back buffer pair belongs to the device. Binding a
 * resource stores its bare pointer and does not keep it alive; the resource reports its own end
 * through ForgetResource, which removes it from the state. A class built on this one can override
 * calls and inspect the result through State.
 */
#pragma once

#include <memory>

#include "platform/gfx/Device.h"
#include "platform/gfx/PipelineState.h"

namespace platform::gfx {

// The null backend: used when OpenGL cannot start, and the base of recording
// fakes in tests. Every operation succeeds; resources keep their bytes (a
// lock returns memory that holds what was written); states, constants and
// bindings are kept so the getters answer; nothing is drawn and read-backs
// give zeroed pixels.
class NullDevice : public Device {
public:
    NullDevice(int backBufferWidth, int backBufferHeight);
    ~NullDevice() override;

    bool IsNull() const override { return true; }
    bool SupportsFormat(Format format, Usage usage) const override;
    int MaxSamples(Format format) const override;

    // The Create methods return null for arguments they refuse, such as a size of zero here, so
    // callers still have to test the result.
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
    // The source text is not looked at, so a shader that would not compile elsewhere is still
    // created here.
    std::unique_ptr<VertexShader> CreateVertexShader(std::string_view name, std::string_view glsl) override;
    std::unique_ptr<PixelShader> CreatePixelShader(std::string_view name, std::string_view glsl) override;
    std::unique_ptr<VertexShader> CreateFallbackVertexShader(std::string_view name) override;
    std::unique_ptr<PixelShader> CreateFallbackPixelShader(std::string_view name) override;

    bool Present() override { return true; }
    // Invalidates surfaces obtained from the two getters below; they must be fetched again after a
    // resize that returns true.
    bool ResizeBackBuffer(int width, int height) override;
    Surface* BackBuffer() override;
    Surface* BackBufferDepthStencil() override;

    bool SetRenderTarget(int index, Surface* target) override;
    Surface* GetRenderTarget(int index) const override;
    // Unlike SetRenderTarget, this accepts null to unbind and leaves the viewport alone.
    void SetDepthStencil(Surface* depth) override { m_state.depthStencil = depth; }
    Surface* GetDepthStencil() const override { return m_state.depthStencil; }
    // Stored as given, without clamping to the target. A later SetRenderTarget overwrites it.
    void SetViewport(const Viewport& viewport) override { m_state.viewport = viewport; }
    Viewport GetViewport() const override { return m_state.viewport; }
    void SetScissorRect(const Rect& rect) override { m_state.scissor = rect; }
    Rect GetScissorRect() const override { return m_state.scissor; }
    // Surfaces hold no pixels, so there is nothing to clear. The two calls below report success
    // without looking at their arguments, null included.
    void Clear(std::uint32_t, Color32, float, std::uint32_t) override {}
    bool StretchRect(Surface*, const Rect*, Surface*, const Rect*, TextureFilter) override { return true; }
    bool ColorFill(Surface*, const Rect*, Color32) override { return true; }
    bool ReadPixels(Surface* surface, const Rect& rect, std::vector<Color32>& pixels) override;
    bool ReadPixelsFloat(Surface* surface, const Rect& rect, std::vector<float>& rgba) override;

    void SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    void SetSamplerState(int sampler, SamplerState state, std::uint32_t value) override;
    std::uint32_t GetSamplerState(int sampler, SamplerState state) const override;
    void SetClipPlane(int index, const math::Plane& plane) override;
    math::Plane GetClipPlane(int index) const override;

    // Null is a valid value and unbinds the stage. The constants live in separate register files,
    // so changing a shader leaves them as they are.
    void SetVertexShader(VertexShader* shader) override { m_state.vertexShader = shader; }
    VertexShader* GetVertexShader() const override { return m_state.vertexShader; }
    void SetPixelShader(PixelShader* shader) override { m_state.pixelShader = shader; }
    PixelShader* GetPixelShader() const override { return m_state.pixelShader; }
    // Counts are in registers, so the array must hold four floats for each one.
    void SetVertexShaderConstants(int start, const float* values, int count) override;
    void GetVertexShaderConstants(int start, float* values, int count) const override;
    void SetPixelShaderConstants(int start, const float* values, int count) override;
    void GetPixelShaderConstants(int start, float* values, int count) const override;
    void SetTexture(int sampler, Texture* texture) override;
    Texture* GetTexture(int sampler) const override;

    void SetVertexDeclaration(VertexDeclaration* declaration) override { m_state.declaration = declaration; }
    VertexDeclaration* GetVertexDeclaration() const override { return m_state.declaration; }
    void SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
    void SetIndices(IndexBuffer* indices) override { m_state.indices = indices; }
    bool DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
    bool DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int minVertex, int vertexCount,
                              int startIndex, int primitiveCount) override;
    bool DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                 int stride) override;

    // Counts since construction and is not reset by Present.
    int FallbackDrawCount() const override { return m_fallbackDraws; }

    // The kept state, for fakes built on this class.
    const PipelineState& State() const { return m_state; }
    // Resources of this device call it when they go.
    void ForgetResource(const void* resource) { m_state.Forget(resource); }

private:
    // Every draw method has to call it, or FallbackDrawCount would miss that draw.
    void CountDraw();

    // Its pointers own nothing. It is declared before the back buffer pair that it may point to,
    // so it is destroyed after them.
    PipelineState m_state;
    // Made without a device pointer, so replacing it does not clear a binding; ResizeBackBuffer
    // moves the binding itself.
    std::unique_ptr<Surface> m_backBuffer;
    std::unique_ptr<Surface> m_backDepth;
    int m_fallbackDraws = 0;
};

}  // namespace platform::gfx
