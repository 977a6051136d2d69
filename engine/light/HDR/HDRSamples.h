#pragma once

#include <array>

#include "engine/light/Glare/GlareDef.h"
#include "platform/gfx/Types.h"
#include "platform/math/Types.h"

// The sample patterns, sizes and texture coordinates of the HDR passes, as
// plain functions of sizes so that they can be checked by value.

namespace Tamber::Light {

// The back buffer cropped down to multiples of eight.
struct tbCropSize {
    int width = 0;
    int height = 0;
};
tbCropSize CropSize(int backBufferWidth, int backBufferHeight);

// exp(-(x^2 + y^2) / (2 rho^2)) / sqrt(2 pi rho^2).
float GaussianDistribution(float x, float y, float rho);

// Sixteen offsets for a source of w x h: ((x - 1.5) / w, (y - 1.5) / h),
// rows outer.
std::array<platform::math::Vec2, 16> DownScale4x4Offsets(int width, int height);
// Four offsets: ((x - 0.5) / w, (y - 0.5) / h), rows outer.
std::array<platform::math::Vec2, 4> DownScale2x2Offsets(int width, int height);

// The thirteen points with |x| + |y| <= 2 for a source of w x h, weights
// normalised by the sum of their first components, times `multiplier`.
struct tbGaussPattern {
    std::array<platform::math::Vec2, 13> offsets{};
    std::array<platform::math::Vec4, 13> weights{};
};
tbGaussPattern GaussBlur5x5Pattern(int width, int height, float multiplier);

// Fifteen one-dimensional samples for a size: 0 at the centre, 1..7 at
// i / size and 8..14 mirrored; weights (g, g, g, 1) with g = multiplier *
// GaussianDistribution(i, 0, deviation).
struct tbBloomPattern {
    std::array<float, 15> offsets{};
    std::array<platform::math::Vec4, 15> weights{};
};
tbBloomPattern BloomPattern(int size, float deviation, float multiplier);

// Nine offsets (x / (3 * 64), y / (3 * 64)) for x and y from -1 to 1, x outer:
// the luminance samples into the 64 x 64 tone map.
std::array<platform::math::Vec2, 9> SampleAverageLuminanceOffsets();

// Texture coordinates of a pass: the corners (u0, v0) and (u1, v1) put on
// the full-target quad.
struct tbCoordRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};
// From a source of sourceWidth x sourceHeight (its rectangle, or all of it
// when null) into a target (its rectangle, or all of it when null).
tbCoordRect TextureCoords(int sourceWidth, int sourceHeight, const platform::gfx::Rect* sourceRect,
                          int targetWidth, int targetHeight, const platform::gfx::Rect* targetRect);
// A texture's rectangle shrunk by one texel on each side.
platform::gfx::Rect InnerRect(int width, int height);

// The colours of the star's passes: colour[k][s] for k from 0 to 2 and the
// eight samples.
using tbStarColors = std::array<std::array<platform::math::Vec4, 8>, 3>;
tbStarColors StarColors(float chromaticAberration);
// (atan(0.39269909) + 0.1) * 280 / (width + height) * 1.2.
float StarAttenuationScale(int sourceWidth, int sourceHeight);

// One pass of one star line: the eight samples' offsets and weights.
struct tbStarPass {
    std::array<platform::math::Vec2, 8> offsets{};
    std::array<platform::math::Vec4, 8> weights{};
};
// Pass `pass` of `line`, with `step` the pass's step and `scale` its
// attenuation exponent scale (both grow eightfold from pass to pass).
tbStarPass StarLinePass(const StarLine& line, const tbStarColors& colors, int pass, platform::math::Vec2 step,
                        float scale);

}  // namespace Tamber::Light
