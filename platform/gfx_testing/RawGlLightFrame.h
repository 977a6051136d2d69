#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

namespace platform::gfx::testing {

// The light benchmark's frame written straight against OpenGL, so that the
// engine's shadow and HDR frame can be measured against GL's own in one
// process: the same targets at the same sizes, formats and sample counts,
// the same draws and the same texture reads per pixel, none of the engine.
//
// The frame: a 1,024-square R32F shadow map with its depth, cleared and the
// casters drawn into it; the scene (a ground plane and 25 casters, one
// shadow-map read per pixel) into a multisampled RGBA16F target with its depth,
// resolved; then the HDR chain's passes (down-scaling, luminance measuring
// and adaptation, bright pass, blurs, bloom, four star lines of three passes,
// their merge) and the final composite into an RGBA8 back buffer.
class RawGlLightFrame {
public:
    // Needs a current GL 3.3 core context. `ground` and `casters` are
    // triangles of world positions (x, y, z), drawn through `viewProjection`
    // (four rows) and, for the shadow map, a top-down view of the 120-unit
    // square round the origin. Null with `error` when a shader does not build
    // or a target cannot be made.
    static std::unique_ptr<RawGlLightFrame> Create(int width, int height, std::span<const float> ground,
                                                   std::span<const float> casters,
                                                   const std::array<float, 16>& viewProjection,
                                                   std::string& error);
    ~RawGlLightFrame();

    // Draws one frame and waits for it by reading one pixel back.
    void Draw();

private:
    RawGlLightFrame() = default;
    struct Objects;
    std::unique_ptr<Objects> m_gl;
};

}  // namespace platform::gfx::testing
