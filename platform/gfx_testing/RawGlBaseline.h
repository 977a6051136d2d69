#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::gfx::testing {

// The draw loop of the device benchmark written straight against OpenGL, so
// that the device's cost can be measured against GL's own in one process.
// Each draw sets what a material sets (program, texture, cull, blend and
// depth-write states, one instance matrix) and draws the mesh indexed.
class RawGlBaseline {
public:
    // Needs a current GL 3.3 core context. `vertices` holds 60-byte vertices
    // (position xyzw, normal, uv, tangent, binormal). Null with `error` when
    // the shaders do not build.
    static std::unique_ptr<RawGlBaseline> Create(std::span<const std::uint8_t> vertices,
                                                 std::span<const std::uint16_t> indices, std::string& error);
    ~RawGlBaseline();

    // Draws the mesh `count` times, alternating two textures, then waits
    // until GL has finished.
    void Draw(int count);

private:
    RawGlBaseline() = default;
    struct Objects;
    std::unique_ptr<Objects> m_gl;
};

}  // namespace platform::gfx::testing
