#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Tamber::Light {

// A star pattern built by the even rule: lineCount lines alike, line i at
// i * 360 / lineCount degrees.
struct StarPatternRow {
    std::wstring_view name;
    std::int32_t lineCount = 0;
    std::int32_t passes = 0;
    float sampleLength = 0.0f;
    float attenuation = 0.0f;
    float inclinationDegrees = 0.0f;
    std::uint8_t rotation = 0;
};

// The star library's first five entries, in index order.
inline constexpr std::array<StarPatternRow, 5> kStarPatternRows{{
    {.name = L"Disable",
     .lineCount = 0,
     .passes = 0,
     .sampleLength = 0.0f,
     .attenuation = 0.0f,
     .inclinationDegrees = 0.0f,
     .rotation = 0},
    {.name = L"Cross",
     .lineCount = 4,
     .passes = 3,
     .sampleLength = 1.0f,
     .attenuation = 0.85f,
     .inclinationDegrees = 0.0f,
     .rotation = 1},
    {.name = L"CrossFilter",
     .lineCount = 4,
     .passes = 3,
     .sampleLength = 1.0f,
     .attenuation = 0.95f,
     .inclinationDegrees = 0.0f,
     .rotation = 1},
    {.name = L"snowCross",
     .lineCount = 6,
     .passes = 3,
     .sampleLength = 1.0f,
     .attenuation = 0.96f,
     .inclinationDegrees = 20.0f,
     .rotation = 1},
    {.name = L"Vertical",
     .lineCount = 2,
     .passes = 3,
     .sampleLength = 1.0f,
     .attenuation = 0.96f,
     .inclinationDegrees = 0.0f,
     .rotation = 0},
}};

}  // namespace Tamber::Light
