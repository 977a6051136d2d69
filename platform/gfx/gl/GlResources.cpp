/*
 * Implements the GPU resources: buffers, declarations, surfaces, textures and shaders. Each
 * resource class shares a DeviceLife record with the device, and its destructor calls into the
 * device and GL only while the device pointer there is set, so a resource may outlive its device.
 * Buffers keep a copy in system memory that Lock exposes and Unlock uploads, while textures read a
 * level back into a staging array on Lock and send it through Upload on Unlock. Texture work goes
 * through unit 0 and is reported to the device afterwards.
 */
#include <algorithm>
#include <cstring>

#include "platform/gfx/gl/GlDevice.h"

namespace platform::gfx::gl {

namespace {

// Copies a level given with any pitches into tightly packed rows.
std::vector<std::uint8_t> Pack(const void* data, int rowBytes, int rows, int slices, int rowPitch,
                               int slicePitch) {
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * rows * slices);
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (int z = 0; z < slices; ++z) {
        for (int y = 0; y < rows; ++y) {
            // Only rowBytes are copied, so padding in the source is skipped. With rows of 12 bytes
            // and a pitch of 16, row 2 of the first slice is read from byte 32 and written at byte
            // 24.
            std::memcpy(
                packed.data() + (static_cast<std::size_t>(z) * rows + y) * rowBytes,
                in + static_cast<std::size_t>(z) * slicePitch + static_cast<std::size_t>(y) * rowPitch,
                rowBytes);
        }
    }
    return packed;
}

}  // namespace

// The system copy starts zeroed and is uploaded at once, so the GL buffer has defined contents
// from the start. GL_COPY_WRITE_BUFFER is used here and in Unlock because it leaves the vertex and
// index bindings cached by the draw code undisturbed.
BufferStore::BufferStore(std::size_t size, BufferUsage usage) : m_bytes(size), m_usage(usage) {
    glGenBuffers(1, &m_id);
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_id);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), m_bytes.data(),
                 usage == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

// Needs a live device, which the owning buffer's destructor checks first.
void BufferStore::Destroy() {
    glDeleteBuffers(1, &m_id);
    m_id = 0;
}

// Hands out the whole system copy, which still holds what was last written, so partial edits keep
// the rest. The pointer belongs to the store, and a second Lock before Unlock gets null.
void* BufferStore::Lock() {
    if (m_locked) {
        return nullptr;
    }
    m_locked = true;
    return m_bytes.data();
}

// Uploads the full buffer however little was changed; without a matching Lock it does nothing.
void BufferStore::Unlock() {
    if (!m_locked) {
        return;
    }
    m_locked = false;
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_id);
    if (m_usage == BufferUsage::Dynamic) {
        // A fresh store lets the driver keep drawing from the old contents.
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(m_bytes.size()), m_bytes.data(),
                     GL_DYNAMIC_DRAW);
    } else {
        // Static buffers keep their existing storage and have its contents overwritten in place.
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(m_bytes.size()), m_bytes.data());
    }
}

// The device is told to forget the buffer before its GL name is deleted, so it is not left holding
// a pointer to a dead object.
GlVertexBuffer::~GlVertexBuffer() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        m_store.Destroy();
    }
}

GlIndexBuffer::~GlIndexBuffer() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        m_store.Destroy();
    }
}

GlDeclaration::~GlDeclaration() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
    }
}

// For a texture level, object is the texture's name and is only borrowed; for a renderbuffer the
// surface takes ownership of it. The target and level matter only in the texture case.
GlSurface::GlSurface(std::shared_ptr<DeviceLife> life, Kind kind, GLuint object, GLenum target, int level,
                     int width, int height, Format format, int samples)
    : Surface(width, height, format, samples),
      m_life(std::move(life)),
      m_kind(kind),
      m_object(object),
      m_target(target),
      m_level(level) {}

GlSurface::~GlSurface() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        // A texture level must not delete its object, because the name belongs to the GlTexture
        // that created the surface.
        if (m_kind == Kind::Renderbuffer) {
            glDeleteRenderbuffers(1, &m_object);
        }
    }
}

// Attaches to whichever framebuffer is bound at fboTarget, so the caller binds it first.
void GlSurface::Attach(GLenum fboTarget, GLenum attachment) const {
    if (m_kind == Kind::Renderbuffer) {
        glFramebufferRenderbuffer(fboTarget, attachment, GL_RENDERBUFFER, m_object);
    } else {
        glFramebufferTexture2D(fboTarget, attachment, m_target, m_object, m_level);
    }
}

// Allocates every level of every face up front, filled with zeros, and then wraps the levels in
// surfaces. The device must be alive, as GL and the device are used without a check.
GlTexture::GlTexture(std::shared_ptr<DeviceLife> life, TextureType type, int width, int height, int depth,
                     int levels, Format format, Usage usage)
    : Texture({type, width, height, depth, levels, format, usage}),
      m_life(std::move(life)),
      m_gl(ToGl(format)) {
    m_target = type == TextureType::Cube ? GL_TEXTURE_CUBE_MAP
                                         : (type == TextureType::Volume ? GL_TEXTURE_3D : GL_TEXTURE_2D);
    glGenTextures(1, &m_id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(m_target, m_id);
    glTexParameteri(m_target, GL_TEXTURE_BASE_LEVEL, 0);
    // Limits sampling to the levels that exist. With 3 levels the maximum is 2; GL's larger
    // default would make a shortened mip chain incomplete under mipmap filtering.
    glTexParameteri(m_target, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(m_target, GL_TEXTURE_SWIZZLE_R, m_gl.swizzle[0]);
    glTexParameteri(m_target, GL_TEXTURE_SWIZZLE_G, m_gl.swizzle[1]);
    glTexParameteri(m_target, GL_TEXTURE_SWIZZLE_B, m_gl.swizzle[2]);
    glTexParameteri(m_target, GL_TEXTURE_SWIZZLE_A, m_gl.swizzle[3]);
    // Rows are tightly packed, while GL's default alignment of 4 would expect a row of three
    // one-byte texels to take 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0; level < levels; ++level) {
        const LevelLayout layout = LayoutOf(level);
        const int w = layout.width;
        const int h = layout.height;
        const int d = layout.depth;
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(layout.slicePitch) * d);
        for (int face = 0; face < FaceCount(); ++face) {
            const GLenum image = ImageTarget(static_cast<CubeFace>(face));
            if (type == TextureType::Volume) {
                glTexImage3D(image, level, static_cast<GLint>(m_gl.internalFormat), w, h, d, 0, m_gl.format,
                             m_gl.type, zeros.data());
            } else if (m_gl.compressed) {
                glCompressedTexImage2D(image, level, m_gl.internalFormat, w, h, 0,
                                       static_cast<GLsizei>(zeros.size()), zeros.data());
            } else {
                glTexImage2D(image, level, static_cast<GLint>(m_gl.internalFormat), w, h, 0, m_gl.format,
                             m_gl.type, zeros.data());
            }
        }
    }
    // Level looks surfaces up through LevelIndex, so this order must match it: all levels of face
    // 0, then face 1, and so on. With 3 levels, face 1 level 2 sits at 1 * 3 + 2 = 5. Volume
    // textures get no surfaces.
    if (type != TextureType::Volume) {
        for (int face = 0; face < FaceCount(); ++face) {
            for (int level = 0; level < levels; ++level) {
                m_surfaces.push_back(std::make_unique<GlSurface>(
                    m_life, GlSurface::Kind::TextureLevel, m_id, ImageTarget(static_cast<CubeFace>(face)),
                    level, MipExtent(width, level), MipExtent(height, level), format, 0));
            }
        }
    }
    // The bind above replaced whatever unit 0 held, so the device has to hear of it; the other
    // methods that bind here do the same.
    m_life->device->TouchedUnitZero();
}

GlTexture::~GlTexture() {
    // Surfaces go first so that each is forgotten by the device while the texture name they borrow
    // still exists. Pointers obtained from Level end here.
    m_surfaces.clear();
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        glDeleteTextures(1, &m_id);
    }
}

GLenum GlTexture::ImageTarget(CubeFace face) const {
    // Relies on GL numbering the six cube face targets consecutively from positive X, in the same
    // order as CubeFace.
    return Type() == TextureType::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face)
                                       : m_target;
}

// Replaces a whole level of one face. The caller's pitches may include padding, since Pack removes
// it before GL reads the data.
bool GlTexture::Upload(int level, CubeFace face, const void* data, int rowPitch, int slicePitch) {
    if (!HasLevel(level, face) || data == nullptr || m_life->device == nullptr) {
        return false;
    }
    const LevelLayout layout = LayoutOf(level);
    const int w = layout.width;
    const int h = layout.height;
    const int d = layout.depth;
    const std::vector<std::uint8_t> packed =
        Pack(data, layout.rowPitch, layout.rows, d, rowPitch, slicePitch);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(m_target, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum image = ImageTarget(face);
    if (Type() == TextureType::Volume) {
        glTexSubImage3D(image, level, 0, 0, 0, w, h, d, m_gl.format, m_gl.type, packed.data());
    } else if (m_gl.compressed) {
        glCompressedTexSubImage2D(image, level, 0, 0, w, h, m_gl.internalFormat,
                                  static_cast<GLsizei>(packed.size()), packed.data());
    } else {
        glTexSubImage2D(image, level, 0, 0, w, h, m_gl.format, m_gl.type, packed.data());
    }
    m_life->device->TouchedUnitZero();
    return true;
}

// Only one level and face can be locked at a time; a further Lock returns an empty region until
// Unlock. The returned memory is the staging array, valid until then.
LockedRegion GlTexture::Lock(int level, CubeFace face) {
    if (!HasLevel(level, face) || m_lockedLevel >= 0 || m_life->device == nullptr) {
        return {};
    }
    const LevelLayout layout = LayoutOf(level);
    m_staging.assign(static_cast<std::size_t>(layout.slicePitch) * layout.depth, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(m_target, m_id);
    // Pack alignment governs reads from GL, as unpack alignment does uploads, and 1 keeps the rows
    // at the layout's own pitch.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (m_gl.compressed) {
        glGetCompressedTexImage(ImageTarget(face), level, m_staging.data());
    } else {
        glGetTexImage(ImageTarget(face), level, m_gl.format, m_gl.type, m_staging.data());
    }
    m_life->device->TouchedUnitZero();
    m_lockedLevel = level;
    m_lockedFace = face;
    return {m_staging.data(), layout.rowPitch, layout.slicePitch};
}

void GlTexture::Unlock() {
    if (m_lockedLevel < 0) {
        return;
    }
    const int level = m_lockedLevel;
    // A negative level means nothing is locked, so the value is saved before being reset. The
    // staging memory is released only after Upload has read it.
    m_lockedLevel = -1;
    const LevelLayout layout = LayoutOf(level);
    Upload(level, m_lockedFace, m_staging.data(), layout.rowPitch, layout.slicePitch);
    m_staging.clear();
    m_staging.shrink_to_fit();
}

// Refuses compressed formats; otherwise GL rebuilds the smaller levels from level 0, overwriting
// what they held.
bool GlTexture::GenerateMipLevels() {
    if (m_gl.compressed || m_life->device == nullptr) {
        return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(m_target, m_id);
    glGenerateMipmap(m_target);
    m_life->device->TouchedUnitZero();
    return true;
}

// The surface stays owned by the texture, so callers must not delete it or keep it past the
// texture's life.
Surface* GlTexture::Level(int level, CubeFace face) {
    if (Type() == TextureType::Volume || !HasLevel(level, face)) {
        return nullptr;
    }
    return m_surfaces[static_cast<std::size_t>(LevelIndex(level, face))].get();
}

GlVertexShader::~GlVertexShader() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        // The device is told the shader's serial as well as its address, before the GL object is
        // deleted. GL itself delays the deletion while the shader is still attached to a program.
        m_life->device->ForgetShader(m_stage.serial);
        glDeleteShader(m_stage.shader);
    }
}

GlPixelShader::~GlPixelShader() {
    if (m_life->device != nullptr) {
        m_life->device->Forget(this);
        m_life->device->ForgetShader(m_stage.serial);
        glDeleteShader(m_stage.shader);
        // A pixel shader may own a second GL object for alpha testing; glDeleteShader ignores a
        // name of 0, so no check is needed.
        glDeleteShader(m_stage.alphaTestedShader);
    }
}

}  // namespace platform::gfx::gl
