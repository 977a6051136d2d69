#include "platform/gfx_testing/RawGlTerrainStrips.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/gfx_testing/RawGlProgram.h"

namespace platform::gfx::testing {

namespace {

constexpr GLsizei kStride = 28;

// Column and row scaled into the world by the matrix; the height is the
// level's among the four the vertex carries.
constexpr char kVertex[] =
    "#version 330 core\n"
    "layout(location = 0) in vec3 grid;\n"
    "layout(location = 1) in vec4 heights;\n"
    "layout(location = 2) in vec3 normal;\n"
    "uniform mat4 worldViewProjection;\n"
    "uniform vec4 selector;\n"
    "out float lit;\n"
    "void main() {\n"
    "    gl_Position = worldViewProjection * vec4(grid.x, dot(heights, selector), grid.y, 1.0);\n"
    "    lit = 0.25 + 0.5 * max(normalize(normal).y, 0.0);\n"
    "}\n";

constexpr char kPixel[] =
    "#version 330 core\n"
    "in float lit;\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(0.4 * lit, lit, 0.3 * lit, 1.0); }\n";

struct Strip {
    GLuint buffer = 0;
    GLsizei count = 0;
};

struct Patch {
    GLuint vertices = 0;
    int strip = 0;
    std::array<float, 16> worldViewProjection{};
};

}  // namespace

struct RawGlTerrainStrips::Objects {
    GLuint program = 0;
    GLint matrixLocation = -1;
    GLint selectorLocation = -1;
    GLuint vertexArray = 0;
    GLuint grid = 0;
    std::vector<Strip> strips;
    std::vector<Patch> patches;
};

std::unique_ptr<RawGlTerrainStrips> RawGlTerrainStrips::Create(
    std::span<const std::byte> grid, std::span<const std::vector<std::uint16_t>> strips,
    std::span<const RawGlStripPatch> patches, std::string& error) {
    std::unique_ptr<RawGlTerrainStrips> raw(new RawGlTerrainStrips());
    raw->m_gl = std::make_unique<Objects>();
    Objects& o = *raw->m_gl;
    o.program = LinkRawGlProgram(kVertex, kPixel, 0);
    if (o.program == 0) {
        error = "the raw terrain program does not build";
        return nullptr;
    }
    o.matrixLocation = glGetUniformLocation(o.program, "worldViewProjection");
    o.selectorLocation = glGetUniformLocation(o.program, "selector");
    glGenVertexArrays(1, &o.vertexArray);
    glBindVertexArray(o.vertexArray);
    glGenBuffers(1, &o.grid);
    glBindBuffer(GL_ARRAY_BUFFER, o.grid);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size()), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    for (const std::vector<std::uint16_t>& indices : strips) {
        Strip& strip = o.strips.emplace_back();
        strip.count = static_cast<GLsizei>(indices.size());
        glGenBuffers(1, &strip.buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, strip.buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    for (const RawGlStripPatch& source : patches) {
        if (source.strip < 0 || static_cast<std::size_t>(source.strip) >= o.strips.size()) {
            error = "a patch names strip " + std::to_string(source.strip) + " of " +
                    std::to_string(o.strips.size());
            return nullptr;
        }
        Patch& patch = o.patches.emplace_back();
        patch.strip = source.strip;
        patch.worldViewProjection = source.worldViewProjection;
        glGenBuffers(1, &patch.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, patch.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size()), source.vertices.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    return raw;
}

RawGlTerrainStrips::~RawGlTerrainStrips() {
    Objects& o = *m_gl;
    for (const Patch& patch : o.patches) {
        glDeleteBuffers(1, &patch.vertices);
    }
    for (const Strip& strip : o.strips) {
        glDeleteBuffers(1, &strip.buffer);
    }
    glDeleteBuffers(1, &o.grid);
    glDeleteVertexArrays(1, &o.vertexArray);
    glDeleteProgram(o.program);
}

std::uint32_t RawGlTerrainStrips::Draw(int x, int y) {
    Objects& o = *m_gl;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(o.program);
    glBindVertexArray(o.vertexArray);
    for (const Patch& patch : o.patches) {
        const Strip& strip = o.strips[static_cast<std::size_t>(patch.strip)];
        float selector[4] = {};
        selector[std::min(patch.strip, 3)] = 1.0f;
        glUniformMatrix4fv(o.matrixLocation, 1, GL_FALSE, patch.worldViewProjection.data());
        glUniform4fv(o.selectorLocation, 1, selector);
        glBindBuffer(GL_ARRAY_BUFFER, patch.vertices);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, strip.buffer);
        glDrawElements(GL_TRIANGLE_STRIP, strip.count, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
    std::uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return 0xFF000000u | static_cast<std::uint32_t>(rgba[0]) << 16 |
           static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
}

}  // namespace platform::gfx::testing
