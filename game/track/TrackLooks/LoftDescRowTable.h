/*
 * Supplies the constant rows from which the swept shapes of each track style are built. Shared
 * rows and small constexpr builders are combined into one array per style, and the closing table
 * exposes those arrays as spans indexed by style. The spans own nothing: they point at arrays with
 * static storage, so they stay valid for the whole run. CreateTrackLoftDescs walks the rows it is
 * given in order, so a row's position becomes its number in the spline and description names.
 */
#pragma once

#include <array>
#include <span>

#include "game/track/TrackLooks/TrackLookRows.h"

namespace Tamber {

namespace loftrows {

// Row kinds shared by several styles.
inline constexpr tbLoftDescRow kSpine = {8, 0.8f, 0.0, -3.04, 1.0, 0.0, 100.0, 1.0, kTrackMaterial};
inline constexpr tbLoftDescRow kRightRail = {8, 0.24f, 2.2, 0.0, 1.0, 0.0, 100.0, 1.0, kTrackMaterial};
inline constexpr tbLoftDescRow kLeftRail = {8, 0.24f, -2.2, 0.0, 1.0, 0.0, 100.0, 1.0, kTrackMaterial};
// Repeats the numbers of kSpine with material index -2, so a change to the shape of the opaque row
// must be made here too if both are to match.
inline constexpr tbLoftDescRow kSpineSeeThrough = {
    8, 0.8f, 0.0, -3.04, 1.0, 0.0, 100.0, 1.0, kTrackTransparentMaterial};
inline constexpr tbLoftDescRow kRightRailSeeThrough = {
    8, 0.24f, 2.2, 0.0, 1.0, 0.0, 100.0, 1.0, kTrackTransparentMaterial};
inline constexpr tbLoftDescRow kLeftRailSeeThrough = {
    8, 0.24f, -2.2, 0.0, 1.0, 0.0, 100.0, 1.0, kTrackTransparentMaterial};
// The node scale is halved when the profile is made, so 0.2 becomes 0.1 across, while the loop
// reaches from y -1.84 to -0.24.
inline constexpr tbLoftDescRow Walkway(double x) {
    return {4, 0.8f, x, -1.04, 0.2, 0.0, 100.0, 1.0, kTrackMaterial};
}
inline constexpr tbLoftDescRow Handrail(double x, double y) {
    return {4, 0.088f, x, y, 1.0, 0.0, 100.0, 1.0, kTrackMaterial};
}
// At x 5.6 the loop is centred midway between the walkways at 3.6 and 7.6; `material` is a common
// texture row.
inline constexpr tbLoftDescRow WalkwayStairs(double x, int material) {
    return {4, 0.16f, x, -1.24, 17.0, 0.0, 100.0, 1.0, material};
}
// `start` and `end` are percent of the path segment: 5 and 10 become the fractions 0.05 and 0.1.
inline constexpr tbLoftDescRow ChainEnd(double start, double end) {
    return {4, 0.32f, 0.4, -0.84, 2.0, start, end, 1.0, kTrackMaterial};
}
// Centred at y 3 with half height 12, the loop spans y -9 to 15.
inline constexpr tbLoftDescRow kTubeShell = {8, 12.0f, 0.0, 3.0, 1.0, 0.0, 100.0, 1.0, kTrackMaterial};

inline constexpr std::array<tbLoftDescRow, 3> kStyle0 = {kSpine, kRightRail, kLeftRail};

inline constexpr std::array<tbLoftDescRow, 26> kStyle1 = {
    kSpine,
    kRightRail,
    kLeftRail,
    Walkway(3.6),
    Walkway(7.6),
    Walkway(-3.6),
    Walkway(-7.6),
    Handrail(7.6, 0.08),
    Handrail(7.6, 0.8),
    Handrail(7.6, 1.52),
    Handrail(-7.6, 0.08),
    Handrail(-7.6, 0.8),
    Handrail(-7.6, 1.52),
    tbLoftDescRow{4, 0.16f, -0.4, -0.84, 1.3, 8.0, 95.0, 1.0, 5},
    tbLoftDescRow{2, 0.16f, 0.4, -0.84, 2.0, 9.0, 94.0, 1.0, 4},
    tbLoftDescRow{4, 0.16f, 0.0, -1.24, 20.0, 0.0, 9.0, 3.0, 0},
    tbLoftDescRow{4, 0.16f, 5.6, -1.24, 17.0, 0.0, 7.0, 3.0, 0},
    tbLoftDescRow{4, 0.16f, -5.6, -1.24, 17.0, 0.0, 7.0, 3.0, 0},
    ChainEnd(5.0, 10.0),
    ChainEnd(90.0, 95.0),
    tbLoftDescRow{4, 0.08f, 1.36, -0.84, 8.0, 8.0, 91.0, 1.0, 6},
    tbLoftDescRow{4, 0.08f, -1.36, -0.84, 8.0, 8.0, 91.0, 1.0, 6},
    tbLoftDescRow{4, 0.16f, 0.72, -0.84, 0.8, 8.0, 92.0, 1.0, kTrackMaterial},
    tbLoftDescRow{4, 0.16f, 0.08, -0.84, 0.8, 8.0, 92.0, 1.0, kTrackMaterial},
    ChainEnd(5.0, 10.0),
    ChainEnd(90.0, 95.0),
};

// The walkway styles: the accelerator's with stairA (common row 10), the
// brake's with stairB (11).
inline constexpr std::array<tbLoftDescRow, 15> WalkwayStyle(int stairMaterial) {
    // The stairs must stay the last two of exactly 15 rows: CreateTrackLoftDescs finds them by
    // that count and position to give them their denser tiling.
    return {kSpine,
            kRightRail,
            kLeftRail,
            Walkway(3.6),
            Walkway(7.6),
            Walkway(-3.6),
            Walkway(-7.6),
            Handrail(7.6, 0.08),
            Handrail(7.6, 0.8),
            Handrail(7.6, 1.52),
            Handrail(-7.6, 0.08),
            Handrail(-7.6, 0.8),
            Handrail(-7.6, 1.52),
            WalkwayStairs(5.6, stairMaterial),
            WalkwayStairs(-5.6, stairMaterial)};
}
inline constexpr std::array<tbLoftDescRow, 15> kStyle2 = WalkwayStyle(10);
inline constexpr std::array<tbLoftDescRow, 3> kStyle3 = {kSpineSeeThrough, kRightRailSeeThrough,
                                                         kLeftRailSeeThrough};
inline constexpr std::array<tbLoftDescRow, 15> kStyle4 = WalkwayStyle(11);
inline constexpr std::array<tbLoftDescRow, 5> kStyle5 = {kSpine, kRightRail, kLeftRail, kTubeShell,
                                                         kTubeShell};

}  // namespace loftrows

// The swept shapes of each track style, by style index.
inline constexpr std::array<std::span<const tbLoftDescRow>, 6> kLoftDescRowTable = {
    loftrows::kStyle0, loftrows::kStyle1, loftrows::kStyle2,
    loftrows::kStyle3, loftrows::kStyle4, loftrows::kStyle5,
};

}  // namespace Tamber
