#pragma once

#include <array>
#include <string_view>

namespace Tamber::Layout {

// A track row's preset name: the built-in preset it lays and the support
// configuration its supports take. Three presets have two names, each with
// its own supports.
struct tbPresetName {
    std::string_view name;
    int preset;
    int supportConfig;
};

inline constexpr std::array<tbPresetName, 81> kPresetNames{{
    {"Straight", 0, 2},
    {"Loop", 13, 0},
    {"Climb50", 9, 1},
    {"BarrelRoll", 23, 2},
    {"Dive50", 8, 3},
    {"Helix", 24, 4},
    {"Acc50", 25, 2},
    {"Lift", 4, 5},
    {"Lift200", 33, 5},
    {"DropTurn100", 26, 6},
    {"DropTurn100Reverse", 21, 16},
    {"Dip", 27, 7},
    {"BatWing", 15, 8},
    {"CorkScrew", 20, 9},
    {"JumboLoop", 14, 10},
    {"Climb100", 28, 11},
    {"DoubleBarrelRoll", 29, 12},
    {"Dive100", 30, 13},
    {"DoubleHelix", 31, 14},
    {"Brake100", 25, 15},
    {"DropTurn200", 32, 16},
    {"InvertedBatWing", 16, 18},
    {"CobraRoll", 17, 19},
    {"CobraRoll2", 6, 19},
    {"CastleFloor", 34, 15},
    {"JumpStart", 35, 20},
    {"JumpEnd", 36, 20},
    {"JumpEndTurn", 37, 20},
    {"UTurn", 38, 2},
    {"UTurnSharp", 39, 15},
    {"JumpStartShort", 40, 20},
    {"JumpEndShort", 41, 20},
    {"JumpEndTurn2", 67, 20},
    {"JumpCliff", 42, 20},
    {"Acc100", 43, 15},
    {"ClimbDive100", 44, 21},
    {"ClimbTurn100", 45, 22},
    {"ClimbCliff100", 46, 11},
    {"JumpEndShortTwist", 47, 20},
    {"StraightShort", 48, 25},
    {"Acc200", 49, 20},
    {"ClimbDive50", 50, 23},
    {"JumpStartLong", 51, 20},
    {"BrakeShort", 52, 25},
    {"BiplaneHelix", 53, 4},
    {"Station", 54, 0},
    {"RollRight", 55, 25},
    {"RollLeft", 56, 25},
    {"RollUp", 57, 25},
    {"RollDown", 58, 24},
    {"JumpStartCannon", 59, 20},
    {"StationEntrance", 60, 0},
    {"DayNightDay", 61, 0},
    {"DayNightNight", 61, 0},
    {"JumpStartStraightUp", 62, 20},
    {"JumpEndStraightUp", 63, 20},
    {"StraightShortDown", 48, 26},
    {"UTurnSharpReverse", 64, 15},
    {"JumpStartSteep", 65, 20},
    {"RollUp2", 57, 24},
    {"JumpStartShallow", 66, 20},
    {"JumpStartSkatepark1", 68, 27},
    {"JumpEndSkatepark1", 69, 24},
    {"JumpStartSkatepark2", 70, 24},
    {"JumpEndSkatepark2", 71, 24},
    {"JumpStartShallowLong", 72, 20},
    {"DayNightDay2", 73, 0},
    {"DayNightDayDoubleLoop", 74, 29},
    {"JumpStartSteep2", 75, 20},
    {"DayNightLarge", 76, 28},
    {"TurnRight45", 77, 0},
    {"TurnLeft45", 78, 0},
    {"TurnRight90", 79, 0},
    {"TurnLeft90", 80, 0},
    {"StartStraightUp", 81, 0},
    {"EndStraightUp", 82, 0},
    {"StartStraightDown", 83, 0},
    {"EndStraightDown", 84, 0},
    {"UTurnSmall", 85, 2},
    {"UTurnSmallReverse", 86, 2},
    {"JumpStartSkatepark3", 87, 0},
}};

}  // namespace Tamber::Layout
