#pragma once

#include <epoxy/gl.h>

#include <array>

#include "platform/gfx/Types.h"

namespace platform::gfx::gl {

// How a Direct3D format lives in OpenGL: the storage, the client layout that
// matches Direct3D's bytes, and the swizzle that makes sampling read what
// Direct3D read (missing channels as 1, luminance as grey).
struct GlFormat {
    bool known = false;
    GLenum internalFormat = 0;
    GLenum format = 0;  // client format; unused for compressed
    GLenum type = 0;    // client type; unused for compressed
    std::array<GLint, 4> swizzle{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool compressed = false;
    bool renderable = false;
    bool depth = false;
    bool stencil = false;
};

GlFormat ToGl(Format format);

}  // namespace platform::gfx::gl
