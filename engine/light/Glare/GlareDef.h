#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Tamber::Light {

// Names hold at most this many wide characters including the terminating zero.
inline constexpr std::size_t kGlareNameCapacity = 256;
// The most lines a star pattern has (SunnyCross).
inline constexpr std::size_t kMaxStarLines = 8;
// Degrees to radians, as the tables are converted.
inline constexpr float kGlareDegreesToRadians = 0.017453292f;

// One ray of a star: how many passes draw it, the sample step, how fast it
// fades and its direction in radians.
struct StarLine {
    std::int32_t passes = 0;
    float sampleLength = 0.0f;
    float attenuation = 0.0f;
    float inclination = 0.0f;
};

// A star pattern. The default is all zero with no lines. Copies are whole:
// a copy has its own lines.
struct StarDef {
    // Names refer to the tables' literals, which live for the whole program.
    std::wstring_view name;
    std::int32_t lineCount = 0;
    std::array<StarLine, kMaxStarLines> lines{};
    float inclination = 0.0f;
    std::uint8_t rotation = 0;

    // The first lineCount lines.
    constexpr std::span<const StarLine> Lines() const {
        return {lines.data(), static_cast<std::size_t>(lineCount)};
    }
};

// A glare preset: the strengths of glare, bloom and star, the star's tilt
// (radians) and colour spread, and its own copy of a star pattern. The ghost
// and afterimage values are kept but drive nothing.
struct GlareDef {
    std::wstring_view name;
    float glareLuminance = 0.0f;
    float bloomLuminance = 0.0f;
    float ghostLuminance = 0.0f;
    float ghostDistortion = 0.0f;
    float starLuminance = 0.0f;
    float starInclination = 0.0f;
    float chromaticAberration = 0.0f;
    float afterimageSensitivity = 0.0f;
    float afterimageRatio = 0.0f;
    float afterimageLuminance = 0.0f;
    StarDef starDef;
};

// Indices into the star library.
enum StarPattern : std::int32_t {
    kStarDisable = 0,
    kStarCross = 1,
    kStarCrossFilter = 2,
    kStarSnowCross = 3,
    kStarVertical = 4,
    kStarSunnyCross = 5,
    kStarPatternCount = 6,
};

// Indices into the glare library (the HDR object's glare type).
enum GlareType : std::int32_t {
    kGlareDisable = 0,
    kGlareCamera = 1,
    kGlareNaturalBloom = 2,
    kGlareCheapLensCamera = 3,
    kGlareCrossScreenFilter = 4,
    kGlareSpectralCrossFilter = 5,
    kGlareSnowCrossFilter = 6,
    kGlareSpectralSnowCross = 7,
    kGlareSunnyCrossFilter = 8,
    kGlareSpectralSunnyCross = 9,
    kGlareCineCameraVerticalSlits = 10,
    kGlareCineCameraHorizontalSlits = 11,
    kGlareTypeCount = 12,
};

}  // namespace Tamber::Light
