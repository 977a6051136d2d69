/*
 * Turns device calls into lines of text, so that a test can check which calls were made and in
 * what order. An override builds its line from the call's name and some of its arguments, hands it
 * to Record, and then, except in Clear, passes the call on to NullDevice and returns that result.
 * Recording comes first, so a call that NullDevice answers with false has its line too. Textures
 * appear under names given through Label, which must come before the calls that should show them.
 */
#include "platform/gfx_testing/RecordingDevice.h"

#include <fmt/format.h>

#include "platform/gfx/ShaderRegisters.h"

namespace platform::gfx::testing {

namespace {

// Prints enum values as plain numbers, so fmt needs no formatter for them and expected lines must
// hold the number, not the enumerator's name.
unsigned Number(auto value) {
    return static_cast<unsigned>(value);
}

// One template serves vertex and pixel shaders; a null shader, which unbinds, reads "none".
template <typename Shader>
std::string ShaderName(const Shader* shader) {
    return shader != nullptr ? shader->Name() : std::string("none");
}

}  // namespace

// Returns copies in the order of m_calls. The match is on characters, not words: "SetTexture 1"
// also finds "SetTexture 10 none", and "SetVertexShader" also finds the SetVertexShaderConstants
// lines, so end the prefix with a space to narrow it. An empty prefix returns every call.
std::vector<std::string> RecordingDevice::CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : m_calls) {
        // substr stops at the end of a call shorter than the prefix, which then simply compares
        // unequal.
        if (std::string_view(call).substr(0, prefix.size()) == prefix) {
            found.push_back(call);
        }
    }
    return found;
}

void RecordingDevice::Label(const Texture* texture, std::string label) {
    // Appends without looking for an earlier label of the same texture; NameOf settles which one
    // counts.
    m_labels.emplace_back(texture, std::move(label));
}

// Null gives "none" before the labels are searched, and a texture without a label gives "texture",
// so two unlabelled textures read the same.
std::string RecordingDevice::NameOf(const Texture* texture) const {
    if (texture == nullptr) {
        return "none";
    }
    // Searches from the newest label back, so labelling a texture again renames it for later
    // calls. Lines already recorded keep the old name, as they hold text and not the pointer.
    for (auto it = m_labels.rbegin(); it != m_labels.rend(); ++it) {
        if (it->first == texture) {
            return it->second;
        }
    }
    return "texture";
}

void RecordingDevice::SetRenderState(RenderState state, std::uint32_t value) {
    Record(fmt::format("SetRenderState {} {}", Number(state), value));
    NullDevice::SetRenderState(state, value);
}

void RecordingDevice::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
    Record(fmt::format("SetSamplerState {} {} {}", sampler, Number(state), value));
    NullDevice::SetSamplerState(sampler, state, value);
}

void RecordingDevice::SetClipPlane(int index, const math::Plane& plane) {
    Record(fmt::format("SetClipPlane {} {} {} {} {}", index, plane.a, plane.b, plane.c, plane.d));
    NullDevice::SetClipPlane(index, plane);
}

void RecordingDevice::SetVertexShader(VertexShader* shader) {
    Record("SetVertexShader " + ShaderName(shader));
    NullDevice::SetVertexShader(shader);
}

void RecordingDevice::SetPixelShader(PixelShader* shader) {
    Record("SetPixelShader " + ShaderName(shader));
    NullDevice::SetPixelShader(shader);
}

void RecordingDevice::SetVertexShaderConstants(int start, const float* values, int count) {
    // Holds the first register's label and the count but not the values, so two uploads that
    // differ only in their floats give equal lines.
    Record(fmt::format("SetVertexShaderConstants {} {}", RegisterLabel(RegisterFile::Vertex, start), count));
    NullDevice::SetVertexShaderConstants(start, values, count);
}

void RecordingDevice::SetPixelShaderConstants(int start, const float* values, int count) {
    Record(fmt::format("SetPixelShaderConstants {} {}", RegisterLabel(RegisterFile::Pixel, start), count));
    NullDevice::SetPixelShaderConstants(start, values, count);
}

void RecordingDevice::SetTexture(int sampler, Texture* texture) {
    Record(fmt::format("SetTexture {} {}", sampler, NameOf(texture)));
    NullDevice::SetTexture(sampler, texture);
}

void RecordingDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
    // Tells only whether a declaration was set or cleared, not which one.
    Record(declaration != nullptr ? "SetVertexDeclaration" : "SetVertexDeclaration none");
    NullDevice::SetVertexDeclaration(declaration);
}

void RecordingDevice::SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset,
                                      std::uint32_t stride) {
    // Offset and stride are left out when the stream is unbound: "SetStreamSource 0 0 28" against
    // "SetStreamSource 1 none".
    Record(buffer != nullptr ? fmt::format("SetStreamSource {} {} {}", stream, offset, stride)
                             : fmt::format("SetStreamSource {} none", stream));
    NullDevice::SetStreamSource(stream, buffer, offset, stride);
}

void RecordingDevice::SetIndices(IndexBuffer* indices) {
    Record(indices != nullptr ? "SetIndices" : "SetIndices none");
    NullDevice::SetIndices(indices);
}

bool RecordingDevice::SetRenderTarget(int index, Surface* target) {
    // The target is not part of the line, so setting a surface and setting null at the same index
    // look alike here, unlike in SetDepthStencil.
    Record(fmt::format("SetRenderTarget {}", index));
    return NullDevice::SetRenderTarget(index, target);
}

void RecordingDevice::SetDepthStencil(Surface* depth) {
    Record(depth != nullptr ? "SetDepthStencil" : "SetDepthStencil none");
    NullDevice::SetDepthStencil(depth);
}

void RecordingDevice::SetViewport(const Viewport& v) {
    Record(fmt::format("SetViewport {} {} {} {} {} {}", v.x, v.y, v.width, v.height, v.minZ, v.maxZ));
    NullDevice::SetViewport(v);
}

void RecordingDevice::SetScissorRect(const Rect& r) {
    Record(fmt::format("SetScissorRect {} {} {} {}", r.left, r.top, r.right, r.bottom));
    NullDevice::SetScissorRect(r);
}

void RecordingDevice::Clear(std::uint32_t flags, Color32 color, float z, std::uint32_t stencil) {
    // The colour takes eight hex digits with leading zeros, so 0xFF reads 000000FF. This override
    // ends with the record and passes nothing on to NullDevice.
    Record(fmt::format("Clear {} {:08X} {} {}", flags, color, z, stencil));
}

bool RecordingDevice::StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                                  const Rect* destRect, TextureFilter filter) {
    // Only the filter is recorded; the surfaces and rectangles have to be checked some other way.
    Record(fmt::format("StretchRect {}", Number(filter)));
    return NullDevice::StretchRect(source, sourceRect, destination, destRect, filter);
}

bool RecordingDevice::ColorFill(Surface* surface, const Rect* rect, Color32 color) {
    Record(fmt::format("ColorFill {:08X}", color));
    return NullDevice::ColorFill(surface, rect, color);
}

bool RecordingDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) {
    // The last number counts primitives, not vertices. The prefix "DrawPrimitive" also finds
    // DrawPrimitiveFromMemory lines.
    Record(fmt::format("DrawPrimitive {} {} {}", Number(type), startVertex, primitiveCount));
    return NullDevice::DrawPrimitive(type, startVertex, primitiveCount);
}

bool RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int minVertex, int vertexCount,
                                           int startIndex, int primitiveCount) {
    // The six numbers follow the order of the parameters, so minVertex and vertexCount stand
    // between baseVertex and startIndex.
    Record(fmt::format("DrawIndexedPrimitive {} {} {} {} {} {}", Number(type), baseVertex, minVertex,
                       vertexCount, startIndex, primitiveCount));
    return NullDevice::DrawIndexedPrimitive(type, baseVertex, minVertex, vertexCount, startIndex,
                                            primitiveCount);
}

bool RecordingDevice::DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                              int stride) {
    // Records the stride but neither the vertices nor their address.
    Record(fmt::format("DrawPrimitiveFromMemory {} {} {}", Number(type), primitiveCount, stride));
    return NullDevice::DrawPrimitiveFromMemory(type, primitiveCount, vertices, stride);
}

bool RecordingDevice::BeginScene() {
    Record("BeginScene");
    return NullDevice::BeginScene();
}

bool RecordingDevice::EndScene() {
    Record("EndScene");
    return NullDevice::EndScene();
}

bool RecordingDevice::Present() {
    // A bare name with no arguments, like BeginScene and EndScene, which makes these lines usable
    // as frame marks between the other calls.
    Record("Present");
    return NullDevice::Present();
}

}  // namespace platform::gfx::testing
