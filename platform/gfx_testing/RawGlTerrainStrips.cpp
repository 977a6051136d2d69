/*
 * Replays a frame of strip draws from a snapshot of GL state. Create reads the state, register
 * values and uniform block that the program in use draws with, builds its own program and uploads
 * grid, strips and patches into buffers it owns. Draw puts the snapshot back, clears the target,
 * then for each patch sends its registers, points two attributes at its vertices and draws its
 * strip. The snapshot holds framebuffers, textures and samplers by GL name only, so these must
 * still exist whenever Draw runs, and the context must be current for Create, Draw and the
 * destructor.
 */
#include "platform/gfx_testing/RawGlTerrainStrips.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/gfx/ShaderContract.h"
#include "platform/gfx_testing/RawGlProgram.h"

namespace platform::gfx::testing {

namespace {

// Both streams have seven floats a vertex, 7 * 4 = 28 bytes: 3 + 2 + 2 in the grid, 4 + 3 in a
// patch.
constexpr GLsizei kStride = 28;
constexpr int kUnits = 16;
// Bytes copied from the device's uniform block. The buffer bound there must hold this many from
// the start of its range, or glGetBufferSubData fails and copies nothing.
constexpr GLsizeiptr kDeviceBlockBytes = 80;

// The attribute locations the device's vertex prelude gives the terrain's
// elements.
constexpr GLuint kGridPosition = 0;
constexpr GLuint kGridDetail = 6;
constexpr GLuint kGridGlobal = 7;
constexpr GLuint kPatchHeights = 1;
constexpr GLuint kPatchNormal = 3;

struct Strip {
    GLuint buffer = 0;
    GLsizei count = 0;
};

// A patch as uploaded: a vertex buffer of its own, an index into Objects::strips and a copy of the
// caller's register runs.
struct Patch {
    GLuint vertices = 0;
    int strip = 0;
    std::vector<RawGlRegisters> registers;
};

// A register file of a program: where its array starts and how many of its
// registers the program uses (the device, too, counts on consecutive
// locations).
struct RegisterFile {
    GLint location = -1;
    GLint used = 0;
};

// Looks the array up by its first element, such as "vc[0]". A program that does not use the array
// gives location -1 and used 0, so a read yields no values and a send is skipped.
RegisterFile FindRegisterFile(GLuint program, const char* name) {
    RegisterFile file;
    const std::string first = std::string(name) + "[0]";
    const GLchar* names[] = {first.c_str()};
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, names, &index);
    if (index == GL_INVALID_INDEX) {
        return file;
    }
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_SIZE, &file.used);
    file.location = glGetUniformLocation(program, first.c_str());
    return file;
}

// The values the program in use holds in its register file `name`.
std::vector<float> ReadRegisterFile(GLuint program, const char* name) {
    const RegisterFile file = FindRegisterFile(program, name);
    std::vector<float> values(static_cast<std::size_t>(file.used) * 4);
    for (GLint reg = 0; reg < file.used; ++reg) {
        // glGetUniformfv returns one array element a call, so each register is looked up by its
        // own name: "vc[2]" fills floats 8 to 11.
        const GLint location =
            glGetUniformLocation(program, (name + ("[" + std::to_string(reg) + "]")).c_str());
        glGetUniformfv(program, location, &values[static_cast<std::size_t>(reg) * 4]);
    }
    return values;
}

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void Enable(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// The frame's fixed state as the engine's draw left it.
struct FrameState {
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 2> depthRange{};
    bool depthTest = false;
    GLint depthFunction = GL_LESS;
    GLboolean depthWrite = GL_TRUE;
    bool cull = false;
    GLint cullFace = GL_BACK;
    GLint frontFace = GL_CCW;
    bool blend = false;
    std::array<GLint, 4> blendFunctions{};
    std::array<GLint, 2> blendEquations{};
    bool clipDistance = false;
    bool scissor = false;
    bool stencil = false;
    bool polygonOffset = false;
    bool srgb = false;
    std::array<GLuint, kUnits> textures{};
    std::array<GLuint, kUnits> samplers{};
    // Stays empty when no buffer was bound at the device's block binding.
    std::vector<std::byte> deviceBlock;
    std::vector<float> vertexRegisters;
    std::vector<float> pixelRegisters;
};

// Leaves the frame's draw state as it found it: the active texture unit is put back, and the block
// is read through GL_COPY_READ_BUFFER, a binding that draws do not use.
FrameState CaptureFrameState(GLuint program) {
    FrameState s;
    s.drawFramebuffer = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
    s.readFramebuffer = Integer(GL_READ_FRAMEBUFFER_BINDING);
    glGetIntegerv(GL_VIEWPORT, s.viewport.data());
    glGetFloatv(GL_DEPTH_RANGE, s.depthRange.data());
    s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    s.depthFunction = Integer(GL_DEPTH_FUNC);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrite);
    s.cull = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    s.cullFace = Integer(GL_CULL_FACE_MODE);
    s.frontFace = Integer(GL_FRONT_FACE);
    s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    s.blendFunctions = {Integer(GL_BLEND_SRC_RGB), Integer(GL_BLEND_DST_RGB), Integer(GL_BLEND_SRC_ALPHA),
                        Integer(GL_BLEND_DST_ALPHA)};
    s.blendEquations = {Integer(GL_BLEND_EQUATION_RGB), Integer(GL_BLEND_EQUATION_ALPHA)};
    s.clipDistance = glIsEnabled(GL_CLIP_DISTANCE0) == GL_TRUE;
    s.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    s.stencil = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    s.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE;
    s.srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE;
    const GLint activeUnit = Integer(GL_ACTIVE_TEXTURE);
    for (int unit = 0; unit < kUnits; ++unit) {
        // The two queries below answer for the active unit, so each unit has to be made active in
        // turn.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        s.textures[static_cast<std::size_t>(unit)] = static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D));
        s.samplers[static_cast<std::size_t>(unit)] = static_cast<GLuint>(Integer(GL_SAMPLER_BINDING));
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    GLint block = 0;
    GLint64 blockStart = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, kDeviceBlockBinding, &block);
    // The block may lie anywhere in a larger buffer, so the copy begins at the start of the bound
    // range and not at byte 0.
    glGetInteger64i_v(GL_UNIFORM_BUFFER_START, kDeviceBlockBinding, &blockStart);
    if (block != 0) {
        s.deviceBlock.resize(kDeviceBlockBytes);
        glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(block));
        glGetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(blockStart), kDeviceBlockBytes,
                           s.deviceBlock.data());
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
    }
    s.vertexRegisters = ReadRegisterFile(program, "vc");
    s.pixelRegisters = ReadRegisterFile(program, "pc");
    return s;
}

}  // namespace

// The GL names inside `frame` are borrowed; the other names here are made by Create and deleted by
// the destructor. They are 0 until made, so a half-filled object can be destroyed.
struct RawGlTerrainStrips::Objects {
    FrameState frame;
    GLuint program = 0;
    RegisterFile vertexFile;
    RegisterFile pixelFile;
    GLuint deviceBlock = 0;
    GLuint vertexArray = 0;
    GLuint grid = 0;
    std::vector<Strip> strips;
    std::vector<Patch> patches;
};

std::unique_ptr<RawGlTerrainStrips> RawGlTerrainStrips::Create(
    const std::string& vertexSource, const std::string& pixelSource, std::span<const std::byte> grid,
    std::span<const std::vector<std::uint16_t>> strips, std::span<const RawGlStripPatch> patches,
    std::string& error) {
    // Has to be read before LinkRawGlProgram, which leaves its own program in use.
    const auto engineProgram = static_cast<GLuint>(Integer(GL_CURRENT_PROGRAM));
    if (engineProgram == 0) {
        error = "no program is in use to take the frame's state from";
        return nullptr;
    }
    std::unique_ptr<RawGlTerrainStrips> raw(new RawGlTerrainStrips());
    // Comes before any later return, since the destructor dereferences m_gl.
    raw->m_gl = std::make_unique<Objects>();
    Objects& o = *raw->m_gl;
    o.frame = CaptureFrameState(engineProgram);
    o.program = LinkRawGlProgram(vertexSource, pixelSource, kUnits);
    if (o.program == 0) {
        error = "the terrain program does not build";
        return nullptr;
    }
    o.vertexFile = FindRegisterFile(o.program, "vc");
    o.pixelFile = FindRegisterFile(o.program, "pc");
    const GLuint blockIndex = glGetUniformBlockIndex(o.program, "wc_DeviceBlock");
    if (blockIndex != GL_INVALID_INDEX) {
        // Ties the block to the index Draw binds the copy at; without this it would stay at the
        // default binding, 0.
        glUniformBlockBinding(o.program, blockIndex, kDeviceBlockBinding);
    }
    glGenBuffers(1, &o.deviceBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, o.deviceBlock);
    // The copy sits at byte 0 of its own buffer, so Draw can bind the buffer whole, with no
    // offset. When no block was captured, storage is reserved and nothing is uploaded.
    glBufferData(GL_UNIFORM_BUFFER, kDeviceBlockBytes,
                 o.frame.deviceBlock.empty() ? nullptr : o.frame.deviceBlock.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);

    glGenVertexArrays(1, &o.vertexArray);
    glBindVertexArray(o.vertexArray);
    glGenBuffers(1, &o.grid);
    glBindBuffer(GL_ARRAY_BUFFER, o.grid);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size()), grid.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer stores the buffer bound to GL_ARRAY_BUFFER along with the attribute.
    // The grid's three pointers can therefore be set once, while the two patch attributes are only
    // enabled here and get their pointers in Draw, patch by patch.
    glEnableVertexAttribArray(kGridPosition);
    glVertexAttribPointer(kGridPosition, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(kGridDetail);
    glVertexAttribPointer(kGridDetail, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(kGridGlobal);
    glVertexAttribPointer(kGridGlobal, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(20));
    glEnableVertexAttribArray(kPatchHeights);
    glEnableVertexAttribArray(kPatchNormal);
    for (const std::vector<std::uint16_t>& indices : strips) {
        Strip& strip = o.strips.emplace_back();
        strip.count = static_cast<GLsizei>(indices.size());
        glGenBuffers(1, &strip.buffer);
        // The element buffer binding is part of the bound vertex array. This loop leaves the last
        // strip on it, so Draw binds each patch's own strip again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, strip.buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    for (const RawGlStripPatch& source : patches) {
        // The strips must be uploaded by now, as their number is the limit: with three strips, 0
        // to 2 pass and 3 fails. The sign is tested first because the cast would turn a negative
        // index into a huge one. On failure the destructor frees what was already uploaded.
        if (source.strip < 0 || static_cast<std::size_t>(source.strip) >= o.strips.size()) {
            error = "a patch names strip " + std::to_string(source.strip) + " of " +
                    std::to_string(o.strips.size());
            glBindVertexArray(0);
            return nullptr;
        }
        Patch& patch = o.patches.emplace_back();
        patch.strip = source.strip;
        patch.registers = source.registers;
        glGenBuffers(1, &patch.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, patch.vertices);
        // glBufferData copies the bytes, so the caller's span has to last only as long as Create.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size()), source.vertices.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    return raw;
}

// Also runs when Create gives up partway; the glDelete calls ignore names that are still 0.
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
    glDeleteBuffers(1, &o.deviceBlock);
    glDeleteProgram(o.program);
}

// Does not restore the state it finds: the captured state and this program stay set afterwards,
// with no vertex array bound and texture unit 0 active.
std::uint32_t RawGlTerrainStrips::Draw(int x, int y) {
    Objects& o = *m_gl;
    const FrameState& f = o.frame;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(f.drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(f.readFramebuffer));
    glViewport(f.viewport[0], f.viewport[1], f.viewport[2], f.viewport[3]);
    glDepthRange(f.depthRange[0], f.depthRange[1]);
    // glClear obeys the scissor test and the colour and depth masks, so all three are opened first
    // to clear the whole target. The captured scissor test and depth mask come back only after the
    // clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Enable(GL_DEPTH_TEST, f.depthTest);
    glDepthFunc(static_cast<GLenum>(f.depthFunction));
    glDepthMask(f.depthWrite);
    Enable(GL_CULL_FACE, f.cull);
    glCullFace(static_cast<GLenum>(f.cullFace));
    glFrontFace(static_cast<GLenum>(f.frontFace));
    Enable(GL_BLEND, f.blend);
    glBlendFuncSeparate(static_cast<GLenum>(f.blendFunctions[0]), static_cast<GLenum>(f.blendFunctions[1]),
                        static_cast<GLenum>(f.blendFunctions[2]), static_cast<GLenum>(f.blendFunctions[3]));
    glBlendEquationSeparate(static_cast<GLenum>(f.blendEquations[0]),
                            static_cast<GLenum>(f.blendEquations[1]));
    Enable(GL_CLIP_DISTANCE0, f.clipDistance);
    Enable(GL_SCISSOR_TEST, f.scissor);
    Enable(GL_STENCIL_TEST, f.stencil);
    Enable(GL_POLYGON_OFFSET_FILL, f.polygonOffset);
    Enable(GL_FRAMEBUFFER_SRGB, f.srgb);

    glUseProgram(o.program);
    // Sends whole registers and clips them to the file, since writing past the array would fail.
    // With used = 10, first = 8 and 16 floats, min(16 / 4, 10 - 8) sends 2 registers; with first =
    // 12 the count is -2 and nothing is sent.
    const auto sendRegisters = [](const RegisterFile& file, int first, std::span<const float> values) {
        const GLint count = std::min<GLint>(static_cast<GLint>(values.size() / 4), file.used - first);
        if (file.location >= 0 && count > 0) {
            glUniform4fv(file.location + first, count, values.data());
        }
    };
    // Uniform values stay with the program between calls, so the captured ones are sent again
    // before the patches overwrite some of them. Otherwise a second Draw would start from the last
    // patch's registers.
    sendRegisters(o.vertexFile, 0, f.vertexRegisters);
    sendRegisters(o.pixelFile, 0, f.pixelRegisters);
    glBindBufferBase(GL_UNIFORM_BUFFER, kDeviceBlockBinding, o.deviceBlock);
    for (int unit = 0; unit < kUnits; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, f.textures[static_cast<std::size_t>(unit)]);
        // A captured sampler of 0 matters too: it unbinds any sampler object, and the texture's
        // own parameters apply.
        glBindSampler(static_cast<GLuint>(unit), f.samplers[static_cast<std::size_t>(unit)]);
    }
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(o.vertexArray);
    for (const Patch& patch : o.patches) {
        // Registers a patch does not set keep the value from the patches before it, so the order
        // of patches is part of the result.
        for (const RawGlRegisters& run : patch.registers) {
            sendRegisters(o.vertexFile, run.first, run.values);
        }
        const Strip& strip = o.strips[static_cast<std::size_t>(patch.strip)];
        // Must be bound before the two pointers are set, as they take their buffer from this
        // binding.
        glBindBuffer(GL_ARRAY_BUFFER, patch.vertices);
        glVertexAttribPointer(kPatchHeights, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glVertexAttribPointer(kPatchNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, strip.buffer);
        glDrawElements(GL_TRIANGLE_STRIP, strip.count, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
    std::uint8_t rgba[4] = {};
    // Reads from the captured read framebuffer into client memory, which GL can fill only once the
    // draws behind that pixel are done.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red, green and blue move into 0xRRGGBB order and alpha is forced to FF, whatever was read:
    // bytes 12 34 56 00 (hex) give 0xFF123456.
    return 0xFF000000u | static_cast<std::uint32_t>(rgba[0]) << 16 |
           static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
}

}  // namespace platform::gfx::testing
