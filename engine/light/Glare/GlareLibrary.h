#pragma once

#include <array>

#include "engine/light/Glare/GlareDef.h"
#include "engine/light/Glare/GlarePresetTable.h"
#include "engine/light/Glare/StarLibrary.h"

namespace Tamber::Light {

// The preset of a row: its values, the star inclination in radians and a
// copy of its star pattern.
constexpr GlareDef BuildGlarePreset(const GlarePresetRow& row) {
    return {.name = row.name,
            .glareLuminance = row.glareLuminance,
            .bloomLuminance = row.bloomLuminance,
            .ghostLuminance = row.ghostLuminance,
            .ghostDistortion = row.ghostDistortion,
            .starLuminance = row.starLuminance,
            .starInclination = row.starInclinationDegrees * kGlareDegreesToRadians,
            .chromaticAberration = row.chromaticAberration,
            .afterimageSensitivity = row.afterimageSensitivity,
            .afterimageRatio = row.afterimageRatio,
            .afterimageLuminance = row.afterimageLuminance,
            .starDef = kStarLibrary[row.starPattern]};
}

namespace detail {

constexpr bool GlareTableFits() {
    for (const GlarePresetRow& row : kGlarePresetRows) {
        if (row.name.size() >= kGlareNameCapacity || row.starPattern < 0 ||
            row.starPattern >= kStarPatternCount) {
            return false;
        }
    }
    return true;
}
static_assert(GlareTableFits(), "a glare preset has too long a name or an unknown star pattern");

constexpr std::array<GlareDef, kGlareTypeCount> BuildGlareLibrary() {
    std::array<GlareDef, kGlareTypeCount> library{};
    for (std::size_t i = 0; i < kGlarePresetRows.size(); ++i) {
        library[i] = BuildGlarePreset(kGlarePresetRows[i]);
    }
    return library;
}

}  // namespace detail

// The glare presets by GlareType index; the HDR object copies the one of its
// glare type (kGlareCrossScreenFilter).
inline constexpr std::array<GlareDef, kGlareTypeCount> kGlareLibrary = detail::BuildGlareLibrary();

}  // namespace Tamber::Light
