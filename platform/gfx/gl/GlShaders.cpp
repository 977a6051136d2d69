/*
 * Compiles shader stages and links them into programs on demand. Each body goes between a shared
 * prelude and epilogue, pixel stages twice (without and with the alpha test), and a stage that
 * fails is logged and marked as fallback. ApplyProgram picks the two stages for a draw, with the
 * fixed-function stage standing in for an absent or fallback half, and gets the linked program
 * from ProgramFor, which caches by stage serials and alpha-test flag. m_boundProgram mirrors the
 * program current in GL, so code that binds one must update it. ForgetShader drops the cached
 * programs that were linked from a given serial.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/gfx/ShaderContract.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/os/Log.h"

namespace platform::gfx::gl {

namespace {

// A source may carry its own #version line for stand-alone checking; the
// prelude has the one that counts.
std::string_view WithoutVersionLine(std::string_view source) {
    // GLSL wants #version ahead of other code, and CompileStage puts the body after the prelude,
    // so the line has to go. Leading white space is skipped to find it.
    const std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && source.substr(start, 8) == "#version") {
        const std::size_t end = source.find('\n', start);
        // A source that ends within its version line leaves an empty body.
        return end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    return source;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length and gives 0 when there is no log, so the
    // minimum of one keeps the buffer non-empty. The resize below cuts at the first zero, which
    // keeps the terminator out of the message.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

// The location of each element of the uniform array `name` that the linked
// program uses; none when it reads none.
std::vector<GLint> ArrayElementLocations(GLuint program, const char* name) {
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &name, &index);
    if (index == GL_INVALID_INDEX) {
        return {};
    }
    GLint size = 0;
    // The size is that of the active array, whose unused tail the linker may have trimmed. With a
    // size of 4 the loop looks up name[0] to name[3] one by one, because GL does not promise
    // consecutive locations.
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_SIZE, &size);
    std::vector<GLint> locations(static_cast<std::size_t>(std::max(size, 0)));
    for (std::size_t element = 0; element < locations.size(); ++element) {
        locations[element] = glGetUniformLocation(program, fmt::format("{}[{}]", name, element).c_str());
    }
    return locations;
}

}  // namespace

// Returns the GL shader, or 0 on failure, which the callers turn into a fallback stage. The parts
// are passed with explicit lengths because a string view need not end in a zero.
GLuint GlDevice::CompileStage(GLenum kind, std::string_view name, std::string_view body,
                              std::string_view epilogue) {
    const std::string_view prelude = kind == GL_VERTEX_SHADER ? VertexPrelude() : FragmentPrelude();
    const std::string_view source = WithoutVersionLine(body);
    const char* parts[] = {prelude.data(), source.data(), epilogue.data()};
    const GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size()),
                             static_cast<GLint>(epilogue.size())};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log must be read before the shader is deleted.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        os::LogWarningOnce(
            "shader:" + std::string(name),
            fmt::format("Shader \"{}\" does not compile and falls back to fixed function: {}", name, log));
        return 0;
    }
    return shader;
}

GlStage GlDevice::CompileVertexStage(std::string_view name, std::string_view body) {
    GlStage stage;
    stage.name = std::string(name);
    stage.shader = CompileStage(GL_VERTEX_SHADER, name, body, VertexEpilogue());
    stage.fallback = stage.shader == 0;
    return stage;
}

// Yields both variants or neither: the alpha test is a render state that can change between draws,
// so ProgramFor may need either one for the same stage.
GlStage GlDevice::CompilePixelStage(std::string_view name, std::string_view body) {
    GlStage stage;
    stage.name = std::string(name);
    stage.shader = CompileStage(GL_FRAGMENT_SHADER, name, body, FragmentEpilogue(false));
    if (stage.shader != 0) {
        stage.alphaTestedShader = CompileStage(GL_FRAGMENT_SHADER, name, body, FragmentEpilogue(true));
    }
    if (stage.alphaTestedShader == 0) {
        // Also reached when the first compile failed; glDeleteShader ignores 0.
        glDeleteShader(stage.shader);
        stage.shader = 0;
        stage.fallback = true;
    }
    return stage;
}

std::unique_ptr<VertexShader> GlDevice::CreateVertexShader(std::string_view name, std::string_view glsl) {
    GlStage stage = CompileVertexStage(name, glsl);
    // The cache knows a stage by its serial and not by its GL name, since GL may give a deleted
    // shader's name to a new one.
    stage.serial = m_nextSerial++;
    return std::make_unique<GlVertexShader>(m_life, std::move(stage));
}

std::unique_ptr<PixelShader> GlDevice::CreatePixelShader(std::string_view name, std::string_view glsl) {
    GlStage stage = CompilePixelStage(name, glsl);
    stage.serial = m_nextSerial++;
    return std::make_unique<GlPixelShader>(m_life, std::move(stage));
}

// No source is compiled here. The flag alone makes ApplyProgram use the fixed vertex stage and
// count the draw as a fallback.
std::unique_ptr<VertexShader> GlDevice::CreateFallbackVertexShader(std::string_view name) {
    GlStage stage;
    stage.name = std::string(name);
    stage.fallback = true;
    stage.serial = m_nextSerial++;
    return std::make_unique<GlVertexShader>(m_life, std::move(stage));
}

std::unique_ptr<PixelShader> GlDevice::CreateFallbackPixelShader(std::string_view name) {
    GlStage stage;
    stage.name = std::string(name);
    stage.fallback = true;
    stage.serial = m_nextSerial++;
    return std::make_unique<GlPixelShader>(m_life, std::move(stage));
}

// Links a pair on first use and returns the cached entry afterwards. Fallback stages have no
// shader to attach, so ApplyProgram swaps them for the fixed ones before calling.
GlDevice::Program& GlDevice::ProgramFor(const GlStage& vertex, const GlStage& pixel, bool alphaTest) {
    const ProgramKey key{vertex.serial, pixel.serial, alphaTest};
    auto found = m_programs.find(key);
    if (found != m_programs.end()) {
        return found->second;
    }
    Program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex.shader);
    glAttachShader(program.id, alphaTest ? pixel.alphaTestedShader : pixel.shader);
    glLinkProgram(program.id);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        os::LogWarningOnce(
            fmt::format("program:{}+{}", vertex.name, pixel.name),
            fmt::format("Shaders \"{}\" and \"{}\" do not link and fall back to fixed function: {}",
                        vertex.name, pixel.name, ProgramLog(program.id)));
        glDeleteProgram(program.id);
        // The entry becomes a copy of the fixed pair's program for the same alpha-test flag.
        // Stored under the failing key, it spares later draws with this pair another link attempt.
        program = ProgramFor(m_fixedVertex, m_fixedPixel, alphaTest);
        program.failed = true;
        return m_programs.emplace(key, program).first->second;
    }
    const GLuint deviceBlock = glGetUniformBlockIndex(program.id, "wc_DeviceBlock");
    if (deviceBlock != GL_INVALID_INDEX) {
        glUniformBlockBinding(program.id, deviceBlock, kDeviceBlockBinding);
    }
    program.vertexRegisters = ArrayElementLocations(program.id, "vc");
    program.pixelRegisters = ArrayElementLocations(program.id, "pc");
    // glUniform1i writes to the current program, hence the bind. Sampler s0 reads unit 0, s1 unit
    // 1 and so on; a program keeps its uniform values, so once after linking is enough. Samplers
    // the program does not use have location -1.
    glUseProgram(program.id);
    m_boundProgram = program.id;
    for (int unit = 0; unit < kSamplerCount; ++unit) {
        const GLint location = glGetUniformLocation(program.id, fmt::format("s{}", unit).c_str());
        if (location >= 0) {
            glUniform1i(location, unit);
        }
    }
    return m_programs.emplace(key, program).first->second;
}

void GlDevice::ApplyProgram() {
    const GlStage* vertex = &m_fixedVertex;
    const GlStage* pixel = &m_fixedPixel;
    // A null shader selects the fixed stage without counting as a fallback; a stage flagged as
    // fallback or a failed link does count. One fallback half leaves the other half's own shader
    // in use.
    bool fallback = false;
    if (m_state.vertexShader != nullptr) {
        const GlStage& stage = static_cast<const GlVertexShader*>(m_state.vertexShader)->Stage();
        fallback = fallback || stage.fallback;
        vertex = stage.fallback ? &m_fixedVertex : &stage;
    }
    if (m_state.pixelShader != nullptr) {
        const GlStage& stage = static_cast<const GlPixelShader*>(m_state.pixelShader)->Stage();
        fallback = fallback || stage.fallback;
        pixel = stage.fallback ? &m_fixedPixel : &stage;
    }
    const bool alphaTest =
        m_state.renderStates[static_cast<std::uint32_t>(RenderState::AlphaTestEnable)] != 0;
    Program& program = ProgramFor(*vertex, *pixel, alphaTest);
    m_program = &program;
    m_drawFallback = fallback || program.failed;
    if (m_boundProgram != program.id) {
        glUseProgram(program.id);
        m_boundProgram = program.id;
    }
}

void GlDevice::ForgetShader(std::uint64_t serial) {
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        if (it->first.vertex == serial || it->first.pixel == serial) {
            // A failed pair borrowed the fixed-function program, which stays.
            if (!it->second.failed) {
                // GL puts off deleting a program while it is current, so it is unbound first.
                // Clearing m_boundProgram also keeps a later program with the same name from being
                // taken for already bound.
                if (m_boundProgram == it->second.id) {
                    glUseProgram(0);
                    m_boundProgram = 0;
                }
                glDeleteProgram(it->second.id);
            }
            // Needed for failed entries too: m_program points at the map entry itself, which the
            // erase destroys whoever owns the GL program.
            if (m_program == &it->second) {
                m_program = nullptr;
            }
            it = m_programs.erase(it);
        } else {
            ++it;
        }
    }
    m_dirty |= kDirtyProgram;
}

}  // namespace platform::gfx::gl
