/*
 * Gives a constant colour for each of eight sample indices, 0 to 7, built at compile time. Index 0
 * is an even grey, while the others lean towards red, blue or green.
 */
#pragma once

#include <array>

namespace Tamber::Light {

struct ChromaticAberrationColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    // Zero in all eight rows, so only the other three channels differ between samples.
    float alpha = 0.0f;
};

// The colours of the star's eight samples, by sample index.
inline constexpr std::array<ChromaticAberrationColor, 8> kChromaticAberrationColors{{
    {.red = 0.5f, .green = 0.5f, .blue = 0.5f, .alpha = 0.0f},
    {.red = 0.8f, .green = 0.3f, .blue = 0.3f, .alpha = 0.0f},
    {.red = 1.0f, .green = 0.2f, .blue = 0.2f, .alpha = 0.0f},
    {.red = 0.5f, .green = 0.2f, .blue = 0.6f, .alpha = 0.0f},
    {.red = 0.2f, .green = 0.2f, .blue = 1.0f, .alpha = 0.0f},
    {.red = 0.2f, .green = 0.3f, .blue = 0.7f, .alpha = 0.0f},
    {.red = 0.2f, .green = 0.6f, .blue = 0.2f, .alpha = 0.0f},
    {.red = 0.3f, .green = 0.5f, .blue = 0.3f, .alpha = 0.0f},
}};

}  // namespace Tamber::Light
