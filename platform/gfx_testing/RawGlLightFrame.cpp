/*
 * Draws a shadow map, a multisampled scene that samples it and a chain of full-target passes
 * ending in one composite, all in plain GL calls. ChainPasses describes the chain as data,
 * ChainTargets sizes its textures, and Create turns each pass into a generated shader and each
 * shape into a texture with its framebuffer. Draw then walks the list in order, since passes read
 * what earlier ones wrote. Two adapted targets swap places after each frame, so that one frame's
 * result is an input of the next. The context that was current in Create must be current in Draw
 * and the destructor too.
 */
#include "platform/gfx_testing/RawGlLightFrame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx_testing/RawGlProgram.h"

namespace platform::gfx::testing {

namespace {

constexpr int kShadowMapSize = 1024;

// Full-target quad from the vertex number; v runs from the top as in the engine's targets.
constexpr char kQuadVertex[] =
    "#version 330 core\n"
    "out vec2 uv;\n"
    "void main() {\n"
    "    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);\n"
    "    uv = vec2(corner.x, 1.0 - corner.y);\n"
    "    gl_Position = vec4(corner * 2.0 - 1.0, 0.5, 1.0);\n"
    "}\n";

// Positions through rows of a matrix, as the engine's register transforms.
constexpr char kSceneVertex[] =
    "#version 330 core\n"
    "uniform vec4 rows[4];\n"
    "uniform vec4 lightRows[4];\n"
    "layout(location = 0) in vec3 position;\n"
    "out vec4 light;\n"
    "vec4 By(vec4 r[4], vec4 p) { return vec4(dot(p, r[0]), dot(p, r[1]), dot(p, r[2]), dot(p, r[3])); }\n"
    "void main() {\n"
    "    vec4 p = vec4(position, 1.0);\n"
    "    gl_Position = By(rows, p);\n"
    "    light = By(lightRows, p);\n"
    "}\n";

// Stores the window-space depth in the red channel, so that the map can be read later as an
// ordinary colour texture.
constexpr char kCasterPixel[] =
    "#version 330 core\n"
    "in vec4 light;\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(gl_FragCoord.z, 0.0, 0.0, 1.0); }\n";

constexpr char kReceiverPixel[] =
    "#version 330 core\n"
    "uniform sampler2D s0;\n"
    "in vec4 light;\n"
    "out vec4 colour;\n"
    "void main() {\n"
    "    vec3 l = light.xyz / light.w;\n"
    "    float lit = l.z <= texture(s0, l.xy * 0.5 + 0.5).r + 0.002 ? 1.0 : 0.3;\n"
    "    colour = vec4(0.9 * lit, 0.8 * lit, 0.6 * lit, 1.0);\n"
    "}\n";

// One texture of the frame and the framebuffer that draws into it.
struct Target {
    // The two names belong together: the framebuffer has this texture as its colour attachment, so
    // they must be swapped or deleted as a pair.
    GLuint texture = 0;
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

// These index both the shapes from ChainTargets and the targets in Objects. The tone entries must
// stay consecutive, and stars 1 to 11 have no names of their own but are reached as kStar0 plus a
// number, so kStar0 has to stay last before the count.
enum Name : int {
    kScene,
    kScaled,
    kBright,
    kStarSource,
    kBloomSource,
    kAdaptedA,
    kAdaptedB,
    kTone0,
    kTone1,
    kTone2,
    kTone3,
    kBloom0,
    kBloom1,
    kBloom2,
    kStar0,
    kTargetCount = kStar0 + 12,
};

struct Source {
    int target;
    bool linear;
};

// One full-target draw of the chain: `reads` samples of its first source,
// one of each further source (a negative one is an unbound unit, read as
// the engine's merge reads its unused samplers), under the target's inner
// rectangle when `inner` is set; `cleared` is a target cleared before it.
struct Pass {
    int target;
    std::vector<Source> sources;
    int reads;
    bool inner;
    int cleared = -1;
};

// The order matters: apart from kAdaptedB, which carries the previous frame's value, a texture is
// drawn earlier in the frame than the pass that samples it. The tone passes run from the largest
// target, kTone3, down to the single texel of kTone0, which then feeds kAdaptedA.
std::vector<Pass> ChainPasses() {
    std::vector<Pass> passes = {
        {kScaled, {{kScene, false}}, 16, false},
        {kTone3, {{kScaled, true}}, 9, false},
        {kTone2, {{kTone3, false}}, 16, false},
        {kTone1, {{kTone2, false}}, 16, false},
        {kTone0, {{kTone1, false}}, 16, false},
        {kAdaptedA, {{kAdaptedB, false}, {kTone0, false}}, 1, false},
        {kBright, {{kScaled, false}, {kAdaptedA, false}}, 1, true},
        {kStarSource, {{kBright, false}}, 13, true},
        {kBloomSource, {{kStarSource, false}}, 4, true},
        {kBloom2, {{kBloomSource, false}}, 13, true, kBloom0},
        {kBloom1, {{kBloom2, false}}, 15, true},
        {kBloom0, {{kBloom1, false}}, 15, false},
    };
    // Four lines of three passes, through two work textures into stars 4 to 7.
    for (int line = 0; line < 4; ++line) {
        int source = kStarSource;
        int work = 1;
        for (int pass = 0; pass < 3; ++pass) {
            const int target = pass == 2 ? kStar0 + 4 + line : kStar0 + work;
            // Star 0 is cleared once, before the first of the twelve line passes, although it is
            // drawn into only by the merge below.
            const bool first = line == 0 && pass == 0;
            passes.push_back({target, {{source, true}}, 8, false, first ? kStar0 : -1});
            source = target;
            work = 3 - work;
        }
    }
    passes.push_back({kStar0,
                      {{kStar0 + 4, true},
                       {kStar0 + 5, true},
                       {kStar0 + 6, true},
                       {kStar0 + 7, true},
                       {-1, true},
                       {-1, true},
                       {-1, true},
                       {-1, true}},
                      1,
                      false});
    return passes;
}

// A pixel shader summing `reads` offset samples of s0 and one of each further sampler.
std::string PassPixelShader(const Pass& pass) {
    std::string text = "#version 330 core\nuniform vec2 offsets[16];\nin vec2 uv;\nout vec4 colour;\n";
    for (std::size_t i = 0; i < pass.sources.size(); ++i) {
        text += "uniform sampler2D s" + std::to_string(i) + ";\n";
    }
    text += "void main() {\n    vec4 sum = vec4(0.0);\n";
    // The count is written into the shader as a literal, so each pass gets its own program. It
    // must not exceed 16, the length of the offsets array.
    text += "    for (int i = 0; i < " + std::to_string(pass.reads) +
            "; ++i) sum += texture(s0, uv + offsets[i]);\n";
    for (std::size_t i = 1; i < pass.sources.size(); ++i) {
        text += "    sum += texture(s" + std::to_string(i) + ", uv);\n";
    }
    // The factor is 1/16 whatever the number of samples: sixteen reads of 1.0 give 1.0, while the
    // eight reads of a star line pass give 0.5.
    text += "    colour = sum * 0.0625;\n}\n";
    return text;
}

// A sample count of 0 gives ordinary single-sampled storage, so one helper serves both kinds.
GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return id;
}

// Takes one colour attachment, the texture if it is not 0 and the renderbuffer otherwise; a depth
// of 0 means none. The new framebuffer stays bound, which Create's completeness check depends on.
GLuint Framebuffer(GLuint colourTexture, GLuint colourRenderbuffer, GLuint depth, GLenum depthAttachment) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    if (colourTexture != 0) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRenderbuffer);
    }
    if (depth != 0) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depth);
    }
    return id;
}

struct TargetShape {
    int width;
    int height;
    GLenum format;
};

// The HDR chain's targets for a back buffer of width x height.
std::array<TargetShape, kTargetCount> ChainTargets(int width, int height) {
    // Cropping to a multiple of 8 makes the quarter and eighth sizes exact. A width of 1366 is
    // cropped to 1360, giving 340 and 170. A side below 8 crops to 0, for which no texture storage
    // can be made, so Create then fails at its framebuffer check.
    const int cropW = width - width % 8;
    const int cropH = height - height % 8;
    const int qw = cropW / 4, qh = cropH / 4, ew = cropW / 8, eh = cropH / 8;
    std::array<TargetShape, kTargetCount> shapes{};
    shapes[kScene] = {width, height, GL_RGBA16F};
    shapes[kScaled] = {qw, qh, GL_RGBA16F};
    // The extra 2 is a border of one texel on each side. Passes with `inner` set leave it undrawn,
    // so a 342-wide target has 340 columns drawn, the width of kScaled.
    shapes[kBright] = {qw + 2, qh + 2, GL_RGBA8};
    shapes[kStarSource] = {qw + 2, qh + 2, GL_RGBA8};
    shapes[kBloomSource] = {ew + 2, eh + 2, GL_RGBA8};
    shapes[kAdaptedA] = {1, 1, GL_R16F};
    shapes[kAdaptedB] = {1, 1, GL_R16F};
    for (int i = 0; i < 4; ++i) {
        // Sides of 1, 4, 16 and 64 texels: each level has sixteen times the texels of the one
        // before, matching the 16 reads of the passes between them.
        shapes[static_cast<std::size_t>(kTone0) + i] = {1 << (2 * i), 1 << (2 * i), GL_R16F};
    }
    shapes[kBloom0] = {ew, eh, GL_RGBA8};
    shapes[kBloom1] = {ew + 2, eh + 2, GL_RGBA8};
    shapes[kBloom2] = {ew + 2, eh + 2, GL_RGBA8};
    for (int i = 0; i < 12; ++i) {
        shapes[static_cast<std::size_t>(kStar0) + i] = {qw, qh, GL_RGBA16F};
    }
    return shapes;
}

}  // namespace

struct RawGlLightFrame::Objects {
    int width = 0;
    int height = 0;
    GLuint vao = 0;
    GLuint sceneVertices = 0;
    GLsizei groundVertices = 0;
    GLsizei casterVertices = 0;
    GLuint casterProgram = 0;
    GLuint receiverProgram = 0;
    GLuint finalProgram = 0;
    std::array<GLuint, 2> samplers{};  // point, linear
    GLuint shadowTexture = 0;
    GLuint shadowDepth = 0;
    GLuint shadowFramebuffer = 0;
    GLuint sceneColour = 0;
    GLuint sceneDepth = 0;
    GLuint sceneFramebuffer = 0;
    GLuint backColour = 0;
    GLuint backFramebuffer = 0;
    std::array<Target, kTargetCount> targets{};
    std::vector<Pass> passes;
    // Runs parallel to passes: the program at index i is generated from the pass at index i, so
    // neither list may be reordered alone.
    std::vector<GLuint> passPrograms;
    std::array<float, 16> viewProjection{};
    std::array<float, 16> light{};
};

std::unique_ptr<RawGlLightFrame> RawGlLightFrame::Create(int width, int height, std::span<const float> ground,
                                                         std::span<const float> casters,
                                                         const std::array<float, 16>& viewProjection,
                                                         std::string& error) {
    std::unique_ptr<RawGlLightFrame> frame(new RawGlLightFrame);
    frame->m_gl = std::make_unique<Objects>();
    Objects& o = *frame->m_gl;
    o.width = width;
    o.height = height;
    o.viewProjection = viewProjection;
    // Top-down orthographic light over the 120-unit ground, depth by height.
    o.light = {1.0f / 60.0f, 0, 0, 0, 0, 0, 1.0f / 60.0f, 0, 0, -0.01f, 0, 0.5f, 0, 0, 0, 1};

    glGenVertexArrays(1, &o.vao);
    glBindVertexArray(o.vao);
    glGenBuffers(1, &o.sceneVertices);
    glBindBuffer(GL_ARRAY_BUFFER, o.sceneVertices);
    // Ground and casters share one buffer, ground first. The casters therefore start at vertex
    // groundVertices, and one draw from vertex 0 covers both.
    std::vector<float> vertices(ground.begin(), ground.end());
    vertices.insert(vertices.end(), casters.begin(), casters.end());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    // Three floats make a vertex, so 36 floats count as 12 vertices.
    o.groundVertices = static_cast<GLsizei>(ground.size() / 3);
    o.casterVertices = static_cast<GLsizei>(casters.size() / 3);

    o.casterProgram = LinkRawGlProgram(kSceneVertex, kCasterPixel, 0);
    o.receiverProgram = LinkRawGlProgram(kSceneVertex, kReceiverPixel, 1);
    o.passes = ChainPasses();
    // The final composite: the scene, bloom 0, star 0 and the adapted luminance.
    const Pass composite{
        -1, {{kScene, false}, {kBloom0, true}, {kStar0, true}, {kAdaptedA, false}}, 1, false};
    // The shader is generated from this source list, but Draw binds the textures from a list of
    // its own. The two must name the same sources in the same order.
    o.finalProgram = LinkRawGlProgram(kQuadVertex, PassPixelShader(composite), 4);
    bool built = o.casterProgram != 0 && o.receiverProgram != 0 && o.finalProgram != 0;
    for (const Pass& pass : o.passes) {
        o.passPrograms.push_back(
            LinkRawGlProgram(kQuadVertex, PassPixelShader(pass), static_cast<int>(pass.sources.size())));
        built = built && o.passPrograms.back() != 0;
    }
    if (!built) {
        error = "the light frame's baseline shaders do not build";
        // Leaving here destroys the half-built frame; names not yet made are still 0, and GL
        // ignores those on deletion.
        return nullptr;
    }

    // A bound sampler object overrides the texture's own filter and wrap settings. One texture can
    // so be read both ways in a frame, as kScaled is: linearly for kTone3 and by nearest texel for
    // kBright.
    glGenSamplers(2, o.samplers.data());
    for (std::size_t i = 0; i < 2; ++i) {
        const GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(o.samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(o.samplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(o.samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(o.samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    auto texture = [](GLenum format, int w, int h) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
        return id;
    };
    o.shadowTexture = texture(GL_R32F, kShadowMapSize, kShadowMapSize);
    o.shadowDepth = Renderbuffer(GL_DEPTH24_STENCIL8, kShadowMapSize, kShadowMapSize, 0);
    o.shadowFramebuffer = Framebuffer(o.shadowTexture, 0, o.shadowDepth, GL_DEPTH_STENCIL_ATTACHMENT);
    // As many samples as the engine's HDR scene takes: the most GL allows, at most 16.
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // A limit of 32 becomes 16, and a limit of 1 becomes 0, meaning no multisampling. Colour and
    // depth below must use the same count or the framebuffer is incomplete.
    samples = samples >= 2 ? std::min(samples, 16) : 0;
    o.sceneColour = Renderbuffer(GL_RGBA16F, width, height, samples);
    o.sceneDepth = Renderbuffer(GL_DEPTH_COMPONENT16, width, height, samples);
    o.sceneFramebuffer = Framebuffer(0, o.sceneColour, o.sceneDepth, GL_DEPTH_ATTACHMENT);
    o.backColour = Renderbuffer(GL_RGBA8, width, height, 0);
    o.backFramebuffer = Framebuffer(0, o.backColour, 0, 0);
    const auto shapes = ChainTargets(width, height);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Target& target = o.targets[i];
        target.width = shapes[i].width;
        target.height = shapes[i].height;
        target.texture = texture(shapes[i].format, target.width, target.height);
        target.framebuffer = Framebuffer(target.texture, 0, 0, 0);
        // Checks the framebuffer that the helper has just left bound, so nothing may bind another
        // one in between.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "a target of the light frame's baseline cannot be made";
            return nullptr;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return frame;
}

RawGlLightFrame::~RawGlLightFrame() {
    Objects& o = *m_gl;
    // Both adapted targets are in this array, so it makes no difference here how often Draw has
    // swapped them.
    for (const Target& target : o.targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
    }
    const GLuint framebuffers[] = {o.shadowFramebuffer, o.sceneFramebuffer, o.backFramebuffer};
    glDeleteFramebuffers(3, framebuffers);
    const GLuint renderbuffers[] = {o.shadowDepth, o.sceneColour, o.sceneDepth, o.backColour};
    glDeleteRenderbuffers(4, renderbuffers);
    glDeleteTextures(1, &o.shadowTexture);
    glDeleteSamplers(2, o.samplers.data());
    for (GLuint program : o.passPrograms) {
        glDeleteProgram(program);
    }
    glDeleteProgram(o.casterProgram);
    glDeleteProgram(o.receiverProgram);
    glDeleteProgram(o.finalProgram);
    glDeleteBuffers(1, &o.sceneVertices);
    glDeleteVertexArrays(1, &o.vao);
}

// Sets the state it needs and restores hardly any of it: the vertex array, the last program, the
// back framebuffer and the samplers stay bound. A sampler left on a unit also overrides textures
// bound there later, so GL code sharing the context must set its own.
void RawGlLightFrame::Draw() {
    Objects& o = *m_gl;
    glBindVertexArray(o.vao);
    // Scissor and depth mask also limit glClear, so they are reset before the first clear rather
    // than before the first draw.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // White puts 1.0, the farthest depth, into the red channel wherever no caster is drawn.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

    // The shadow map: cleared, then the casters.
    glBindFramebuffer(GL_FRAMEBUFFER, o.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnableVertexAttribArray(0);
    glUseProgram(o.casterProgram);
    glUniform4fv(glGetUniformLocation(o.casterProgram, "rows"), 4, o.light.data());
    // The caster's pixel shader never reads `light`, so the linker may drop this uniform. Its
    // location is then -1, which glUniform4fv ignores.
    glUniform4fv(glGetUniformLocation(o.casterProgram, "lightRows"), 4, o.light.data());
    glDrawArrays(GL_TRIANGLES, o.groundVertices, o.casterVertices);

    // The scene into the multisampled target, reading the shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, o.sceneFramebuffer);
    glViewport(0, 0, o.width, o.height);
    glClearColor(0.125f, 0.19f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(o.receiverProgram);
    glUniform4fv(glGetUniformLocation(o.receiverProgram, "rows"), 4, o.viewProjection.data());
    glUniform4fv(glGetUniformLocation(o.receiverProgram, "lightRows"), 4, o.light.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, o.shadowTexture);
    glBindSampler(0, o.samplers[1]);
    glDrawArrays(GL_TRIANGLES, 0, o.groundVertices + o.casterVertices);
    // The quads below take their corners from gl_VertexID and need no attribute, though a core
    // context still requires the vertex array to be bound. The next Draw enables the attribute
    // again.
    glDisableVertexAttribArray(0);
    glDisable(GL_DEPTH_TEST);

    // Resolved into the scene texture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, o.sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, o.targets[kScene].framebuffer);
    // A multisampled source can only be resolved between rectangles of equal size, so the scene
    // texture has the full back buffer size.
    glBlitFramebuffer(0, 0, o.width, o.height, 0, 0, o.width, o.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    // Sixteen vec2 offsets, all zero: the repeated reads of a pass all sample the same uv.
    const std::array<float, 32> offsets{};
    auto draw = [&](GLuint program, GLuint framebuffer, int width, int height,
                    const std::vector<Source>& sources, bool inner) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        if (inner) {
            glEnable(GL_SCISSOR_TEST);
            // A 342 x 194 target is limited to 340 x 192 pixels starting at (1, 1).
            glScissor(1, 1, width - 2, height - 2);
        }
        glUseProgram(program);
        glUniform2fv(glGetUniformLocation(program, "offsets"), 16, offsets.data());
        for (std::size_t unit = 0; unit < sources.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            const int source = sources[unit].target;
            glBindTexture(GL_TEXTURE_2D,
                          source >= 0 ? o.targets[static_cast<std::size_t>(source)].texture : 0);
            glBindSampler(static_cast<GLuint>(unit), o.samplers[sources[unit].linear ? 1 : 0]);
        }
        // Corners 0 to 3 are (0,0), (1,0), (0,1) and (1,1). Vertex 2, for example, has 2 & 1 = 0
        // and 2 >> 1 = 1, so it lands at (-1, 1) with uv (0, 0).
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Switched off after each quad, since the next pass's clear would otherwise be cut to this
        // rectangle.
        glDisable(GL_SCISSOR_TEST);
    };
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < o.passes.size(); ++i) {
        const Pass& pass = o.passes[i];
        const Target& target = o.targets[static_cast<std::size_t>(pass.target)];
        if (pass.cleared >= 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, o.targets[static_cast<std::size_t>(pass.cleared)].framebuffer);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        draw(o.passPrograms[i], target.framebuffer, target.width, target.height, pass.sources, pass.inner);
    }
    draw(o.finalProgram, o.backFramebuffer, o.width, o.height,
         {{kScene, false}, {kBloom0, true}, {kStar0, true}, {kAdaptedA, false}}, false);
    // The value just written to A becomes B, which the next frame's adaptation pass reads. This
    // has to wait for the composite, which still reads A. Texture and framebuffer move together,
    // so the pass list needs no change.
    std::swap(o.targets[kAdaptedA], o.targets[kAdaptedB]);

    // Reading a pixel waits for the frame, as the engine benchmark's read does.
    std::array<std::uint8_t, 4> pixel{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, o.backFramebuffer);
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel.data());
}

}  // namespace platform::gfx::testing
