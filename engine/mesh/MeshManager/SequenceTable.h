/*
 * Holds constant data that says, for each built-in sequence number, which clips play, where
 * playback goes on after the last one and how the rig enters it. A row's position in
 * kSequenceTable is its sequence number, so the order of the rows carries meaning. Sequence 8, for
 * example, plays clip 8, then clip 0, and goes on from position 1, which repeats clip 0. Sequence
 * numbers, clip numbers and positions within a row are three separate ranges, all plain int, so
 * the compiler does not catch a mix-up. The data is constexpr and needs no set-up before use.
 */
#pragma once

#include <array>

namespace Tamber::Mesh {

// One row of the built-in bone-animation sequence table: its clip numbers
// (each rig maps a clip number to one of its clips), the clip position from
// which playback continues after the last clip (-1 holds the last frame), the
// clip time set when it loops back, and how the rig enters the sequence.
struct tbSequenceRow {
    // Clip numbers in playing order. A row that names one clip leaves the second entry at 0, which
    // is also a real clip number, so clipCount and not the value tells whether that entry counts:
    // sequence 5 holds {5, 0} and plays clip 5 alone, while sequence 8 holds {8, 0} and plays
    // both. A sequence of three clips would need a larger array here.
    std::array<int, 2> clips;
    // How many entries of clips are in use, 1 or 2 in the rows below. Nothing derives it from the
    // braces, so the two have to be kept in step by hand: {12, 9} with a count of 1 would leave
    // clip 9 out.
    int clipCount;
    // An index into clips, not a clip number, so a value of zero or more has to stay below
    // clipCount. The one-clip rows use 0, which repeats their clip. The two-clip rows use 1, so
    // the first clip plays once as a lead-in and the second repeats: sequence 20 plays clip 20
    // once and then clip 23 over and over. With 0 there, clips 20 and 23 would keep taking turns.
    // No row in the table uses -1.
    int loopPosition;
    // Applies on the way back to loopPosition, so in a two-clip row it is the second clip that
    // gets this time: in sequence 12, clip 9 starts again at 0.5 each time it has ended. The rows
    // use 0, 0.25, 0.5 and 1, and sequence 0 is the one with 0.
    float loopTime;
    // A code from 0 to 8 in the rows below. Rows that end on the same clip carry the same code:
    // sequences 20 to 22 and 113 end on clip 23 and have 4, and sequences 26 to 28 end on clip 30
    // and have 5. A new lead-in to an existing looping clip should keep to that.
    int transition;
};

// Larger than the number of rows: sequence numbers 114 to 199 are below this count but have no row
// in kSequenceTable, which leaves 86 numbers without built-in data. Checking a number against this
// count is therefore not enough before indexing the table; kFilledSequenceCount is the bound for
// that.
inline constexpr int kSequenceCount = 200;
// The size of kSequenceTable and so the first number past its end. It has to change together with
// the rows: with more rows than this the table does not compile, but with fewer the remaining rows
// are silently filled with zeros, which gives sequences with a clipCount of 0.
inline constexpr int kFilledSequenceCount = 114;
// The clip numbers in the table run from 0 to 115 and so stay below this count. It bounds clip
// numbers, not sequence numbers, and the two drift apart from sequence 23 on, which plays clip 24.
inline constexpr int kClipIndexCount = 255;

// Sequences 0 to 113; 36 to 112 play the clip numbered three above the
// sequence.
inline constexpr std::array<tbSequenceRow, kFilledSequenceCount> kSequenceTable = {{
    {.clips = {0}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.0f, .transition = 0},        // 0
    {.clips = {1}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 1},        // 1
    {.clips = {2}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 1},        // 2
    {.clips = {3}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},        // 3
    {.clips = {4}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},        // 4
    {.clips = {5}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 1},        // 5
    {.clips = {6}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 0},        // 6
    {.clips = {7}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 6},        // 7
    {.clips = {8, 0}, .clipCount = 2, .loopPosition = 1, .loopTime = 1.0f, .transition = 0},     // 8
    {.clips = {9}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 0},        // 9
    {.clips = {10}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 1},       // 10
    {.clips = {11}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.5f, .transition = 1},       // 11
    {.clips = {12, 9}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.5f, .transition = 0},    // 12
    {.clips = {13}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.5f, .transition = 0},       // 13
    {.clips = {14}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.5f, .transition = 3},       // 14
    {.clips = {15}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 3},      // 15
    {.clips = {16}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 3},      // 16
    {.clips = {17}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 3},      // 17
    {.clips = {18, 13}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 0},  // 18
    {.clips = {19, 13}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 0},  // 19
    {.clips = {20, 23}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 4},  // 20
    {.clips = {21, 23}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 4},  // 21
    {.clips = {22, 23}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 4},  // 22
    {.clips = {24}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 0},      // 23
    {.clips = {25}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 0},      // 24
    {.clips = {26}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 0},      // 25
    {.clips = {27, 30}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 5},  // 26
    {.clips = {28, 30}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 5},  // 27
    {.clips = {29, 30}, .clipCount = 2, .loopPosition = 1, .loopTime = 0.25f, .transition = 5},  // 28
    {.clips = {31}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 0},      // 29
    {.clips = {32}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 0},      // 30
    {.clips = {33}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.5f, .transition = 0},       // 31
    {.clips = {34, 37}, .clipCount = 2, .loopPosition = 1, .loopTime = 1.0f, .transition = 7},   // 32
    {.clips = {35, 37}, .clipCount = 2, .loopPosition = 1, .loopTime = 1.0f, .transition = 7},   // 33
    {.clips = {36, 37}, .clipCount = 2, .loopPosition = 1, .loopTime = 1.0f, .transition = 7},   // 34
    {.clips = {38}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 0},       // 35
    {.clips = {39}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 36
    {.clips = {40}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 37
    {.clips = {41}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 38
    {.clips = {42}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 39
    {.clips = {43}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 40
    {.clips = {44}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 41
    {.clips = {45}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 42
    {.clips = {46}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 43
    {.clips = {47}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 44
    {.clips = {48}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 45
    {.clips = {49}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 46
    {.clips = {50}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 47
    {.clips = {51}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 48
    {.clips = {52}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 49
    {.clips = {53}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 50
    {.clips = {54}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 51
    {.clips = {55}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 52
    {.clips = {56}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 53
    {.clips = {57}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 54
    {.clips = {58}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 55
    {.clips = {59}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 56
    {.clips = {60}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 57
    {.clips = {61}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 58
    {.clips = {62}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 59
    {.clips = {63}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 60
    {.clips = {64}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 61
    {.clips = {65}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 62
    {.clips = {66}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 63
    {.clips = {67}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 64
    {.clips = {68}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 65
    {.clips = {69}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 66
    {.clips = {70}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 67
    {.clips = {71}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 68
    {.clips = {72}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 69
    {.clips = {73}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 70
    {.clips = {74}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 71
    {.clips = {75}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 72
    {.clips = {76}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 73
    {.clips = {77}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 74
    {.clips = {78}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 75
    {.clips = {79}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 76
    {.clips = {80}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 77
    {.clips = {81}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 78
    {.clips = {82}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 79
    {.clips = {83}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 80
    {.clips = {84}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 81
    {.clips = {85}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 82
    {.clips = {86}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 83
    {.clips = {87}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 84
    {.clips = {88}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 85
    {.clips = {89}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 86
    {.clips = {90}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 87
    {.clips = {91}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 88
    {.clips = {92}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 89
    {.clips = {93}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 90
    {.clips = {94}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 91
    {.clips = {95}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 2},       // 92
    {.clips = {96}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},       // 93
    {.clips = {97}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},       // 94
    {.clips = {98}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},       // 95
    {.clips = {99}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},       // 96
    {.clips = {100}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 97
    {.clips = {101}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 98
    {.clips = {102}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 99
    {.clips = {103}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 100
    {.clips = {104}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 101
    {.clips = {105}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 102
    {.clips = {106}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 103
    {.clips = {107}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 104
    {.clips = {108}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 105
    {.clips = {109}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 106
    {.clips = {110}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 107
    {.clips = {111}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 108
    {.clips = {112}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 109
    {.clips = {113}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 110
    {.clips = {114}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 111
    {.clips = {115}, .clipCount = 1, .loopPosition = 0, .loopTime = 1.0f, .transition = 8},      // 112
    {.clips = {23}, .clipCount = 1, .loopPosition = 0, .loopTime = 0.25f, .transition = 4},      // 113
}};

}  // namespace Tamber::Mesh
