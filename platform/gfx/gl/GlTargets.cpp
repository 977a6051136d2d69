/*
 * Manages the surfaces that are drawn to, cleared, copied, read back and shown. Drawing and Clear
 * share m_drawFramebuffer, whose attachments ApplyFramebuffer brings in line with the device
 * state; copies, fills and read-backs attach surfaces for a moment to separate read and write
 * framebuffers. These operations change GL bindings, masks and the scissor directly and then set
 * the matching bits in m_dirty, so that cached state is not taken for current. Row 0 is the top
 * row throughout, and only Present turns the image over for the window.
 */
#include <algorithm>

#include "platform/gfx/gl/GlDevice.h"

namespace platform::gfx::gl {

namespace {

// A D24S8 surface has to go to the combined attachment point, or its stencil half would not be
// attached.
GLenum DepthAttachment(const Surface& depth) {
    return depth.SurfaceFormat() == Format::D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

void AttachColour(GLenum target, const Surface* surface) {
    if (surface != nullptr) {
        static_cast<const GlSurface*>(surface)->Attach(target, GL_COLOR_ATTACHMENT0);
    } else {
        // Renderbuffer 0 empties the attachment point, whether a texture or a renderbuffer was
        // attached.
        glFramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    }
}

}  // namespace

bool GlDevice::MakeBackBuffer(int width, int height) {
    GLuint colour = 0;
    GLuint depth = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    m_backBuffer = std::make_unique<GlSurface>(m_life, GlSurface::Kind::Renderbuffer, colour, 0, 0, width,
                                               height, Format::A8R8G8B8, 0);
    m_backDepth = std::make_unique<GlSurface>(m_life, GlSurface::Kind::Renderbuffer, depth, 0, 0, width,
                                              height, Format::D24S8, 0);
    // The draw framebuffer still has to pick up the new surfaces.
    m_dirty |= kDirtyFramebuffer;
    // glRenderbufferStorage returns nothing, so running out of memory shows up only as a GL error.
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::ApplyFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
    // Attachments belong to the framebuffer object and survive rebinding, so only a changed
    // surface is attached again.
    if (m_attachedColor != m_state.renderTarget) {
        AttachColour(GL_FRAMEBUFFER, m_state.renderTarget);
        m_attachedColor = m_state.renderTarget;
    }
    if (m_attachedDepth != m_state.depthStencil) {
        if (m_attachedDepth != nullptr) {
            // The old surface is detached at the point its own format used. Going from D24S8 to a
            // depth-only format would otherwise replace the depth half and leave the old stencil
            // attached. The old surface's format is read here, so it must still exist.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(*m_attachedDepth), GL_RENDERBUFFER, 0);
        }
        if (m_state.depthStencil != nullptr) {
            static_cast<const GlSurface*>(m_state.depthStencil)
                ->Attach(GL_FRAMEBUFFER, DepthAttachment(*m_state.depthStencil));
        }
        m_attachedDepth = m_state.depthStencil;
    }
}

// Accepts only non-empty rectangles that lie wholly inside the surface; right and bottom are
// exclusive, so they may equal the width and height.
bool GlDevice::ValidRect(const Surface& surface, const Rect& rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= surface.Width() &&
           rect.bottom <= surface.Height() && rect.Width() > 0 && rect.Height() > 0;
}

void GlDevice::Clear(std::uint32_t flags, Color32 color, float z, std::uint32_t stencil) {
    // glClear acts on the bound framebuffer, so a pending change of target must be applied first.
    if ((m_dirty & kDirtyFramebuffer) != 0) {
        ApplyFramebuffer();
        m_dirty &= ~kDirtyFramebuffer;
    }
    GLbitfield mask = 0;
    if ((flags & kClearTarget) != 0) {
        mask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the write masks, while a clear here must work whatever the render states
        // say. The masks are therefore opened for each buffer being cleared, and the dirty bits at
        // the end have the state's own values set again.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Colours are 0xAARRGGBB: 0xFF7F3FFF gives red 127/255, green 63/255, blue 1 and alpha 1.
        glClearColor(static_cast<float>((color >> 16) & 0xFFu) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
                     static_cast<float>(color & 0xFFu) / 255.0f,
                     static_cast<float>((color >> 24) & 0xFFu) / 255.0f);
    }
    if ((flags & kClearDepth) != 0 && m_state.depthStencil != nullptr) {
        mask |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    // Stencil is cleared only where the depth surface has stencil bits.
    if ((flags & kClearStencil) != 0 && m_state.depthStencil != nullptr &&
        m_state.depthStencil->SurfaceFormat() == Format::D24S8) {
        mask |= GL_STENCIL_BUFFER_BIT;
        glStencilMask(0xFFu);
        glClearStencil(static_cast<GLint>(stencil & 0xFFu));
    }
    // The viewport, within the scissor rectangle while the scissor test is on.
    const Viewport& v = m_state.viewport;
    // glClear ignores the viewport but obeys the scissor, so the viewport becomes the scissor box.
    // A viewport at 4,6 of 10x8 spans 4,6 to 14,14; a scissor rectangle of 0,0 to 8,8 cuts that to
    // 4,6 to 8,8, a box of 4x2.
    Rect area{v.x, v.y, v.x + v.width, v.y + v.height};
    if (m_state.renderStates[static_cast<std::uint32_t>(RenderState::ScissorTestEnable)] != 0) {
        const Rect& s = m_state.scissor;
        area = Rect{std::max(area.left, s.left), std::max(area.top, s.top), std::min(area.right, s.right),
                    std::min(area.bottom, s.bottom)};
    }
    // Rectangles that do not overlap give a zero or negative size, which clears nothing and which
    // glScissor would reject if negative.
    if (mask != 0 && area.Width() > 0 && area.Height() > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.left, area.top, area.Width(), area.Height());
        glClear(mask);
    }
    m_dirty |= kDirtyColorMask | kDirtyDepth | kDirtyStencil | kDirtyRaster | kDirtyScissor;
}

// Copies colour between surfaces, scaling if the sizes differ; a null rectangle means the whole
// surface. Returns false without touching GL for null or depth surfaces and for rectangles that
// ValidRect refuses.
bool GlDevice::StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                           const Rect* destRect, TextureFilter filter) {
    if (source == nullptr || destination == nullptr || DescribeFormat(source->SurfaceFormat()).depth ||
        DescribeFormat(destination->SurfaceFormat()).depth) {
        return false;
    }
    const Rect from = sourceRect != nullptr ? *sourceRect : Rect{0, 0, source->Width(), source->Height()};
    const Rect to = destRect != nullptr ? *destRect : Rect{0, 0, destination->Width(), destination->Height()};
    if (!ValidRect(*source, from) || !ValidRect(*destination, to)) {
        return false;
    }
    // GL resolves multisampled surfaces only without scaling.
    if (source->Samples() > 0 && (from.Width() != to.Width() || from.Height() != to.Height())) {
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    AttachColour(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_writeFramebuffer);
    AttachColour(GL_DRAW_FRAMEBUFFER, destination);
    // The scissor test would clip the blit as well. The box itself is not moved, so marking the
    // raster state is enough, whereas Clear and ColorFill also mark the scissor.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                      GL_COLOR_BUFFER_BIT, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // Detached again so that the helper framebuffers do not keep the storage of a surface alive
    // after it is deleted.
    AttachColour(GL_READ_FRAMEBUFFER, nullptr);
    AttachColour(GL_DRAW_FRAMEBUFFER, nullptr);
    m_dirty |= kDirtyFramebuffer | kDirtyRaster;
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::ColorFill(Surface* surface, const Rect* rect, Color32 color) {
    if (surface == nullptr || DescribeFormat(surface->SurfaceFormat()).depth) {
        return false;
    }
    const Rect area = rect != nullptr ? *rect : Rect{0, 0, surface->Width(), surface->Height()};
    if (!ValidRect(*surface, area)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_writeFramebuffer);
    AttachColour(GL_FRAMEBUFFER, surface);
    // The scissor box confines the clear to the rectangle, so a fill needs no draw call.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.left, area.top, area.Width(), area.Height());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(
        static_cast<float>((color >> 16) & 0xFFu) / 255.0f, static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
        static_cast<float>(color & 0xFFu) / 255.0f, static_cast<float>((color >> 24) & 0xFFu) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    AttachColour(GL_FRAMEBUFFER, nullptr);
    m_dirty |= kDirtyFramebuffer | kDirtyColorMask | kDirtyRaster | kDirtyScissor;
    return true;
}

// The caller's buffer must hold width times height pixels of the given format and type.
// Multisampled surfaces are refused because glReadPixels cannot read them.
bool GlDevice::ReadRect(Surface* surface, const Rect& rect, GLenum format, GLenum type, void* out) {
    if (surface == nullptr || surface->Samples() > 0 || DescribeFormat(surface->SurfaceFormat()).depth ||
        !ValidRect(*surface, rect)) {
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    AttachColour(GL_READ_FRAMEBUFFER, surface);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, as the callers size their vectors for. The first row
    // written is rect.top.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(rect.left, rect.top, rect.Width(), rect.Height(), format, type, out);
    AttachColour(GL_READ_FRAMEBUFFER, nullptr);
    m_dirty |= kDirtyFramebuffer;
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::ReadPixels(Surface* surface, const Rect& rect, std::vector<Color32>& pixels) {
    // Negative sizes count as 0, and an empty result is reported as failure. On failure the vector
    // is left empty, so zeros are not mistaken for pixels.
    pixels.assign(static_cast<std::size_t>(std::max(0, rect.Width())) * std::max(0, rect.Height()), 0u);
    // BGRA bytes are little-endian 0xAARRGGBB words.
    if (pixels.empty() || !ReadRect(surface, rect, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data())) {
        pixels.clear();
        return false;
    }
    return true;
}

bool GlDevice::ReadPixelsFloat(Surface* surface, const Rect& rect, std::vector<float>& rgba) {
    // Four floats a pixel, in the order red, green, blue, alpha.
    rgba.assign(static_cast<std::size_t>(std::max(0, rect.Width())) * std::max(0, rect.Height()) * 4, 0.0f);
    if (rgba.empty() || !ReadRect(surface, rect, GL_RGBA, GL_FLOAT, rgba.data())) {
        rgba.clear();
        return false;
    }
    return true;
}

bool GlDevice::Present() {
    int width = m_backBuffer->Width();
    int height = m_backBuffer->Height();
    // The window may differ in size from the back buffer; without the callback the two are taken
    // as equal.
    if (m_desc.drawableSize) {
        std::tie(width, height) = m_desc.drawableSize();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    AttachColour(GL_READ_FRAMEBUFFER, m_backBuffer.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // Rows run from the top in the back buffer and from the bottom in the window.
    const bool scaled = width != m_backBuffer->Width() || height != m_backBuffer->Height();
    // The destination's y range runs from height down to 0, which flips the image: back buffer row
    // 0 lands at the top of the window. Linear filtering is used only when the sizes differ.
    glBlitFramebuffer(0, 0, m_backBuffer->Width(), m_backBuffer->Height(), 0, height, width, 0,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    AttachColour(GL_READ_FRAMEBUFFER, nullptr);
    if (m_desc.swapBuffers) {
        m_desc.swapBuffers();
    }
    m_dirty |= kDirtyFramebuffer | kDirtyRaster;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform::gfx::gl
