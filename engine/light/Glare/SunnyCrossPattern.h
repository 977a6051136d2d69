#pragma once

#include <cstdint>
#include <string_view>

namespace Tamber::Light {

// The star pattern with long and short rays: lineCount lines at
// i * 360 / lineCount degrees, the even ones (long) with longAttenuation and
// the odd ones (short) with shortAttenuation.
struct AlternatingStarPattern {
    std::wstring_view name;
    std::int32_t lineCount = 0;
    std::int32_t passes = 0;
    float sampleLength = 0.0f;
    float longAttenuation = 0.0f;
    float shortAttenuation = 0.0f;
    float inclinationDegrees = 0.0f;
    std::uint8_t rotation = 0;
};

// The star library's last entry.
inline constexpr AlternatingStarPattern kSunnyCrossPattern{
    .name = L"SunnyCross",
    .lineCount = 8,
    .passes = 3,
    .sampleLength = 1.0f,
    .longAttenuation = 0.95f,
    .shortAttenuation = 0.88f,
    .inclinationDegrees = 0.0f,
    .rotation = 0,
};

}  // namespace Tamber::Light
