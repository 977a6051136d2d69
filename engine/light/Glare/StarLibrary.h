#pragma once

#include <array>

#include "engine/light/Glare/GlareDef.h"
#include "engine/light/Glare/StarPatternTable.h"
#include "engine/light/Glare/SunnyCrossPattern.h"

namespace Tamber::Light {

// Line i of n lies at i * (360 / n) degrees, in radians.
constexpr float StarLineInclination(std::int32_t index, std::int32_t lineCount) {
    const float degrees = static_cast<float>(index) * (360.0f / static_cast<float>(lineCount));
    return degrees * kGlareDegreesToRadians;
}

// The star pattern of a row: its name, inclination and rotation flag, and
// lineCount lines with the row's passes, sample length and attenuation.
constexpr StarDef BuildStarPattern(const StarPatternRow& row) {
    StarDef star;
    star.name = row.name;
    star.lineCount = row.lineCount;
    star.inclination = row.inclinationDegrees * kGlareDegreesToRadians;
    star.rotation = row.rotation;
    for (std::int32_t i = 0; i < row.lineCount; ++i) {
        star.lines[i] = {.passes = row.passes,
                         .sampleLength = row.sampleLength,
                         .attenuation = row.attenuation,
                         .inclination = StarLineInclination(i, row.lineCount)};
    }
    return star;
}

// The long-and-short star: even lines with the long attenuation, odd lines
// with the short one.
constexpr StarDef BuildStarPattern(const AlternatingStarPattern& pattern) {
    StarDef star;
    star.name = pattern.name;
    star.lineCount = pattern.lineCount;
    star.inclination = pattern.inclinationDegrees * kGlareDegreesToRadians;
    star.rotation = pattern.rotation;
    for (std::int32_t i = 0; i < pattern.lineCount; ++i) {
        star.lines[i] = {.passes = pattern.passes,
                         .sampleLength = pattern.sampleLength,
                         .attenuation = i % 2 == 0 ? pattern.longAttenuation : pattern.shortAttenuation,
                         .inclination = StarLineInclination(i, pattern.lineCount)};
    }
    return star;
}

namespace detail {

constexpr bool FitsStarDef(std::wstring_view name, std::int32_t lineCount) {
    return name.size() < kGlareNameCapacity && lineCount >= 0 &&
           static_cast<std::size_t>(lineCount) <= kMaxStarLines;
}

constexpr bool StarTablesFit() {
    for (const StarPatternRow& row : kStarPatternRows) {
        if (!FitsStarDef(row.name, row.lineCount)) {
            return false;
        }
    }
    return FitsStarDef(kSunnyCrossPattern.name, kSunnyCrossPattern.lineCount);
}
static_assert(StarTablesFit(), "a star pattern has too long a name or too many lines");

constexpr std::array<StarDef, kStarPatternCount> BuildStarLibrary() {
    static_assert(kStarPatternRows.size() + 1 == kStarPatternCount);
    std::array<StarDef, kStarPatternCount> library{};
    for (std::size_t i = 0; i < kStarPatternRows.size(); ++i) {
        library[i] = BuildStarPattern(kStarPatternRows[i]);
    }
    library[kStarSunnyCross] = BuildStarPattern(kSunnyCrossPattern);
    return library;
}

}  // namespace detail

// The star patterns by StarPattern index: the five rows, then SunnyCross.
inline constexpr std::array<StarDef, kStarPatternCount> kStarLibrary = detail::BuildStarLibrary();

}  // namespace Tamber::Light
