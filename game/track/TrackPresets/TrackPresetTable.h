/*
 * Holds constant shape data: a run of nodes for each preset, a list of names for many of them, and
 * one table that joins the two by preset index. The numbers show the angle convention: yaw 1.5708
 * faces +x, positive pitch points the nose down, and right turns bank with positive roll. Angles
 * are not brought into one range, so 4.71239 and -1.5708 both mean a quarter turn left. Some
 * shapes repeat another's numbers, raised, mirrored or with other tangents, so a change to one
 * often has a counterpart to check.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/track/TrackPresets/TrackPresetValues.h"

namespace Tamber {

// The built-in piece shapes, by preset index. Each node: position (x, y, z),
// rotation (yaw, pitch, roll), in and out tangent lengths, bank ease out and
// in. Feet and radians, relative to the frame of the piece's start.
namespace presets {

// The last node, not the first, sits at the origin: the piece begins 84 feet behind its frame and
// ends on it.
inline constexpr tbPresetNodeValues kNodes0[] = {
    {0.0f, 0.0f, -84.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames0[] = {"Straight"};
// A 100 foot straight that runs forward from the origin, unlike kNodes0. Its tangents are half its
// length.
inline constexpr tbPresetNodeValues kNodes1[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
// A straight one foot long, with tangents again half the length: 0.5 for 1.
inline constexpr tbPresetNodeValues kNodes2[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f},
};
// The tangents are uneven on purpose of shape: 55 leaves the first node and 6.875, an eighth of
// that, enters the second, over only 50 feet.
inline constexpr tbPresetNodeValues kNodes3[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 6.875f, 6.875f, 0.0f, 0.0f},
};
// Rises 110 feet over 300, about 20 degrees on average, but pitch is 0 at both nodes, so it meets
// level track at the bottom and the top.
inline constexpr tbPresetNodeValues kNodes4[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 110.0f, 300.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames4[] = {"Lift"};
// A quarter turn right of radius 50, banked 45 degrees by its end. The tangent 27.5 is close to
// 0.5523 x 50 = 27.6, the handle length with which a cubic Bezier fits a quarter circle.
inline constexpr tbPresetNodeValues kNodes5[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {50.0f, 0.0f, 50.0f, 1.5708f, 0.0f, 0.785398f, 27.5f, 27.5f, 0.0f, 0.0f},
};
// The mirror of kNodes17 about x = -25: each x becomes -50 - x, so 25 turns into -75. The middle
// roll 11.7809 is the negated 0.785485 plus two full turns, 12.5664 - 0.7855. The first node
// therefore lies 50 feet left of the frame's origin and the last one on it.
inline constexpr tbPresetNodeValues kNodes6[] = {
    {-50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 100.333f, 100.0f, 100.0f},
    {-75.0f, 85.0f, 45.0f, 3.14159f, 0.0f, 3.14159f, 45.6667f, 34.0f, 100.0f, 100.0f},
    {-25.0f, 60.0f, 0.0f, 1.5708f, 0.0f, 11.7809f, 43.3333f, 43.3333f, 100.0f, 100.0f},
    {25.0f, 85.0f, 45.0f, 0.0f, 0.0f, 3.14159f, 34.0f, 46.0f, 100.0f, 100.0f},
    {0.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 100.333f, 55.0f, 100.0f, 100.0f},
};
inline constexpr std::string_view kNames6[] = {"CobraRoll2"};
// An eighth turn right of radius 50: x is 50 x (1 - cos 45) = 14.6447 and z is 50 x sin 45 =
// 35.3553. A new radius or angle changes both, and the tangents with them.
inline constexpr tbPresetNodeValues kNodes7[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 13.25f, 13.25f, 0.0f, 0.0f},
    {14.6447f, 0.0f, 35.3553f, 0.785398f, 0.0f, 0.785398f, 13.25f, 13.25f, 0.0f, 0.0f},
};
// Drops 100 feet in two arcs of radius 50. Pitch 1.5708 at the middle node points straight down,
// and the last node is level again at height 0.
inline constexpr tbPresetNodeValues kNodes8[] = {
    {0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 27.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 1.5708f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames8[] = {"Dive50"};
// The climb that answers kNodes8. Its middle pitch 4.71239 is three quarters of a turn, the same
// direction as -1.5708, straight up.
inline constexpr tbPresetNodeValues kNodes9[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 27.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames9[] = {"Climb50"};
// One full roll along a straight line, upside down at z = 100. Only the outer ends carry an ease,
// 100 out of the first node and 100 into the last; the inverted node has none.
inline constexpr tbPresetNodeValues kNodes10[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 100.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 3.14159f, 33.3333f, 33.3333f, 0.0f, 0.0f},
    {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 0.0f, 100.0f},
};
// A quarter turn left that loses 10 feet. Pitch 0.122 is about 7 degrees down, and roll 5.49779 is
// 45 degrees to the left, written as a full turn less 0.785398. It is the first quarter of
// kNodes24, brought down by 90 feet.
inline constexpr tbPresetNodeValues kNodes11[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, -10.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
};
// The right-hand mirror of kNodes11: x changes sign, and yaw and roll become 6.28319 minus the
// left-hand values, so 4.71239 gives 1.5708.
inline constexpr tbPresetNodeValues kNodes12[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {50.0f, -10.0f, 50.0f, 1.5708f, 0.122f, 0.785398f, 27.8333f, 27.8333f, 0.0f, 0.0f},
};
// At the top, yaw and roll of half a turn each put the track upside down and heading back. x
// slides 5 feet left per half, so the rising and falling legs lie side by side instead of meeting.
inline constexpr tbPresetNodeValues kNodes13[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 81.6667f, 0.0f, 0.0f},
    {-5.0f, 92.0f, 54.0f, 3.14159f, 0.0f, 3.14159f, 50.0f, 50.0f, 0.0f, 0.0f},
    {-10.0f, 0.0f, 108.0f, 0.0f, 0.0f, 0.0f, 81.6667f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames13[] = {"Loop"};
// The plan of kNodes13 made larger, 125 feet high against 92. The tangents at the foot grow to 137
// to carry the curve up, while the sideways slide stays at 5 feet per half.
inline constexpr tbPresetNodeValues kNodes14[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 137.0f, 0.0f, 0.0f},
    {-5.0f, 125.0f, 62.0f, 3.14159f, 0.0f, 3.14159f, 62.3333f, 62.3333f, 0.0f, 0.0f},
    {-10.0f, 0.0f, 124.0f, 0.0f, 0.0f, 0.0f, 137.0f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames14[] = {"JumboLoop"};
// Symmetric about x = -10: nodes 0 and 4, and 1 and 3, are equally far from it and have the same
// tangents in reverse. The middle node dips to 15 feet below the start, so the piece needs room
// under its own origin. It leaves 20 feet to the left, heading back.
inline constexpr tbPresetNodeValues kNodes15[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 47.0f, 0.0f, 0.0f},
    {30.0f, 55.0f, 70.0f, 1.5708f, 0.0f, 3.14159f, 37.6667f, 37.6667f, 0.0f, 0.0f},
    {-10.0f, -15.0f, 70.0f, 4.71239f, 0.0f, 0.0f, 78.0f, 78.0f, 0.0f, 0.0f},
    {-50.0f, 55.0f, 70.0f, 1.5708f, 0.0f, 3.14159f, 37.6667f, 37.6667f, 0.0f, 0.0f},
    {-20.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 47.0f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames15[] = {"BatWing"};
// Passes through two inverted nodes at 70 feet with an upright one at height 0 between them.
// Unlike kNodes15 it leaves heading forward, at the start's own z but 50 feet to the right.
inline constexpr tbPresetNodeValues kNodes16[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 100.0f, 100.0f},
    {-40.0f, 70.0f, 70.0f, 4.71239f, 0.0f, 3.14159f, 40.3333f, 40.3333f, 100.0f, 100.0f},
    {-30.0f, 0.0f, 70.0f, 1.5708f, 0.0f, 0.0f, 55.0f, 55.0f, 100.0f, 100.0f},
    {50.0f, 70.0f, 0.0f, 3.14159f, 0.0f, 3.14159f, 55.0f, 47.0f, 100.0f, 100.0f},
    {50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 47.0f, 55.0f, 100.0f, 100.0f},
};
inline constexpr std::string_view kNames16[] = {"InvertedBatWing"};
// Symmetric about x = -25, with two inverted nodes at 85 feet and a banked one at 60 between them.
// It leaves 50 feet to the left of its start, heading back. kNodes6 is its mirror, so the two
// change together.
inline constexpr tbPresetNodeValues kNodes17[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 100.333f, 100.0f, 100.0f},
    {25.0f, 85.0f, 45.0f, 3.14159f, 0.0f, 3.14159f, 45.6667f, 34.0f, 100.0f, 100.0f},
    {-25.0f, 60.0f, 0.0f, 4.71239f, 0.0f, 0.785485f, 43.3333f, 43.3333f, 100.0f, 100.0f},
    {-75.0f, 85.0f, 45.0f, 0.0f, 0.0f, 3.14159f, 34.0f, 46.0f, 100.0f, 100.0f},
    {-50.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 100.333f, 55.0f, 100.0f, 100.0f},
};
inline constexpr std::string_view kNames17[] = {"CobraRoll"};
// The first half of kNodes20, ending upside down at 45 feet and heading left. As this node is now
// the last, it carries the ease in of 100 that the full shape keeps for its own end.
inline constexpr tbPresetNodeValues kNodes18[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 42.6667f, 42.6667f, 100.0f, 0.0f},
    {-50.0f, 45.0f, 50.0f, 4.71239f, 0.0f, 3.14159f, 42.6667f, 42.6667f, 0.0f, 100.0f},
};
// The right-hand mirror of kNodes18. Roll 3.14159 needs no change of sign, since half a turn is
// the same attitude either way.
inline constexpr tbPresetNodeValues kNodes19[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 42.6667f, 42.6667f, 100.0f, 0.0f},
    {50.0f, 45.0f, 50.0f, 1.5708f, 0.0f, 3.14159f, 42.6667f, 42.6667f, 0.0f, 100.0f},
};
// Ends level and heading forward, 100 feet ahead and 100 to the left. Eases are set only at the
// outer ends, so the roll does not slow at the inverted node.
inline constexpr tbPresetNodeValues kNodes20[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 42.6667f, 42.6667f, 100.0f, 0.0f},
    {-50.0f, 45.0f, 50.0f, 4.71239f, 0.0f, 3.14159f, 42.6667f, 42.6667f, 0.0f, 0.0f},
    {-100.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 42.6667f, 42.6667f, 0.0f, 100.0f},
};
inline constexpr std::string_view kNames20[] = {"CorkScrew"};
// The mirror of kNodes26, turning right. Yaw is simply negated, while roll 7.06858 is a full turn
// plus 0.785398, a 45 degree bank to the right. It drops 100 feet, from 110 to 10.
inline constexpr tbPresetNodeValues kNodes21[] = {
    {0.0f, 110.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 50.0f, 0.0f, 0.0f},
    {75.0f, 70.0f, 50.0f, -4.1015f, 0.7033f, 7.06858f, 50.0f, 45.6667f, 0.0f, 0.0f},
    {100.0f, 10.0f, -70.0f, 3.14159f, 0.0f, 0.0f, 50.6667f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames21[] = {"DropTurn100Reverse"};
// The shape of kNodes32 brought down by 210 feet, so that it starts at the origin: 124 becomes -86
// and 10 becomes -200. Everything after the first node lies below the start.
inline constexpr tbPresetNodeValues kNodes22[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 45.0f, 0.0f, 0.0f},
    {-37.0f, -86.0f, 60.0f, 4.2333f, 1.0906f, 5.67239f, 45.0f, 83.6667f, 0.0f, 0.0f},
    {-100.0f, -200.0f, -115.0f, 3.14159f, 0.0f, 0.0f, 83.6667f, 55.0f, 0.0f, 0.0f},
};
// kNodes10 raised by 50 feet, with the same rolls, tangents and eases.
inline constexpr tbPresetNodeValues kNodes23[] = {
    {0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 100.0f, 0.0f},
    {0.0f, 50.0f, 100.0f, 0.0f, 0.0f, 3.14159f, 33.3333f, 33.3333f, 0.0f, 0.0f},
    {0.0f, 50.0f, 200.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 0.0f, 100.0f},
};
inline constexpr std::string_view kNames23[] = {"BarrelRoll"};
// Eight quarter turns left around x = -50, each 10 feet lower, which makes two full circles and 40
// feet between one coil and the next. Pitch 0.122 follows that slope: 10 feet over a quarter
// circle of 78.5 is about 0.127. The first node is level to meet flat track, but the last one is
// still pitched and banked.
inline constexpr tbPresetNodeValues kNodes24[] = {
    {0.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 80.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 70.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 60.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 50.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 40.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 30.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 20.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 10.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames24[] = {"Helix"};
// A level straight 50 feet up, with the uneven tangents of kNodes3 over twice the length.
inline constexpr tbPresetNodeValues kNodes25[] = {
    {0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f, 6.875f, 6.875f, 0.0f, 0.0f},
};
// Two names share this one shape, so a change to kNodes25 alters both pieces.
inline constexpr std::string_view kNames25[] = {"Acc50", "Brake100"};
inline constexpr tbPresetNodeValues kNodes26[] = {
    {0.0f, 110.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 50.0f, 0.0f, 0.0f},
    {-75.0f, 70.0f, 50.0f, 4.1015f, 0.7033f, 5.49779f, 50.0f, 45.6667f, 0.0f, 0.0f},
    {-100.0f, 10.0f, -70.0f, 3.14159f, 0.0f, 0.0f, 50.6667f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames26[] = {"DropTurn100"};
// Goes over a crest of 100 feet before the trough at 0, then returns to its starting height of 50.
// Every node is level, so the slopes come from the tangents and heights alone.
inline constexpr tbPresetNodeValues kNodes27[] = {
    {0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 300.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames27[] = {"Dip"};
// An arc of 50 feet, a vertical run of 50 and another arc of 50, so the whole rise is 150. The
// equal pitches on the two middle nodes keep the run between them straight.
inline constexpr tbPresetNodeValues kNodes28[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 27.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 100.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 150.0f, 100.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames28[] = {"Climb100"};
// The roll of kNodes23 twice over, 400 feet in all. The node at z = 200 ends one roll and begins
// the next: it eases in by 100 but has 0 for the way out.
inline constexpr tbPresetNodeValues kNodes29[] = {
    {0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 100.0f, 0.0f},
    {0.0f, 50.0f, 100.0f, 0.0f, 0.0f, 3.14159f, 33.3333f, 33.3333f, 0.0f, 0.0f},
    {0.0f, 50.0f, 200.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 0.0f, 100.0f},
    {0.0f, 50.0f, 300.0f, 0.0f, 0.0f, 3.14159f, 33.3333f, 33.3333f, 0.0f, 0.0f},
    {0.0f, 50.0f, 400.0f, 0.0f, 0.0f, 0.0f, 33.3333f, 33.3333f, 0.0f, 100.0f},
};
inline constexpr std::string_view kNames29[] = {"DoubleBarrelRoll"};
// kNodes28 turned into a descent, from 150 to 0, with pitch 1.5708 on the vertical run in place of
// 4.71239.
inline constexpr tbPresetNodeValues kNodes30[] = {
    {0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 27.5f, 0.0f, 0.0f},
    {0.0f, 100.0f, 50.0f, 0.0f, 1.5708f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 1.5708f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames30[] = {"Dive100"};
// Four full circles in sixteen quarters, from 170 down to 10. The last nine nodes stand where
// those of kNodes24 do, but the one at 90 feet is pitched and banked here, as it lies in
// mid-descent rather than at the piece's start.
inline constexpr tbPresetNodeValues kNodes31[] = {
    {0.0f, 170.0f, 0.0f, 0.0f, 0.0f, 0.0f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 160.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 150.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 140.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 130.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 120.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 110.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 100.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 90.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 80.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 70.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 60.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 50.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 40.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-100.0f, 30.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 20.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 10.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames31[] = {"DoubleHelix"};
// Drops 200 feet, from 210 to 10, while turning left to face back. The middle node is pitched
// about 62 degrees down, and its roll 5.67239 is a bank of 35 degrees to the left.
inline constexpr tbPresetNodeValues kNodes32[] = {
    {0.0f, 210.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 45.0f, 0.0f, 0.0f},
    {-37.0f, 124.0f, 60.0f, 4.2333f, 1.0906f, 5.67239f, 45.0f, 83.6667f, 0.0f, 0.0f},
    {-100.0f, 10.0f, -115.0f, 3.14159f, 0.0f, 0.0f, 83.6667f, 55.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames32[] = {"DropTurn200"};
// Rises 230 feet over 400, about 30 degrees on average and so steeper than kNodes4, with both ends
// level.
inline constexpr tbPresetNodeValues kNodes33[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 230.0f, 400.0f, 0.0f, 0.0f, 0.0f, 27.5f, 27.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames33[] = {"Lift200"};
// Lies across its frame rather than along it: from 100 feet right to 100 feet left, 3 feet up,
// with yaw 4.71239 facing left. Neither node is at the origin.
inline constexpr tbPresetNodeValues kNodes34[] = {
    {100.0f, 3.0f, 0.0f, 4.71239f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {-100.0f, 3.0f, 0.0f, 4.71239f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames34[] = {"CastleFloor"};
// Ends pitched 45 degrees up at a height of 20 feet, since negative pitch raises the nose. Track
// continued from its last node takes over that slope.
inline constexpr tbPresetNodeValues kNodes35[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 20.0f, 100.0f, 0.0f, -0.785398f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames35[] = {"JumpStart"};
// Starts 20 feet up and pitched 45 degrees down, levels out by z = 100, then runs flat for another
// 84 feet.
inline constexpr tbPresetNodeValues kNodes36[] = {
    {0.0f, 20.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 184.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames36[] = {"JumpEnd"};
// Comes down from 20 feet and is level at z = 50 before it turns left, so the descent and the turn
// do not overlap. The turn has no bank.
inline constexpr tbPresetNodeValues kNodes37[] = {
    {0.0f, 20.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {-50.0f, 0.0f, 100.0f, -1.5708f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames37[] = {"JumpEndTurn"};
// Turns left to face back, 120 feet beside its start. Yaw goes from -1.5708 to 3.14159 between the
// last two nodes, which is a quarter turn further left, as 3.14159 and -3.14159 face the same way.
inline constexpr tbPresetNodeValues kNodes38[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {-60.0f, 0.0f, 70.71f, -1.5708f, 0.0f, -0.785398f, 50.0f, 50.0f, 0.0f, 0.0f},
    {-120.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames38[] = {"UTurn"};
// A tighter turn back than kNodes38, 50 feet wide and without bank. kNodes64 is its mirror, and
// kNodes85 uses the same positions.
inline constexpr tbPresetNodeValues kNodes39[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
    {-25.0f, 0.0f, 35.355f, -1.5708f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
    {-50.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames39[] = {"UTurnSharp"};
// Half the length and height of kNodes35 with half its tangents, which keeps the same form and the
// same 45 degree end.
inline constexpr tbPresetNodeValues kNodes40[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -0.785398f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames40[] = {"JumpStartShort"};
// Starts 10 feet up at 45 degrees down and is level 50 feet on: kNodes40 run the other way.
inline constexpr tbPresetNodeValues kNodes41[] = {
    {0.0f, 10.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames41[] = {"JumpEndShort"};
// Flat from end to end, so it leaves its last node level rather than pitched up as kNodes40 does.
inline constexpr tbPresetNodeValues kNodes42[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames42[] = {"JumpCliff"};
// Has the same numbers as kNodes25 but is an array of its own, so the two can change apart.
inline constexpr tbPresetNodeValues kNodes43[] = {
    {0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 55.0f, 55.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f, 6.875f, 6.875f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames43[] = {"Acc100"};
// Goes straight up from 50 to 150 feet, over the top and straight down 10 feet further on. The
// change from pitch 4.71239 to 1.5708 is the crest, and its shorter tangents of 12.5 suit the 10
// foot gap.
inline constexpr tbPresetNodeValues kNodes44[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 150.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {0.0f, 150.0f, 60.0f, 0.0f, 1.5708f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 60.0f, 0.0f, 1.5708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 110.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames44[] = {"ClimbDive100"};
// Climbs as kNodes44 does but comes down beside itself, 10 feet to the left. The half turn of yaw
// at the top goes with the change of pitch: nose up at yaw 0 and nose down at yaw 3.14159 both
// have the track's up side facing -z, so it crosses sideways without flipping. It ends heading
// back, level with its start.
inline constexpr tbPresetNodeValues kNodes45[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 150.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {-10.0f, 150.0f, 50.0f, 3.14159f, 1.5708f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {-10.0f, 50.0f, 50.0f, 3.14159f, 1.5708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {-10.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames45[] = {"ClimbTurn100"};
// Stands on the same positions and pitches as kNodes28. Only the tangents differ, 25 throughout.
inline constexpr tbPresetNodeValues kNodes46[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 100.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 150.0f, 100.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames46[] = {"ClimbCliff100"};
// The first node points about 55 degrees left and 72 degrees down, and both angles unwind to 0 by
// the second, 50 feet on and 10 lower.
inline constexpr tbPresetNodeValues kNodes47[] = {
    {0.0f, 10.0f, 0.0f, -0.9593f, 1.25664f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames47[] = {"JumpEndShortTwist"};
// A 20 foot straight whose tangents of 10 are half its length. Two names share it.
inline constexpr tbPresetNodeValues kNodes48[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames48[] = {"StraightShort", "StraightShortDown"};
// A 200 foot straight. The tangents of 100 keep to half the length, unlike the uneven ones of
// kNodes25.
inline constexpr tbPresetNodeValues kNodes49[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames49[] = {"Acc200"};
// kNodes44 with a vertical run of 20 feet instead of 100, so the top is at 70. The arcs at the
// foot and the 10 foot crest are the same.
inline constexpr tbPresetNodeValues kNodes50[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 70.0f, 50.0f, 0.0f, 4.71239f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {0.0f, 70.0f, 60.0f, 0.0f, 1.5708f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {0.0f, 50.0f, 60.0f, 0.0f, 1.5708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 110.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames50[] = {"ClimbDive50"};
// kNodes35 with 50 feet of level run-up behind the origin. The node at the origin enters with a
// tangent of 5 and leaves with 50, so the ramp itself keeps the curve of the shorter piece.
inline constexpr tbPresetNodeValues kNodes51[] = {
    {0.0f, 0.0f, -50.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 5.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 20.0f, 100.0f, 0.0f, -0.785398f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames51[] = {"JumpStartLong"};
// A 50 foot straight with short tangents of 10, a fifth of its length rather than half.
inline constexpr tbPresetNodeValues kNodes52[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames52[] = {"BrakeShort"};
// Three quarters of a circle of radius 105 around x = -105, losing one foot per quarter, from 29
// to 26. It ends heading right, short of closing the circle, and has no pitch or bank for so
// slight a slope.
inline constexpr tbPresetNodeValues kNodes53[] = {
    {0.0f, 29.0f, 0.0f, 0.0f, 0.0f, 0.0f, 52.5f, 52.5f, 0.0f, 0.0f},
    {-105.0f, 28.0f, 105.0f, 4.71239f, 0.0f, 0.0f, 52.5f, 52.5f, 0.0f, 0.0f},
    {-210.0f, 27.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 52.5f, 52.5f, 0.0f, 0.0f},
    {-105.0f, 26.0f, -105.0f, 1.5708f, 0.0f, 0.0f, 52.5f, 52.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames53[] = {"BiplaneHelix"};
// The same numbers as kNodes0, kept as a separate preset: it too ends on the origin.
inline constexpr tbPresetNodeValues kNodes54[] = {
    {0.0f, 0.0f, -84.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames54[] = {"Station"};
// Both nodes hold a quarter roll to the right, so the shape has no twist of its own.
// PlaceTrackNode adds the frame's roll to node 0 alone: from a frame rolled by 0.5, node 0 gets
// 2.0708 and node 1 stays at 1.5708, which twists the piece back to its set roll.
inline constexpr tbPresetNodeValues kNodes55[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5708f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 1.5708f, 5.0f, 5.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames55[] = {"RollRight"};
// The left-hand counterpart of kNodes55, with the sign of both rolls reversed.
inline constexpr tbPresetNodeValues kNodes56[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.5708f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 10.0f, 0.0f, 0.0f, -1.5708f, 5.0f, 5.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames56[] = {"RollLeft"};
// Roll 0 at both nodes, so after a rolled piece these 10 feet bring the track upright again.
inline constexpr tbPresetNodeValues kNodes57[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames57[] = {"RollUp", "RollUp2"};
// Upside down at both nodes. Half a turn has no left or right, so one shape does for both sides.
inline constexpr tbPresetNodeValues kNodes58[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.14159f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 3.14159f, 5.0f, 5.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames58[] = {"RollDown"};
// A shallow scoop: it goes in 45 degrees down and comes out 45 degrees up at the same height. It
// also moves 3 feet sideways, from x = 3 to 0.
inline constexpr tbPresetNodeValues kNodes59[] = {
    {3.0f, 0.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 25.0f, 0.0f, -0.785398f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames59[] = {"JumpStartCannon"};
// Begins 50 feet ahead of the origin and 7 below it, rises to level track by z = 100, then runs
// flat for 84 feet. The middle node takes 12.5 in for the rise and 50 out for the flat.
inline constexpr tbPresetNodeValues kNodes60[] = {
    {0.0f, -7.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 12.5f, 50.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 184.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames60[] = {"StationEntrance"};
// Covers 324 feet with the origin at its centre, so it reaches 162 behind the frame as well as
// ahead. The inner nodes, at -112 and 100, are not evenly placed.
inline constexpr tbPresetNodeValues kNodes61[] = {
    {0.0f, 0.0f, -162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, -112.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames61[] = {"DayNightDay", "DayNightNight"};
// Pitch -1.4708 is 0.1 short of straight up, so a little forward direction is left at the end.
inline constexpr tbPresetNodeValues kNodes62[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -1.4708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames62[] = {"JumpStartStraightUp"};
// Flat, with the same numbers as kNodes42, though its row in the table has a different first
// value.
inline constexpr tbPresetNodeValues kNodes63[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames63[] = {"JumpEndStraightUp"};
// kNodes39 mirrored about x = -25, so it starts 50 feet left of the origin, turns right and ends
// on the origin facing back.
inline constexpr tbPresetNodeValues kNodes64[] = {
    {-50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
    {-25.0f, 0.0f, 35.355f, 1.5708f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 35.0f, 35.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames64[] = {"UTurnSharpReverse"};
// The positions of kNodes40 with a steeper end, 63 degrees up instead of 45.
inline constexpr tbPresetNodeValues kNodes65[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -1.09956f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames65[] = {"JumpStartSteep"};
// Again the positions of kNodes40, here ending only 22.5 degrees up.
inline constexpr tbPresetNodeValues kNodes66[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -0.392699f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames66[] = {"JumpStartShallow"};
// The mirror of kNodes37, turning right after the descent.
inline constexpr tbPresetNodeValues kNodes67[] = {
    {0.0f, 20.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {50.0f, 0.0f, 100.0f, 1.5708f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames67[] = {"JumpEndTurn2"};
// Rolls in from 78 feet: 30 feet of flat, a fall over 140 feet, then flat ground to z = 70. The
// tangents of 5 keep the corners between these parts tight. The last node's pitch of -2.1708 is
// past straight up by 0.6, so the lip leans back over the ramp.
inline constexpr tbPresetNodeValues kNodes68[] = {
    {0.0f, 78.0f, -135.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 78.0f, -105.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 35.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 70.0f, 0.0f, 0.0f, 0.0f, 5.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 90.0f, 0.0f, -2.1708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames68[] = {"JumpStartSkatepark1"};
// Half of kNodes41 in every length: 5 feet high, 25 long, tangents of 12.5, with the same 45
// degree entry.
inline constexpr tbPresetNodeValues kNodes69[] = {
    {0.0f, 5.0f, 0.0f, 0.0f, 0.785398f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 25.0f, 0.0f, 0.0f, 0.0f, 12.5f, 12.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames69[] = {"JumpEndSkatepark1"};
// Climbs to 20 feet and ends 0.04 short of straight up, closer to vertical than kNodes62.
inline constexpr tbPresetNodeValues kNodes70[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 20.0f, 50.0f, 0.0f, -1.5308f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames70[] = {"JumpStartSkatepark2"};
// The way down that matches kNodes70: same height and length, with the pitch's sign reversed and
// placed on the first node.
inline constexpr tbPresetNodeValues kNodes71[] = {
    {0.0f, 20.0f, 0.0f, 0.0f, 1.5308f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames71[] = {"JumpEndSkatepark2"};
// kNodes66 with 50 feet of level run-up behind the origin, as kNodes51 is to kNodes35.
inline constexpr tbPresetNodeValues kNodes72[] = {
    {0.0f, 0.0f, -50.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -0.392699f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames72[] = {"JumpStartShallowLong"};
// Each tangent between two nodes is half the gap along z: 41 feet from -112 to -71 gives 20.5, and
// 54 from there to -17 gives 27. A node moved along z needs the tangents on both sides reset. From
// roll 3.14159, a roll of 0 is equally far either way, while -0.01 is nearer by going on upwards:
// 3.1316 to 6.27319 against 3.1516 back.
inline constexpr tbPresetNodeValues kNodes73[] = {
    {0.0f, 0.0f, -162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, -112.0f, 0.0f, 0.0f, 0.0f, 25.0f, 20.5f, 0.0f, 0.0f},
    {0.0f, 20.0f, -71.0f, 0.0f, 0.0f, 3.14159f, 20.5f, 27.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, -17.0f, 0.0f, 0.0f, -0.01f, 27.0f, 17.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 17.0f, 0.0f, 0.0f, -0.01f, 17.0f, 27.0f, 0.0f, 0.0f},
    {0.0f, 20.0f, 71.0f, 0.0f, 0.0f, 3.14159f, 27.0f, 20.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 112.0f, 0.0f, 0.0f, 0.0f, 20.5f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames73[] = {"DayNightDay2"};
// Two loops of 46 feet, half the height of kNodes13. Each runs from x = -3 to 3 so that its legs
// pass side by side, and the 34 feet between them bring the track back across from 3 to -3.
inline constexpr tbPresetNodeValues kNodes74[] = {
    {0.0f, 0.0f, -162.0f, 0.0f, 0.0f, 0.0f, 50.0f, 18.5f, 0.0f, 0.0f},
    {-3.0f, 0.0f, -125.0f, 0.0f, 0.0f, 0.0f, 18.5f, 81.6667f, 0.0f, 0.0f},
    {0.0f, 46.0f, -71.0f, 3.14159f, 0.0f, 3.14159f, 25.0f, 25.0f, 0.0f, 0.0f},
    {3.0f, 0.0f, -17.0f, 0.0f, 0.0f, 0.0f, 81.6667f, 17.0f, 0.0f, 0.0f},
    {-3.0f, 0.0f, 17.0f, 0.0f, 0.0f, 0.0f, 17.0f, 81.6667f, 0.0f, 0.0f},
    {0.0f, 46.0f, 71.0f, 3.14159f, 0.0f, 3.14159f, 25.0f, 25.0f, 0.0f, 0.0f},
    {3.0f, 0.0f, 125.0f, 0.0f, 0.0f, 0.0f, 81.6667f, 18.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 162.0f, 0.0f, 0.0f, 0.0f, 18.5f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames74[] = {"DayNightDayDoubleLoop"};
// The positions of kNodes40 once more, ending about 70 degrees up, between kNodes65 and kNodes62.
inline constexpr tbPresetNodeValues kNodes75[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 50.0f, 0.0f, -1.21737f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames75[] = {"JumpStartSteep2"};
// Climbs to 70 feet at x = 50, winds down six quarter turns around the origin to 10 feet, then
// goes through a loop and out at z = 162. The loop has the size of kNodes13, 92 feet high and 108
// long, but slides right instead of left. The node at 10 feet leaves with 55.6667, twice the
// spiral's tangent, to reach the foot of the loop.
inline constexpr tbPresetNodeValues kNodes76[] = {
    {0.0f, 0.0f, -162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, -92.0f, 0.0f, 0.0f, 0.0f, 25.0f, 75.0f, 0.0f, 0.0f},
    {50.0f, 70.0f, 0.0f, 0.0f, 0.0f, 0.0f, 41.75f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 60.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 50.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 40.0f, -50.0f, 1.5708f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {50.0f, 30.0f, 0.0f, 0.0f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {0.0f, 20.0f, 50.0f, 4.71239f, 0.122f, 5.49779f, 27.8333f, 27.8333f, 0.0f, 0.0f},
    {-50.0f, 10.0f, 0.0f, 3.14159f, 0.122f, 5.49779f, 27.8333f, 55.6667f, 0.0f, 0.0f},
    {-5.0f, 0.0f, -44.0f, 0.0f, 0.0f, 0.0f, 27.5f, 81.6667f, 0.0f, 0.0f},
    {0.0f, 92.0f, 10.0f, 3.14159f, 0.0f, 3.14159f, 50.0f, 50.0f, 0.0f, 0.0f},
    {5.0f, 0.0f, 64.0f, 0.0f, 0.0f, 0.0f, 81.6667f, 55.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 162.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames76[] = {"DayNightLarge"};
inline constexpr tbPresetNodeValues kNodes77[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 19.875f, 19.875f, 0.0f, 0.0f},
    {14.6447f, 0.0f, 35.3553f, 0.785398f, 0.0f, -5.49779f, 19.875f, 19.875f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames77[] = {"TurnRight45"};
// Mirrors kNodes77. Yaw 5.49779 is a full turn less 0.785398, so it faces 45 degrees left.
inline constexpr tbPresetNodeValues kNodes78[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 19.875f, 19.875f, 0.0f, 0.0f},
    {-14.6447f, 0.0f, 35.3553f, 5.49779f, 0.0f, -0.785398f, 19.875f, 19.875f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames78[] = {"TurnLeft45"};
// kNodes5 with tangents half as long again, 27.5 x 1.5 = 41.25, and its bank written a full turn
// lower.
inline constexpr tbPresetNodeValues kNodes79[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 41.25f, 41.25f, 0.0f, 0.0f},
    {50.0f, 0.0f, 50.0f, 1.5708f, 0.0f, -5.49779f, 41.25f, 41.25f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames79[] = {"TurnRight90"};
// The left-hand mirror of kNodes79, with yaw 4.71239 for a quarter turn left.
inline constexpr tbPresetNodeValues kNodes80[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 41.25f, 41.25f, 0.0f, 0.0f},
    {-50.0f, 0.0f, 50.0f, 4.71239f, 0.0f, -0.785398f, 41.25f, 41.25f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames80[] = {"TurnLeft90"};
// A quarter arc of radius 50 that stops 0.01 short of vertical, so its direction still has a trace
// of forward in it.
inline constexpr tbPresetNodeValues kNodes81[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 50.0f, 0.0f, -1.5608f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames81[] = {"StartStraightUp"};
// Takes up where kNodes81's pitch leaves off and bends back to level. Its first node is 50 feet
// ahead of the origin, not on it.
inline constexpr tbPresetNodeValues kNodes82[] = {
    {0.0f, 0.0f, 50.0f, 0.0f, -1.5608f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 100.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames82[] = {"EndStraightUp"};
// kNodes81 with height and pitch reversed, so it bends down below its start.
inline constexpr tbPresetNodeValues kNodes83[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, -50.0f, 50.0f, 0.0f, 1.5608f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames83[] = {"StartStraightDown"};
// Bends from nearly straight down back to level, 50 feet lower. As in kNodes82, the first node
// stands 50 feet ahead of the origin.
inline constexpr tbPresetNodeValues kNodes84[] = {
    {0.0f, 0.0f, 50.0f, 0.0f, 1.5608f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, -50.0f, 100.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames84[] = {"EndStraightDown"};
// The positions of kNodes39 with half the tangents, 17.5, and a 45 degree bank to the left in the
// middle.
inline constexpr tbPresetNodeValues kNodes85[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 17.5f, 17.5f, 0.0f, 0.0f},
    {-25.0f, 0.0f, 35.355f, -1.5708f, 0.0f, -0.785398f, 17.5f, 17.5f, 0.0f, 0.0f},
    {-50.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 17.5f, 17.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames85[] = {"UTurnSmall"};
// Mirrors kNodes85 about x = -25: it starts 50 feet to the left, turns right with the bank
// reversed, and ends on the origin.
inline constexpr tbPresetNodeValues kNodes86[] = {
    {-50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 17.5f, 17.5f, 0.0f, 0.0f},
    {-25.0f, 0.0f, 35.355f, 1.5708f, 0.0f, 0.785398f, 17.5f, 17.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 3.14159f, 0.0f, 0.0f, 17.5f, 17.5f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames86[] = {"UTurnSmallReverse"};
// The last stretch of kNodes68 on its own: 50 feet up within 20 forward, ending past vertical at
// the same pitch.
inline constexpr tbPresetNodeValues kNodes87[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
    {0.0f, 50.0f, 20.0f, 0.0f, -2.1708f, 0.0f, 25.0f, 25.0f, 0.0f, 0.0f},
};
inline constexpr std::string_view kNames87[] = {"JumpStartSkatepark3"};

}  // namespace presets

// A row's place is its preset index, and row N uses kNodesN, so a row put in the middle shifts
// every index after it. The array is sized by kTrackPresetCount: too many rows fail to compile,
// but too few leave empty rows at the end without an error. A row with {} has no names, so its
// shape can be reached only by index here. The first value is set per row and not derived from the
// nodes: rows 42 and 63 have equal nodes but hold 1 and 2.
inline constexpr std::array<tbPresetValues, kTrackPresetCount> kTrackPresetTable = {{
    {0, presets::kNodes0, presets::kNames0},
    {0, presets::kNodes1, {}},
    {0, presets::kNodes2, {}},
    {0, presets::kNodes3, {}},
    {0, presets::kNodes4, presets::kNames4},
    {0, presets::kNodes5, {}},
    {0, presets::kNodes6, presets::kNames6},
    {0, presets::kNodes7, {}},
    {0, presets::kNodes8, presets::kNames8},
    {0, presets::kNodes9, presets::kNames9},
    {0, presets::kNodes10, {}},
    {0, presets::kNodes11, {}},
    {0, presets::kNodes12, {}},
    {0, presets::kNodes13, presets::kNames13},
    {0, presets::kNodes14, presets::kNames14},
    {0, presets::kNodes15, presets::kNames15},
    {0, presets::kNodes16, presets::kNames16},
    {0, presets::kNodes17, presets::kNames17},
    {0, presets::kNodes18, {}},
    {0, presets::kNodes19, {}},
    {0, presets::kNodes20, presets::kNames20},
    {0, presets::kNodes21, presets::kNames21},
    {0, presets::kNodes22, {}},
    {0, presets::kNodes23, presets::kNames23},
    {0, presets::kNodes24, presets::kNames24},
    {0, presets::kNodes25, presets::kNames25},
    {0, presets::kNodes26, presets::kNames26},
    {0, presets::kNodes27, presets::kNames27},
    {0, presets::kNodes28, presets::kNames28},
    {0, presets::kNodes29, presets::kNames29},
    {0, presets::kNodes30, presets::kNames30},
    {0, presets::kNodes31, presets::kNames31},
    {0, presets::kNodes32, presets::kNames32},
    {0, presets::kNodes33, presets::kNames33},
    {0, presets::kNodes34, presets::kNames34},
    {1, presets::kNodes35, presets::kNames35},
    {2, presets::kNodes36, presets::kNames36},
    {2, presets::kNodes37, presets::kNames37},
    {0, presets::kNodes38, presets::kNames38},
    {0, presets::kNodes39, presets::kNames39},
    {1, presets::kNodes40, presets::kNames40},
    {2, presets::kNodes41, presets::kNames41},
    {1, presets::kNodes42, presets::kNames42},
    {0, presets::kNodes43, presets::kNames43},
    {0, presets::kNodes44, presets::kNames44},
    {0, presets::kNodes45, presets::kNames45},
    {1, presets::kNodes46, presets::kNames46},
    {2, presets::kNodes47, presets::kNames47},
    {0, presets::kNodes48, presets::kNames48},
    {0, presets::kNodes49, presets::kNames49},
    {0, presets::kNodes50, presets::kNames50},
    {1, presets::kNodes51, presets::kNames51},
    {0, presets::kNodes52, presets::kNames52},
    {0, presets::kNodes53, presets::kNames53},
    {0, presets::kNodes54, presets::kNames54},
    {0, presets::kNodes55, presets::kNames55},
    {0, presets::kNodes56, presets::kNames56},
    {0, presets::kNodes57, presets::kNames57},
    {0, presets::kNodes58, presets::kNames58},
    {1, presets::kNodes59, presets::kNames59},
    {0, presets::kNodes60, presets::kNames60},
    {0, presets::kNodes61, presets::kNames61},
    {1, presets::kNodes62, presets::kNames62},
    {2, presets::kNodes63, presets::kNames63},
    {0, presets::kNodes64, presets::kNames64},
    {1, presets::kNodes65, presets::kNames65},
    {1, presets::kNodes66, presets::kNames66},
    {2, presets::kNodes67, presets::kNames67},
    {1, presets::kNodes68, presets::kNames68},
    {2, presets::kNodes69, presets::kNames69},
    {1, presets::kNodes70, presets::kNames70},
    {2, presets::kNodes71, presets::kNames71},
    {1, presets::kNodes72, presets::kNames72},
    {0, presets::kNodes73, presets::kNames73},
    {0, presets::kNodes74, presets::kNames74},
    {1, presets::kNodes75, presets::kNames75},
    {0, presets::kNodes76, presets::kNames76},
    {0, presets::kNodes77, presets::kNames77},
    {0, presets::kNodes78, presets::kNames78},
    {0, presets::kNodes79, presets::kNames79},
    {0, presets::kNodes80, presets::kNames80},
    {0, presets::kNodes81, presets::kNames81},
    {0, presets::kNodes82, presets::kNames82},
    {0, presets::kNodes83, presets::kNames83},
    {0, presets::kNodes84, presets::kNames84},
    {0, presets::kNodes85, presets::kNames85},
    {0, presets::kNodes86, presets::kNames86},
    {1, presets::kNodes87, presets::kNames87},
}};

}  // namespace Tamber
