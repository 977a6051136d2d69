#pragma once

#include <array>
#include <string_view>

namespace Tamber::Layout {

// An objective row's type: its row kind and the stunt number it stands for
// (7 where no stunt is meant).
struct tbObjectiveType {
    std::string_view name;
    int kind;
    int detail;
};

inline constexpr std::array<tbObjectiveType, 35> kObjectiveTypes{{
    {"JumboLoop", 2, 1},
    {"Loop", 2, 2},
    {"InclineLoopRight", 2, 9},
    {"InclineLoopLeft", 2, 10},
    {"Helix", 2, 11},
    {"HelixTall", 2, 12},
    {"BarrelRoll", 2, 13},
    {"VerticalUTurn", 2, 14},
    {"Corkscrew", 2, 15},
    {"UTurnLeft", 2, 16},
    {"UTurnRight", 2, 17},
    {"StraightUp", 2, 18},
    {"HelixDouble", 2, 19},
    {"StraightForward", 2, 20},
    {"StraightRight", 2, 21},
    {"UTurnForward", 2, 22},
    {"UTurnBack", 2, 23},
    {"InclineLoopRight45", 2, 24},
    {"InclineLoopLeft45", 2, 25},
    {"Corkscrew2", 2, 26},
    {"HelixDouble2", 2, 27},
    {"Level9", 2, 28},
    {"Level11", 2, 29},
    {"Level16", 2, 30},
    {"Level19", 2, 31},
    {"Level26", 2, 32},
    {"AcceleratorSingle", 4, 7},
    {"BrakeSingle", 5, 7},
    {"Arrow", 6, 7},
    {"Gem", 7, 7},
    {"GemBronze", 8, 7},
    {"GemSilver", 9, 7},
    {"GemGold", 10, 7},
    {"Destructible", 11, 7},
    {"SupportBlocker", 12, 7},
}};

}  // namespace Tamber::Layout
