#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/NullDevice.h"

namespace platform::gfx::testing {

// A null device that also writes down, in order, every call that changes the
// pipeline or draws, one line per call, for tests of code that drives a
// device. Lines read like "SetRenderState 22 3", "SetTexture 0 <name>",
// "SetVertexShaderConstants g_matWorldViewProj 4", "DrawIndexedPrimitive 4 0
// 0 24 0 12" (numbers in decimal; registers as RegisterLabel names them;
// shader and texture names as given by Name(label)).
class RecordingDevice : public NullDevice {
public:
    RecordingDevice(int width = 640, int height = 480) : NullDevice(width, height) {}

    const std::vector<std::string>& Calls() const { return m_calls; }
    // The calls whose line starts with `prefix` ("SetRenderState").
    std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
    void ClearCalls() { m_calls.clear(); }

    // Names a texture in the lines (default "texture").
    void Label(const Texture* texture, std::string label);

    void SetRenderState(RenderState state, std::uint32_t value) override;
    void SetSamplerState(int sampler, SamplerState state, std::uint32_t value) override;
    void SetClipPlane(int index, const math::Plane& plane) override;
    void SetVertexShader(VertexShader* shader) override;
    void SetPixelShader(PixelShader* shader) override;
    void SetVertexShaderConstants(int start, const float* values, int count) override;
    void SetPixelShaderConstants(int start, const float* values, int count) override;
    void SetTexture(int sampler, Texture* texture) override;
    void SetVertexDeclaration(VertexDeclaration* declaration) override;
    void SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
    void SetIndices(IndexBuffer* indices) override;
    bool SetRenderTarget(int index, Surface* target) override;
    void SetDepthStencil(Surface* depth) override;
    void SetViewport(const Viewport& viewport) override;
    void SetScissorRect(const Rect& rect) override;
    void Clear(std::uint32_t flags, Color32 color, float z, std::uint32_t stencil) override;
    bool StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destRect,
                     TextureFilter filter) override;
    bool ColorFill(Surface* surface, const Rect* rect, Color32 color) override;
    bool DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
    bool DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int minVertex, int vertexCount,
                              int startIndex, int primitiveCount) override;
    bool DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                 int stride) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool Present() override;

private:
    void Record(std::string line) { m_calls.push_back(std::move(line)); }
    std::string NameOf(const Texture* texture) const;

    std::vector<std::string> m_calls;
    std::vector<std::pair<const Texture*, std::string>> m_labels;
};

}  // namespace platform::gfx::testing
