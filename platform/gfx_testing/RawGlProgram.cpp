/*
 * Compiles two GLSL stages, links them into one program and points its samplers at texture units;
 * a failure at either step deletes what was made and yields 0.
 */
#include "platform/gfx_testing/RawGlProgram.h"

#include <epoxy/gl.h>

namespace platform::gfx::testing {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned int LinkRawGlProgram(const std::string& vertex, const std::string& pixel, int samplers) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, pixel);
    if (vs == 0 || fs == 0) {
        // One of the two may have compiled and must not leak; the other name is 0, which
        // glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only flagged here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i writes to the program in use. A sampler the program lacks has location -1, which
    // that call ignores.
    glUseProgram(program);
    for (int unit = 0; unit < samplers; ++unit) {
        glUniform1i(glGetUniformLocation(program, ("s" + std::to_string(unit)).c_str()), unit);
    }
    return program;
}

}  // namespace platform::gfx::testing
