#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::gfx::testing {

// Consecutive vertex registers from `first`, four floats each.
struct RawGlRegisters {
    int first = 0;
    std::vector<float> values;
};

// One patch of a terrain for RawGlTerrainStrips: its own stream-1 vertices,
// the strip it draws with and the vertex registers it sets before its draw.
struct RawGlStripPatch {
    std::span<const std::byte> vertices;
    int strip = 0;
    std::vector<RawGlRegisters> registers;
};

// The terrain's patch draws written straight against OpenGL, so that the
// engine's terrain draw can be measured against GL's own in one process
// doing the same work: the terrain's own program (its two stages as the
// device compiles them), the same two 28-byte streams (a grid shared by
// every patch and each patch's heights and normal), the same 16-bit strips
// and per-patch registers, and the frame's state as the engine's draw left
// it: its target and viewport, depth, cull and blend state, the textures and
// samplers on every unit, the register files and the device's uniform block.
class RawGlTerrainStrips {
public:
    // Needs the current GL 3.3 core context right after the engine drew the
    // terrain in it, whose state it takes as the frame's. `vertexSource` and
    // `pixelSource` are whole GLSL 330 stages. `grid` is the stream-0
    // vertices (column, row, edge code, two texture coordinates); each
    // patch's `vertices` (four heights and the normal per grid vertex) and
    // `strips` are uploaded once. Null with `error` when no program was in
    // use, the program does not build or a patch names a strip that is not
    // there.
    static std::unique_ptr<RawGlTerrainStrips> Create(const std::string& vertexSource,
                                                      const std::string& pixelSource,
                                                      std::span<const std::byte> grid,
                                                      std::span<const std::vector<std::uint16_t>> strips,
                                                      std::span<const RawGlStripPatch> patches,
                                                      std::string& error);
    ~RawGlTerrainStrips();

    // Clears the target, draws every patch and waits for the draws by
    // reading back the pixel at (x, y) of the target's rows as GL counts
    // them, which it returns (0xAARRGGBB).
    std::uint32_t Draw(int x, int y);

private:
    RawGlTerrainStrips() = default;
    struct Objects;
    std::unique_ptr<Objects> m_gl;
};

}  // namespace platform::gfx::testing
