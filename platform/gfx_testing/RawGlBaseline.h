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
    // How the two 16 x 16 textures are sampled: their one level linearly, as
    // the device benchmark sets them, or through their whole mip chain
    // trilinearly, as a material's loaded textures are.
    enum class Sampling { OneLinearLevel, TrilinearMips };

    // Needs a current GL 3.3 core context. `vertices` holds 60-byte vertices
    // (position xyzw, normal, uv, tangent, binormal). Null with `error` when
    // the shaders do not build.
    static std::unique_ptr<RawGlBaseline> Create(std::span<const std::uint8_t> vertices,
                                                 std::span<const std::uint16_t> indices, std::string& error,
                                                 Sampling sampling = Sampling::OneLinearLevel);
    ~RawGlBaseline();

    // Clears its target (64 x 64, like the benchmarks' back buffer), draws
    // the mesh `count` times alternating two textures, and waits for the
    // draws by reading back the target's centre pixel, which it returns
    // (0xAARRGGBB).
    std::uint32_t Draw(int count);

private:
    RawGlBaseline() = default;
    struct Objects;
    std::unique_ptr<Objects> m_gl;
};

}  // namespace platform::gfx::testing
