/*
 * Pins the lookups that turn the words of a stage table into numbers: track presets, objective
 * types, rail styles, block shapes and block physics. The first two tests walk a second copy of
 * each long list and compare every entry with what the lookup returns. The last one covers names
 * outside the lists, which get a default instead of an error. The lookups are called one by one
 * with plain strings, so the tests need no stage or game.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/level/layout/StageNames.h"

namespace {

using namespace Tamber::Layout;

// Written out again here from the level designers' list, so that a slip in
// the reader's table shows as a difference.
TEST(StageNamesTest, EveryPresetNameLaysItsPresetWithItsSupports) {
    struct Case {
        std::string_view name;
        int preset;
        int supportConfig;
    };
    // Names do not map one to one to presets, so a preset alone cannot tell which name was read.
    // "Acc50" and "Brake100" both lay preset 25 and differ only in their supports, 2 against 15;
    // "DayNightDay" and "DayNightNight" agree in both values.
    const Case cases[] = {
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
    };
    // Guards this copy of the list: a line lost here would otherwise just go unchecked. An entry
    // that is only in the reader's table does not show up in this test.
    EXPECT_EQ(std::size(cases), 81u);
    for (const Case& c : cases) {
        const tbTrackRowPreset found = LookUpPresetName(c.name);
        EXPECT_EQ(found.kind, 0) << c.name;
        EXPECT_EQ(found.preset, c.preset) << c.name;
        EXPECT_EQ(found.supportConfig, c.supportConfig) << c.name;
    }
}

TEST(StageNamesTest, EveryObjectiveTypeHasItsKindAndStunt) {
    struct Case {
        std::string_view name;
        int kind;
        int detail;
    };
    // The rows fall into two groups: 26 stunts share kind 2 and are told apart by detail, while
    // the other 9 have a kind of their own and share detail 7. Some words are also preset names
    // with unrelated numbers: "Loop" is detail 2 here but preset 13 for a track. "Corkscrew" has a
    // small s here and a capital one among the presets, and both spellings matter.
    const Case cases[] = {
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
    };
    EXPECT_EQ(std::size(cases), 35u);
    for (const Case& c : cases) {
        const tbObjectiveRowType found = LookUpObjectiveType(c.name);
        EXPECT_EQ(found.kind, c.kind) << c.name;
        EXPECT_EQ(found.detail, c.detail) << c.name;
    }
}

TEST(StageNamesTest, UnlistedNamesTakeTheirDefaultsAndNamesCompareExactly) {
    // "Arrow" is the one name tested here that moves a track row to another kind, 6 instead of 0.
    const tbTrackRowPreset arrow = LookUpPresetName("Arrow");
    EXPECT_EQ(arrow.kind, 6);
    EXPECT_EQ(arrow.preset, 0);
    EXPECT_EQ(arrow.supportConfig, 0);
    // A near miss is not the same as the listed name: "Straight" gives supports 2, but "straight"
    // gives 0, with preset 0 in both cases. A trailing blank or an added letter also counts as a
    // different name.
    for (const std::string_view name : {"straight", "Loop ", "", "Arrows"}) {
        const tbTrackRowPreset other = LookUpPresetName(name);
        EXPECT_EQ(other.kind, 0) << name;
        EXPECT_EQ(other.preset, 0) << name;
        EXPECT_EQ(other.supportConfig, 0) << name;
    }
    // An unlisted type still becomes a kind 2 row, the kind of the stunts, but with detail 7,
    // which no listed stunt has.
    for (const std::string_view type : {"BronzeGem", "Single", "gem", ""}) {
        EXPECT_EQ(LookUpObjectiveType(type).kind, 2) << type;
        EXPECT_EQ(LookUpObjectiveType(type).detail, 7) << type;
    }
    EXPECT_EQ(LookUpRailStyle("Steel"), 0);
    EXPECT_EQ(LookUpRailStyle("SteelLift"), 1);
    EXPECT_EQ(LookUpRailStyle("SteelWalk"), 2);
    EXPECT_EQ(LookUpRailStyle("SteelTube"), 5);
    // The default style is 0, the same as "Steel", so these two results cannot be told from a
    // listed name. For shapes and physics the defaults, 7 and 0, differ from the listed values
    // tested here.
    EXPECT_EQ(LookUpRailStyle("steel"), 0);
    EXPECT_EQ(LookUpRailStyle("NA"), 0);
    EXPECT_EQ(LookUpBlockShape("Pyramid"), 8);
    EXPECT_EQ(LookUpBlockShape("pyramid"), 7);
    EXPECT_EQ(LookUpBlockPhysics("Static"), 1);
    EXPECT_EQ(LookUpBlockPhysics("Dynamic"), 2);
    EXPECT_EQ(LookUpBlockPhysics("dynamic"), 0);
}

}  // namespace
