#pragma once

#include <span>
#include <string_view>

namespace Tamber {

// How many built-in piece shapes there are, and the step count of every
// segment they make.
inline constexpr int kTrackPresetCount = 88;
inline constexpr int kTrackPresetStepCount = 100;

// The jump kinds of a preset.
inline constexpr int kJumpNone = 0;
inline constexpr int kJumpStart = 1;
inline constexpr int kJumpEnd = 2;

// One node of a built-in shape as written in its table: position (feet, in
// the frame of the piece's start: x right, y up, z forward), rotation (yaw,
// pitch, roll in radians), tangent lengths and the two bank ease values.
struct tbPresetNodeValues {
    float x;
    float y;
    float z;
    float yaw;
    float pitch;
    float roll;
    float inTangentLength;
    float outTangentLength;
    float bankEaseOut;
    float bankEaseIn;
};

// One built-in shape: its jump kind, its nodes in order and the names with
// which level layouts ask for it (none for the shapes only code names).
struct tbPresetValues {
    int jumpKind;
    std::span<const tbPresetNodeValues> nodes;
    std::span<const std::string_view> layoutNames;
};

}  // namespace Tamber
