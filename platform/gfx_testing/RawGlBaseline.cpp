/*
 * Builds a mesh, two textures, a program and an offscreen target once in raw GL, then redraws the
 * mesh in a loop as a yardstick for the device's own draw cost. Create leaves the vertex array,
 * framebuffer, viewport and depth state bound, and Draw relies on them without binding them again.
 * The same context must therefore be current in Create, Draw and the destructor, and GL code run
 * in between must put back what it changes.
 */
#include "platform/gfx_testing/RawGlBaseline.h"

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlProgram.h"

namespace platform::gfx::testing {

// The names start at 0, which the glDelete calls ignore, so the destructor can also run on an
// object that Create gave up halfway. For rows, -1 is GL's own value for a uniform that was not
// found.
struct RawGlBaseline::Objects {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint program = 0;
    GLuint framebuffer = 0;
    std::array<GLuint, 2> renderbuffers{};
    GLint rows = -1;
    std::array<GLuint, 2> textures{};
    GLsizei indexCount = 0;
};

namespace {

// The size of the device benchmarks' back buffer.
constexpr int kTargetSize = 64;

// The attribute locations 0 and 6 must match the glVertexAttribPointer calls in Create. The stored
// w is fetched but replaced by 1.0, so the fourth number of each row acts as a translation.
constexpr char kVertex[] =
    "#version 330 core\n"
    "uniform vec4 rows[4];\n"
    "layout(location = 0) in vec4 a_Position;\n"
    "layout(location = 6) in vec4 a_TexCoord0;\n"
    "out vec2 uv;\n"
    "void main() {\n"
    "    vec4 p = vec4(a_Position.xyz, 1.0);\n"
    "    gl_Position = vec4(dot(p, rows[0]), dot(p, rows[1]), dot(p, rows[2]), dot(p, rows[3]));\n"
    "    uv = a_TexCoord0.xy;\n"
    "}\n";

constexpr char kFragment[] =
    "#version 330 core\n"
    "uniform sampler2D s0;\n"
    "in vec2 uv;\n"
    "out vec4 colour;\n"
    "void main() { colour = texture(s0, uv); }\n";

}  // namespace

std::unique_ptr<RawGlBaseline> RawGlBaseline::Create(std::span<const std::uint8_t> vertices,
                                                     std::span<const std::uint16_t> indices,
                                                     std::string& error, Sampling sampling) {
    KeepFreedHeapForTheDriver();
    std::unique_ptr<RawGlBaseline> baseline(new RawGlBaseline);
    baseline->m_gl = std::make_unique<Objects>();
    Objects& o = *baseline->m_gl;
    o.program = LinkRawGlProgram(kVertex, kFragment, 1);
    if (o.program == 0) {
        error = "the baseline shaders do not compile or link";
        return nullptr;
    }
    o.rows = glGetUniformLocation(o.program, "rows");

    glGenVertexArrays(1, &o.vao);
    glBindVertexArray(o.vao);
    glGenBuffers(1, &o.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, o.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 60, nullptr);
    // The uv follows four position floats and three normal floats: 16 + 12 = 28 bytes into the
    // 60-byte vertex.
    glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, 60, reinterpret_cast<const void*>(28));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(6);
    glGenBuffers(1, &o.indices);
    // The vertex array records this binding, which is why Draw can pass a null index pointer
    // without binding the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    o.indexCount = static_cast<GLsizei>(indices.size());

    glGenTextures(2, o.textures.data());
    const std::array<std::uint32_t, 2> colours{0xFF8040C0u, 0xFF40C080u};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::uint32_t> texels(std::size_t{16} * 16, colours[i]);
        glBindTexture(GL_TEXTURE_2D, o.textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        const bool mips = sampling == Sampling::TrilinearMips;
        if (mips) {
            // The chain is built from level 0, so this has to follow the upload; 16 x 16 gives
            // five levels, down to 1 x 1.
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        // GL's default minifying filter expects mip levels, and a texture with just one would be
        // incomplete, so the plain linear filter has to be set in that case.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // A target like the device's back buffer (8-bit colour, 24-bit depth with
    // stencil), its depth compared as the device compares by default (less
    // or equal), so that each draw of the cube at one depth is shaded.
    glGenRenderbuffers(2, o.renderbuffers.data());
    glBindRenderbuffer(GL_RENDERBUFFER, o.renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kTargetSize, kTargetSize);
    glBindRenderbuffer(GL_RENDERBUFFER, o.renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kTargetSize, kTargetSize);
    glGenFramebuffers(1, &o.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              o.renderbuffers[1]);
    glViewport(0, 0, kTargetSize, kTargetSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    return baseline;
}

RawGlBaseline::~RawGlBaseline() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_gl->framebuffer);
    glDeleteRenderbuffers(2, m_gl->renderbuffers.data());
    glDeleteTextures(2, m_gl->textures.data());
    const GLuint buffers[] = {m_gl->vertices, m_gl->indices};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &m_gl->vao);
    glDeleteProgram(m_gl->program);
}

std::uint32_t RawGlBaseline::Draw(int count) {
    const Objects& o = *m_gl;
    // Four rows, each dotted with the position: x and y are halved, z becomes z * 0.5 + 0.5 and w
    // stays 1. A vertex at z = -0.5 lands at 0.25.
    float matrix[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < count; ++i) {
        glUseProgram(o.program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, o.textures[static_cast<std::size_t>(i & 1)]);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // The first row's translation changes from draw to draw in a cycle of seven, from 0 to
        // 0.06. Draw 8 gets 0.01, about a third of a pixel on the 64-pixel target.
        matrix[3] = static_cast<float>(i % 7) * 0.01f;
        glUniform4fv(o.rows, 4, matrix);
        glDrawElements(GL_TRIANGLES, o.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    std::uint32_t centre = 0;
    // The read cannot return before the draws have finished. With a count of 0 it gives the clear
    // colour, 0xFF000000 on a little-endian machine.
    glReadPixels(kTargetSize / 2, kTargetSize / 2, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &centre);
    return centre;
}

}  // namespace platform::gfx::testing
