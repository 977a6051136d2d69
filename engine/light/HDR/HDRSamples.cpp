/*
 * Works out where the HDR passes read their source textures and how much each read counts. No
 * state is kept between calls; the one required order is StarColors before StarLinePass, which
 * reads its table. GaussianDistribution supplies the weights of both the two-dimensional blur and
 * the bloom line. Offsets are in texture coordinates, so texel distances are divided by the size
 * passed in, which must not be zero.
 */
#include "engine/light/HDR/HDRSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/light/Glare/ChromaticAberrationTable.h"

namespace Tamber::Light {

using platform::math::Vec2;
using platform::math::Vec4;

// Takes the remainder off each side: 1366 x 768 becomes 1360 x 768, and a side under eight becomes
// 0.
tbCropSize CropSize(int backBufferWidth, int backBufferHeight) {
    return {backBufferWidth - backBufferWidth % 8, backBufferHeight - backBufferHeight % 8};
}

// The leading factor is the one-dimensional one even when x and y are both used, so
// GaussBlur5x5Pattern has to divide by its own total. rho must not be zero.
float GaussianDistribution(float x, float y, float rho) {
    const float pi = 3.14159265f;
    float g = 1.0f / std::sqrt(2.0f * pi * rho * rho);
    g *= std::exp(-(x * x + y * y) / (2.0f * rho * rho));
    return g;
}

std::array<Vec2, 16> DownScale4x4Offsets(int width, int height) {
    const float tu = 1.0f / static_cast<float>(width);
    const float tv = 1.0f / static_cast<float>(height);
    std::array<Vec2, 16> offsets{};
    int index = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Subtracting 1.5 centres the four taps; for a width of 4 the u offsets run from
            // -0.375 to 0.375.
            offsets[static_cast<std::size_t>(index++)] = {(static_cast<float>(x) - 1.5f) * tu,
                                                          (static_cast<float>(y) - 1.5f) * tv};
        }
    }
    return offsets;
}

std::array<Vec2, 4> DownScale2x2Offsets(int width, int height) {
    const float tu = 1.0f / static_cast<float>(width);
    const float tv = 1.0f / static_cast<float>(height);
    std::array<Vec2, 4> offsets{};
    int index = 0;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            offsets[static_cast<std::size_t>(index++)] = {(static_cast<float>(x) - 0.5f) * tu,
                                                          (static_cast<float>(y) - 0.5f) * tv};
        }
    }
    return offsets;
}

tbGaussPattern GaussBlur5x5Pattern(int width, int height, float multiplier) {
    const float tu = 1.0f / static_cast<float>(width);
    const float tv = 1.0f / static_cast<float>(height);
    tbGaussPattern pattern;
    float total = 0.0f;
    std::size_t index = 0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            // Leaves rows of 1, 3, 5, 3 and 1 points, exactly the thirteen the arrays hold; a
            // wider limit would write past their end.
            if (std::abs(x) + std::abs(y) > 2) {
                continue;
            }
            pattern.offsets[index] = {static_cast<float>(x) * tu, static_cast<float>(y) * tv};
            const float g = GaussianDistribution(static_cast<float>(x), static_cast<float>(y), 1.0f);
            pattern.weights[index] = {g, g, g, g};
            total += g;
            ++index;
        }
    }
    // The total is known only after the loop. With a multiplier of 1 the centre weight becomes
    // about 0.184.
    for (Vec4& w : pattern.weights) {
        w = {w.x / total * multiplier, w.y / total * multiplier, w.z / total * multiplier,
             w.w / total * multiplier};
    }
    return pattern;
}

// The weights are not divided by their total, so overall brightness depends on deviation as well
// as on multiplier.
tbBloomPattern BloomPattern(int size, float deviation, float multiplier) {
    const float texel = 1.0f / static_cast<float>(size);
    tbBloomPattern pattern;
    const float centre = multiplier * GaussianDistribution(0.0f, 0.0f, deviation);
    pattern.weights[0] = {centre, centre, centre, 1.0f};
    pattern.offsets[0] = 0.0f;
    for (int i = 1; i < 8; ++i) {
        const float g = multiplier * GaussianDistribution(static_cast<float>(i), 0.0f, deviation);
        const std::size_t at = static_cast<std::size_t>(i);
        pattern.weights[at] = {g, g, g, 1.0f};
        pattern.offsets[at] = static_cast<float>(i) * texel;
        // With a size of 256, slot 3 lies at 3 / 256 and slot 10 at -3 / 256, with equal weights.
        pattern.weights[at + 7] = pattern.weights[at];
        pattern.offsets[at + 7] = -pattern.offsets[at];
    }
    return pattern;
}

std::array<Vec2, 9> SampleAverageLuminanceOffsets() {
    // A third of a texel in a map 64 wide.
    const float step = 1.0f / (3.0f * 64.0f);
    std::array<Vec2, 9> offsets{};
    std::size_t index = 0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            offsets[index++] = {static_cast<float>(x) * step, static_cast<float>(y) * step};
        }
    }
    return offsets;
}

tbCoordRect TextureCoords(int sourceWidth, int sourceHeight, const platform::gfx::Rect* sourceRect,
                          int targetWidth, int targetHeight, const platform::gfx::Rect* targetRect) {
    tbCoordRect coords;
    if (sourceRect != nullptr) {
        const float w = static_cast<float>(sourceWidth);
        const float h = static_cast<float>(sourceHeight);
        coords.u0 += static_cast<float>(sourceRect->left) / w;
        coords.v0 += static_cast<float>(sourceRect->top) / h;
        coords.u1 -= static_cast<float>(sourceWidth - sourceRect->right) / w;
        coords.v1 -= static_cast<float>(sourceHeight - sourceRect->bottom) / h;
    }
    if (targetRect != nullptr) {
        const float w = static_cast<float>(targetWidth);
        const float h = static_cast<float>(targetHeight);
        coords.u0 -= static_cast<float>(targetRect->left) / w;
        coords.v0 -= static_cast<float>(targetRect->top) / h;
        coords.u1 += static_cast<float>(targetWidth - targetRect->right) / w;
        coords.v1 += static_cast<float>(targetHeight - targetRect->bottom) / h;
    }
    return coords;
}

platform::gfx::Rect InnerRect(int width, int height) {
    return {1, 1, width - 1, height - 1};
}

// Row k is first blended towards white by (k + 1) / 3, then mixed in by chromaticAberration. Row 2
// is therefore white whatever the argument, and an argument of 0 makes every row white.
tbStarColors StarColors(float chromaticAberration) {
    const Vec4 white = {0.63f, 0.63f, 0.63f, 0.0f};
    auto lerp = [](const Vec4& a, const Vec4& b, float t) {
        return Vec4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t};
    };
    tbStarColors colors{};
    for (std::size_t k = 0; k < 3; ++k) {
        const float ratio = static_cast<float>(k + 1) / 3.0f;
        for (std::size_t s = 0; s < 8; ++s) {
            const ChromaticAberrationColor& c = kChromaticAberrationColors[s];
            const Vec4 aberration = {c.red, c.green, c.blue, c.alpha};
            colors[k][s] = lerp(white, lerp(aberration, white, ratio), chromaticAberration);
        }
    }
    return colors;
}

float StarAttenuationScale(int sourceWidth, int sourceHeight) {
    return (std::atan(0.39269909f) + 0.1f) * 280.0f / static_cast<float>(sourceWidth + sourceHeight) * 1.2f;
}

tbStarPass StarLinePass(const StarLine& line, const tbStarColors& colors, int pass, Vec2 step, float scale) {
    tbStarPass result;
    // Rows are taken backwards: with three passes, pass 0 uses row 2 and pass 2 uses row 0. The
    // clamp keeps longer lines inside the table.
    const int colourIndex = std::clamp(line.passes - 1 - pass, 0, 2);
    const float strength = static_cast<float>(pass + 1) * 0.5f;
    for (int s = 0; s < 8; ++s) {
        const std::size_t at = static_cast<std::size_t>(s);
        const float fade = std::pow(line.attenuation, scale * static_cast<float>(s));
        const Vec4& colour = colors[static_cast<std::size_t>(colourIndex)][at];
        Vec2 offset = {step.x * static_cast<float>(s), step.y * static_cast<float>(s)};
        Vec4 weight = {colour.x * fade * strength, colour.y * fade * strength, colour.z * fade * strength,
                       colour.w * fade * strength};
        // Zeroing the weight drops a far sample while the count stays at eight: a step of 0.2
        // keeps sample 4 and drops sample 5.
        if (std::fabs(offset.x) >= 0.9f || std::fabs(offset.y) >= 0.9f) {
            offset = {0.0f, 0.0f};
            weight = {0.0f, 0.0f, 0.0f, 0.0f};
        }
        result.offsets[at] = offset;
        result.weights[at] = weight;
    }
    return result;
}

}  // namespace Tamber::Light
