#pragma once

#include <string>

namespace platform::gfx::testing {

// Builds and links a GL program from GLSL 330 sources and binds its samplers
// "s0" .. "s<samplers - 1>" to texture units 0 .. samplers - 1, leaving it
// in use. Needs a current GL 3.3 core context; 0 when either shader does not
// compile or the program does not link.
unsigned int LinkRawGlProgram(const std::string& vertex, const std::string& pixel, int samplers);

}  // namespace platform::gfx::testing
