/*
 * Turns the device's recorded state into OpenGL draw calls. The three draw methods check their
 * arguments first and then go through PrepareDraw, which applies whatever state is marked dirty,
 * sends uniforms and reports whether drawing can proceed. ApplyAttributes, run from there, points
 * the vertex attributes at their buffers and binds the index buffer. Cached buffer names and an
 * enabled-attribute mask in the device spare redundant GL calls, so code that changes those
 * bindings must keep the caches in step.
 */
#include <bit>

#include "platform/gfx/ShaderContract.h"
#include "platform/gfx/gl/GlDevice.h"

namespace platform::gfx::gl {

namespace {

// Holds the arguments of glVertexAttribPointer that depend on the element type. The size is a
// component count, except for colours, where GL takes GL_BGRA in its place.
struct AttributeFormat {
    GLint size;
    GLenum type;
    GLboolean normalised;
};

// Normalised integer types reach the shader scaled, so an unsigned byte of 255 reads as 1.0, while
// the others are converted by value and 255 reads as 255.0. A value outside the listed cases is
// treated as four floats.
AttributeFormat ToGlAttribute(DeclType type) {
    switch (type) {
        case DeclType::Float1:
            return {1, GL_FLOAT, GL_FALSE};
        case DeclType::Float2:
            return {2, GL_FLOAT, GL_FALSE};
        case DeclType::Float3:
            return {3, GL_FLOAT, GL_FALSE};
        case DeclType::Float4:
            return {4, GL_FLOAT, GL_FALSE};
        case DeclType::Color:
            // GL accepts GL_BGRA as a size only with normalised data, and it swaps blue and red so
            // the shader sees RGBA.
            return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        case DeclType::UByte4:
            return {4, GL_UNSIGNED_BYTE, GL_FALSE};
        case DeclType::Short2:
            return {2, GL_SHORT, GL_FALSE};
        case DeclType::Short4:
            return {4, GL_SHORT, GL_FALSE};
        case DeclType::UByte4N:
            return {4, GL_UNSIGNED_BYTE, GL_TRUE};
        case DeclType::Short2N:
            return {2, GL_SHORT, GL_TRUE};
        case DeclType::Short4N:
            return {4, GL_SHORT, GL_TRUE};
        case DeclType::UShort2N:
            return {2, GL_UNSIGNED_SHORT, GL_TRUE};
        case DeclType::UShort4N:
            return {4, GL_UNSIGNED_SHORT, GL_TRUE};
        case DeclType::Float16x2:
            return {2, GL_HALF_FLOAT, GL_FALSE};
        case DeclType::Float16x4:
            return {4, GL_HALF_FLOAT, GL_FALSE};
    }
    return {4, GL_FLOAT, GL_FALSE};
}

GLenum ToGlPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::PointList:
            return GL_POINTS;
        case PrimitiveType::LineList:
            return GL_LINES;
        case PrimitiveType::LineStrip:
            return GL_LINE_STRIP;
        case PrimitiveType::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan:
            return GL_TRIANGLE_FAN;
        // Shares the final return, which also serves any value not listed.
        case PrimitiveType::TriangleList:
            break;
    }
    return GL_TRIANGLES;
}

}  // namespace

// Expects PrepareDraw to have checked that the declaration exists and that every stream it uses
// has a buffer, since both are dereferenced here unchecked. A nonzero memoryBuffer replaces the
// buffer of stream 0 only.
void GlDevice::ApplyAttributes(GLuint memoryBuffer) {
    const auto* declaration = static_cast<const GlDeclaration*>(m_state.declaration);
    std::uint32_t enabled = 0;
    for (const VertexElement& e : declaration->Elements()) {
        const PipelineState::Stream& stream = m_state.streams[e.stream];
        const GLuint buffer = e.stream == 0 && memoryBuffer != 0
                                  ? memoryBuffer
                                  : static_cast<const GlVertexBuffer*>(stream.buffer)->Id();
        const auto location = static_cast<GLuint>(AttributeLocation(e.usage, e.usageIndex));
        const AttributeFormat format = ToGlAttribute(e.type);
        // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time
        // of the call, so the bind has to come first.
        if (buffer != m_boundVertexBuffer) {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            m_boundVertexBuffer = buffer;
        }
        // The pointer argument is a byte offset into the bound buffer: a stream offset of 64 and
        // an element offset of 12 give 76.
        glVertexAttribPointer(
            location, format.size, format.type, format.normalised, static_cast<GLsizei>(stream.stride),
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(stream.offset + e.offset)));
        enabled |= 1u << location;
    }
    // The XOR leaves only the locations whose state differs, and each pass clears the lowest set
    // bit. With 0b0011 wanted and 0b0101 enabled before, changed is 0b0110: location 1 is switched
    // on, location 2 off, and location 0 is left alone.
    for (std::uint32_t changed = enabled ^ m_enabledAttributes; changed != 0; changed &= changed - 1) {
        const auto location = static_cast<GLuint>(std::countr_zero(changed));
        if ((enabled & (1u << location)) != 0) {
            glEnableVertexAttribArray(location);
        } else {
            glDisableVertexAttribArray(location);
        }
    }
    m_enabledAttributes = enabled;
    const auto* indices = static_cast<const GlIndexBuffer*>(m_state.indices);
    const GLuint indexBuffer = indices != nullptr ? indices->Id() : 0;
    if (indexBuffer != m_boundIndexBuffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        m_boundIndexBuffer = indexBuffer;
    }
}

// Returns false before touching any dirty flag when the declaration or a needed stream buffer is
// missing, so pending state survives for the next draw.
bool GlDevice::PrepareDraw(GLuint memoryBuffer) {
    const auto* declaration = static_cast<const GlDeclaration*>(m_state.declaration);
    if (declaration == nullptr) {
        return false;
    }
    for (const VertexElement& e : declaration->Elements()) {
        const bool fromMemory = e.stream == 0 && memoryBuffer != 0;
        if (!fromMemory && m_state.streams[e.stream].buffer == nullptr) {
            return false;
        }
    }
    const std::uint32_t dirty = m_dirty;
    // Cleared before the Apply calls rather than after, so a flag raised while they run is kept
    // for the next draw.
    m_dirty = 0;
    if ((dirty & kDirtyFramebuffer) != 0) {
        ApplyFramebuffer();
    }
    if ((dirty & kDirtyViewport) != 0) {
        ApplyViewport();
    }
    if ((dirty & kDirtyScissor) != 0) {
        ApplyScissor();
    }
    if ((dirty & kDirtyDepth) != 0) {
        ApplyDepth();
    }
    if ((dirty & kDirtyStencil) != 0) {
        ApplyStencil();
    }
    if ((dirty & kDirtyBlend) != 0) {
        ApplyBlend();
    }
    if ((dirty & kDirtyRaster) != 0) {
        ApplyRaster();
    }
    if ((dirty & kDirtyColorMask) != 0) {
        ApplyColorMask();
    }
    if ((dirty & kDirtyDeviceBlock) != 0) {
        ApplyDeviceBlock();
    }
    if ((dirty & kDirtyProgram) != 0) {
        ApplyProgram();
    }
    // A draw from memory always respecifies the attributes, because stream 0 then comes from a
    // different buffer even when nothing is marked dirty.
    if ((dirty & kDirtyAttributes) != 0 || memoryBuffer != 0) {
        ApplyAttributes(memoryBuffer);
    }
    if (m_dirtySamplers != 0) {
        ApplySamplers();
    }
    if (m_dirtyTextures != 0) {
        ApplyTextures();
    }
    SendUniforms();
    if (m_drawFallback) {
        ++m_fallbackDraws;
    }
    return true;
}

bool GlDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) {
    const int count = VertexCountOf(type, primitiveCount);
    if (count == 0 || startVertex < 0 || !PrepareDraw(0)) {
        return false;
    }
    glDrawArrays(ToGlPrimitive(type), startVertex, count);
    return true;
}

// The three unnamed-or-base values play no part in the range check: baseVertex is handed to GL,
// which adds it to each index, and the two unnamed ones are ignored.
bool GlDevice::DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int, int, int startIndex,
                                    int primitiveCount) {
    const int count = VertexCountOf(type, primitiveCount);
    const auto* indices = static_cast<const GlIndexBuffer*>(m_state.indices);
    if (count == 0 || startIndex < 0 || indices == nullptr) {
        return false;
    }
    const bool wide = indices->IndexType() == IndexFormat::Index32;
    const std::size_t size = wide ? 4 : 2;
    // Widening before the addition avoids int overflow. Starting at index 6 with 12 indices of 2
    // bytes needs (6 + 12) * 2 = 36 bytes in the buffer. PrepareDraw comes last so a rejected
    // range leaves the dirty state untouched.
    if ((static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(count)) * size >
            indices->ByteSize() ||
        !PrepareDraw(0)) {
        return false;
    }
    glDrawElementsBaseVertex(ToGlPrimitive(type), count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * size),
                             baseVertex);
    return true;
}

bool GlDevice::DrawPrimitiveFromMemory(PrimitiveType type, int primitiveCount, const void* vertices,
                                       int stride) {
    const int count = VertexCountOf(type, primitiveCount);
    if (count == 0 || vertices == nullptr || stride <= 0) {
        return false;
    }
    // Binding here and recording it lets ApplyAttributes skip a second bind for stream 0. Six
    // vertices with a stride of 20 upload 120 bytes.
    glBindBuffer(GL_ARRAY_BUFFER, m_memoryVertexBuffer);
    m_boundVertexBuffer = m_memoryVertexBuffer;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, vertices, GL_STREAM_DRAW);
    // Stream 0 reads from the memory buffer for this draw and is unset after it.
    m_state.streams[0] = PipelineState::Stream{nullptr, 0, static_cast<std::uint32_t>(stride)};
    const bool ready = PrepareDraw(m_memoryVertexBuffer);
    if (ready) {
        glDrawArrays(ToGlPrimitive(type), 0, count);
    }
    // Done on failure too, so the caller must set stream 0 again before a buffered draw that uses
    // it. The attribute flag is raised because the GL pointers still refer to the memory buffer.
    m_state.streams[0] = PipelineState::Stream{};
    m_dirty |= kDirtyAttributes;
    return ready;
}

}  // namespace platform::gfx::gl
