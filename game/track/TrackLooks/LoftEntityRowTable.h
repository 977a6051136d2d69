/*
 * Supplies the constant rows for the meshes repeated along each track style. Model lists and row
 * builders feed one array per style, and the closing table maps the six style indexes to those
 * arrays, with some styles sharing an array. CreateTrackLoftEntities reads the material index for
 * more than a name: it also decides whether a row becomes a billboard and whether its copies stay
 * level.
 */
#pragma once

#include <array>
#include <span>

#include "game/track/TrackLooks/TrackLookRows.h"

namespace Tamber {

namespace entityrows {

// Nearest level first: entry 0 applies from distance 0, entry 1 from 100 and entry 2 from 200.
inline constexpr std::array<std::string_view, 3> kTieModels = {"steel\\rc_1_br.X", "steel\\rc_1_br2.X",
                                                               "steel\\rc_1_br3.X"};
inline constexpr std::array<std::string_view, 3> kFrameModels = {"steel\\rc_1_tfh.X", "steel\\rc_1_tfm.X",
                                                                 "steel\\rc_1_tfl.X"};

inline constexpr tbLoftEntityRow kTies = {7.0, 0.0, -3.04, kTieModels, kTieMaterial};
// A spacing of 0 or below means a single copy at the start, which is what -1 asks for here.
inline constexpr tbLoftEntityRow kFrame = {-1.0, 0.0, -3.04, kFrameModels, kTieMaterial};
// Uses the same model files as kTies; the -2 material makes the mesh name differ, which keeps the
// two meshes apart.
inline constexpr tbLoftEntityRow kTiesSeeThrough = {7.0, 0.0, -3.04, kTieModels, kTieTransparentMaterial};
inline constexpr tbLoftEntityRow kFrameSeeThrough = {-1.0, 0.0, -3.04, kFrameModels, kTieTransparentMaterial};
// Material 0 is the common stair row, and that choice is what keeps these copies from banking with
// the track.
inline constexpr tbLoftEntityRow SideStairs(double x) {
    return {3.0, x, -1.04, {"steel\\rc_1_ls.X", "steel\\rc_1_ls2.X", "steel\\rc_1_ls3.X"}, 0};
}
inline constexpr tbLoftEntityRow LampPost(double x) {
    return {10.0, x, -0.88, {"steel\\rc_1_lp.X", "steel\\rc_1_lp2.X", "steel\\rc_1_lp3.X"}, kTieMaterial};
}
inline constexpr tbLoftEntityRow kLampArmRight = {
    30.0, 7.6, -0.88, {"steel\\rc_1_ltr.X", "steel\\rc_1_ltr.X", "steel\\rc_1_ltr.X"}, kTieMaterial};
inline constexpr tbLoftEntityRow kLampArmLeft = {
    30.0, -7.6, -0.88, {"steel\\rc_1_ltl.X", "steel\\rc_1_ltl.X", "steel\\rc_1_ltl.X"}, kTieMaterial};
inline constexpr tbLoftEntityRow LampHead(double x) {
    return {30.0, x, -0.88, {"steel\\rc_1_lt.X", "steel\\rc_1_lt.X", "steel\\rc_1_lt.X"}, kTieMaterial};
}
// Material 3 is the lens flare row, so a billboard is made and the model path serves just as its
// name.
inline constexpr tbLoftEntityRow LightFlare(double x) {
    return {30.0, x, 2.12, {"steel\\rc_1_ltf.X", "steel\\rc_1_ltf.X", "steel\\rc_1_ltf.X"}, 3};
}

inline constexpr std::array<tbLoftEntityRow, 2> kStyle0 = {kTies, kFrame};
inline constexpr std::array<tbLoftEntityRow, 12> kStyle1 = {
    kTies,        SideStairs(5.6), SideStairs(-5.6), LampPost(7.6),     LampPost(-7.6),     kLampArmRight,
    kLampArmLeft, LampHead(9.685), LampHead(-9.685), LightFlare(9.685), LightFlare(-9.685), kFrame};
inline constexpr std::array<tbLoftEntityRow, 10> kWalkwayStyle = {
    kTies,           LampPost(7.6),    LampPost(-7.6),    kLampArmRight,      kLampArmLeft,
    LampHead(9.685), LampHead(-9.685), LightFlare(9.685), LightFlare(-9.685), kFrame};
inline constexpr std::array<tbLoftEntityRow, 2> kStyle3 = {kTiesSeeThrough, kFrameSeeThrough};

}  // namespace entityrows

// The repeated meshes of each track style, by style index.
inline constexpr std::array<std::span<const tbLoftEntityRow>, 6> kLoftEntityRowTable = {
    entityrows::kStyle0, entityrows::kStyle1,       entityrows::kWalkwayStyle,
    entityrows::kStyle3, entityrows::kWalkwayStyle, entityrows::kStyle0,
};

}  // namespace Tamber
