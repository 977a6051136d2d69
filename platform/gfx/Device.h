#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/Resources.h"
#include "platform/gfx/Types.h"
#include "platform/math/Types.h"

namespace platform::gfx {

inline constexpr int kVertexRegisterCount = 256;  // vc[0..255]
inline constexpr int kPixelRegisterCount = 32;    // pc[0..31]
inline constexpr int kSamplerCount = 16;          // s0..s15 (the engine uses s0..s11)
inline constexpr int kStreamCount = 2;

// The graphics device, shaped like the Direct3D 9 device the engine was
// written against, in its own words. Implemented over OpenGL 3.3 core (see
// DeviceFactory.h), by a null backend that does nothing and reports success,
// and by recording fakes in tests.
//
// Conventions every backend keeps (the GL one proves them by read-back tests):
// - pixel coordinates (viewport, scissor, rectangles, read-back rows) run
//   from the top-left corner of the target, y down;
// - clip-space depth runs 0..1, and clip-space y = +1 is the top row;
// - a triangle whose vertices run clockwise on screen faces the viewer, and
//   Cull::CounterClockwise (the default) removes the others;
// - one rasterisation rule for every draw: pixel centres sit at integer
//   coordinates with a top-left fill rule, so a W x H rectangle with corners
//   at integer (x, y) and (x + W, y + H), or at (x - 0.5, y - 0.5) and
//   (x + W - 0.5, y + H - 0.5), covers exactly the pixels x..x+W-1, y..y+H-1;
// - all state (render states, sampler states, constants, textures, shaders)
//   stays set until changed, across shader changes and render-target changes.
//
// Defaults at creation are Direct3D's: z on, z write on, z function
// LessEqual, cull CounterClockwise, solid fill, blending off (One, Zero, Add),
// alpha test off (Always against 0), stencil off, colour writes all,
// samplers Wrap / Point / no mips, all constant registers zero.
class Device {
public:
    virtual ~Device() = default;

    // ---- Facts
    // True for the null backend, which draws nothing.
    virtual bool IsNull() const = 0;
    // Whether textures (or render targets, with Usage::RenderTarget) of the
    // format can be made.
    virtual bool SupportsFormat(Format format, Usage usage) const = 0;
    // The most samples a multisampled render target or depth surface of the
    // format can have; 0 when multisampling is not offered.
    virtual int MaxSamples(Format format) const = 0;

    // ---- Resources. Each returns null when the arguments are invalid (zero
    // size, unknown format, a format the usage does not allow) or the device
    // refuses; the caller owns what it gets.
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::size_t byteSize, BufferUsage usage) = 0;
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(std::size_t byteSize, IndexFormat format,
                                                           BufferUsage usage) = 0;
    // Null when two elements read at the same attribute location or an
    // element has a usage without a location (ShaderContract.h).
    virtual std::unique_ptr<VertexDeclaration> CreateVertexDeclaration(
        std::span<const VertexElement> elements) = 0;
    // `levels` 0 means the full chain down to 1x1. Contents start zeroed.
    virtual std::unique_ptr<Texture> CreateTexture(int width, int height, int levels, Format format,
                                                   Usage usage) = 0;
    virtual std::unique_ptr<Texture> CreateCubeTexture(int edge, int levels, Format format, Usage usage) = 0;
    virtual std::unique_ptr<Texture> CreateVolumeTexture(int width, int height, int depth, int levels,
                                                         Format format) = 0;
    // A colour surface to draw into that is not a texture (multisampled scene
    // targets); `samples` 0 for none.
    virtual std::unique_ptr<Surface> CreateRenderTarget(int width, int height, Format format,
                                                        int samples) = 0;
    // A depth-stencil surface (D16, D24S8, D24X8, D32).
    virtual std::unique_ptr<Surface> CreateDepthStencil(int width, int height, Format format,
                                                        int samples) = 0;

    // Compiles GLSL source written against the contract of ShaderContract.h.
    // Never null: on a compile error the shader is a fallback (IsFallback),
    // and one warning naming `name` and the compiler's message is logged.
    virtual std::unique_ptr<VertexShader> CreateVertexShader(std::string_view name,
                                                             std::string_view glsl) = 0;
    virtual std::unique_ptr<PixelShader> CreatePixelShader(std::string_view name, std::string_view glsl) = 0;
    // A shader that draws with the fixed-function stand-in, for a shader
    // whose source could not be had. Logs nothing (the caller does).
    virtual std::unique_ptr<VertexShader> CreateFallbackVertexShader(std::string_view name) = 0;
    virtual std::unique_ptr<PixelShader> CreateFallbackPixelShader(std::string_view name) = 0;

    // ---- Frames
    // A scene brackets draws; draws outside one still work. BeginScene inside
    // a scene and EndScene outside one return false. Backends need no more
    // than this bookkeeping; a wrapper may override to watch the calls.
    virtual bool BeginScene() {
        const bool opened = !m_inScene;
        m_inScene = true;
        return opened;
    }
    virtual bool EndScene() {
        const bool closed = m_inScene;
        m_inScene = false;
        return closed;
    }
    // Shows the back buffer in the window. False when the device cannot show.
    virtual bool Present() = 0;
    // Makes a new back buffer (and its depth surface) of that size; their
    // contents are lost. Render target 0 and the depth surface are set to them
    // when they were set before. False for a size below 1.
    virtual bool ResizeBackBuffer(int width, int height) = 0;
    // Owned by the device, valid until ResizeBackBuffer.
    virtual Surface* BackBuffer() = 0;
    virtual Surface* BackBufferDepthStencil() = 0;

    // ---- Render targets
    // Sets colour target `index` (only 0 is offered); null is refused for 0.
    // Resets the viewport to the whole target, as Direct3D did. Returns false
    // when refused.
    virtual bool SetRenderTarget(int index, Surface* target) = 0;
    virtual Surface* GetRenderTarget(int index) const = 0;
    // Null: draw without depth and stencil.
    virtual void SetDepthStencil(Surface* depth) = 0;
    virtual Surface* GetDepthStencil() const = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual Viewport GetViewport() const = 0;
    virtual void SetScissorRect(const Rect& rect) = 0;
    virtual Rect GetScissorRect() const = 0;

    // Clears the viewport (within the scissor rectangle when the scissor test
    // is on) of the current targets, whatever the write masks say. `flags`
    // combines ClearFlags.
    virtual void Clear(std::uint32_t flags, Color32 color, float z, std::uint32_t stencil) = 0;
    // Copies a rectangle of one colour surface to another, scaling with the
    // filter (Point or Linear); a multisampled source is resolved. Null rects
    // mean whole surfaces. False when either rectangle leaves its surface.
    virtual bool StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                             const Rect* destRect, TextureFilter filter) = 0;
    // Fills a rectangle (null: all) of a colour surface.
    virtual bool ColorFill(Surface* surface, const Rect* rect, Color32 color) = 0;
    // Reads a rectangle of a colour surface as 0xAARRGGBB words, rows from
    // the top; float formats are clamped and converted to 8 bits. False (and
    // `pixels` empty) when the rectangle leaves the surface.
    virtual bool ReadPixels(Surface* surface, const Rect& rect, std::vector<Color32>& pixels) = 0;
    // The same as (r, g, b, a) floats, for float targets.
    virtual bool ReadPixelsFloat(Surface* surface, const Rect& rect, std::vector<float>& rgba) = 0;

    // ---- States (values as RenderState and SamplerState describe them).
    // Unknown state numbers below kRenderStateCount are kept and ignored.
    virtual void SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetRenderState(RenderState state) const = 0;
    virtual void SetSamplerState(int sampler, SamplerState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetSamplerState(int sampler, SamplerState state) const = 0;
    // The user clip plane (index 0 only), in clip space as Direct3D took it
    // with shaders; active while bit 0 of RenderState::ClipPlaneEnable is set.
    virtual void SetClipPlane(int index, const math::Plane& plane) = 0;
    virtual math::Plane GetClipPlane(int index) const = 0;

    // ---- Shaders, constants and textures
    // Null: the fixed-function stand-in of that stage. Shaders are set
    // independently; the pair is linked at the first draw and kept.
    virtual void SetVertexShader(VertexShader* shader) = 0;
    virtual VertexShader* GetVertexShader() const = 0;
    virtual void SetPixelShader(PixelShader* shader) = 0;
    virtual PixelShader* GetPixelShader() const = 0;
    // Writes `count` four-float registers from `start`; registers past the end
    // of the file are dropped.
    virtual void SetVertexShaderConstants(int start, const float* values, int count) = 0;
    virtual void GetVertexShaderConstants(int start, float* values, int count) const = 0;
    virtual void SetPixelShaderConstants(int start, const float* values, int count) = 0;
    virtual void GetPixelShaderConstants(int start, float* values, int count) const = 0;
    // Binds a texture (or none) to sampler register `sampler`.
    virtual void SetTexture(int sampler, Texture* texture) = 0;
    virtual Texture* GetTexture(int sampler) const = 0;

    // ---- Geometry and draws
    virtual void SetVertexDeclaration(VertexDeclaration* declaration) = 0;
    virtual VertexDeclaration* GetVertexDeclaration() const = 0;
    // Stream 0 or 1; `offset` in bytes to the first vertex, `stride` bytes per vertex.
    virtual void SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                                 std::uint32_t stride) = 0;
    virtual void SetIndices(IndexBuffer* indices) = 0;
    // Draws from the bound streams. False (nothing drawn) without a
    // declaration or a stream it reads.
    virtual bool DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) = 0;
    // Indices from `startIndex`, each plus `baseVertex`; `minVertex` and
    // `vertexCount` bound the vertices used, as Direct3D asked.
    virtual bool DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int minVertex, int vertexCount,
                                      int startIndex, int primitiveCount) = 0;
    // Draws vertices from memory through stream 0 with the bound declaration;
    // stream 0 is unset afterwards, as Direct3D did.
    virtual bool DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                         int stride) = 0;

    // ---- Diagnostics
    // Draws made with a fallback shader (or a pair that failed to link)
    // since creation. Drawing tests assert it stays 0.
    virtual int FallbackDrawCount() const = 0;

private:
    bool m_inScene = false;
};

// The number of vertices a draw of `primitiveCount` primitives reads.
int VertexCountOf(PrimitiveType type, int primitiveCount);

}  // namespace platform::gfx
