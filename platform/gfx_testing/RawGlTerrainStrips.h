#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::gfx::testing {

// One patch of a terrain for RawGlTerrainStrips: its own stream-1 vertices,
// the strip it draws with and the matrix it is drawn through.
struct RawGlStripPatch {
    std::span<const std::byte> vertices;
    int strip = 0;
    std::array<float, 16> worldViewProjection{};
};

// The terrain's patch draws written straight against OpenGL, so that the
// engine's terrain draw can be measured against GL's own in one process: the
// same two 28-byte streams (a grid shared by every patch and each patch's
// heights and normal) and the same 16-bit strips, drawn one patch at a time
// with its matrix set, through a minimal program of its own (the patch's
// height of its level, lit by the normal) rather than the terrain's.
class RawGlTerrainStrips {
public:
    // Needs a current GL 3.3 core context. `grid` is the stream-0 vertices
    // (column, row, edge code, two texture coordinates); each patch's
    // `vertices` (four heights and the normal per grid vertex) and `strips`
    // are uploaded once. Matrices are the engine's (row vectors, rows in
    // order). Null with `error` when the program does not build or a
    // patch names a strip that is not there.
    static std::unique_ptr<RawGlTerrainStrips> Create(std::span<const std::byte> grid,
                                                      std::span<const std::vector<std::uint16_t>> strips,
                                                      std::span<const RawGlStripPatch> patches,
                                                      std::string& error);
    ~RawGlTerrainStrips();

    // Clears the current target, draws every patch and waits for the draws
    // by reading back the pixel at (x, y), which it returns (0xAARRGGBB).
    std::uint32_t Draw(int x, int y);

private:
    RawGlTerrainStrips() = default;
    struct Objects;
    std::unique_ptr<Objects> m_gl;
};

}  // namespace platform::gfx::testing
