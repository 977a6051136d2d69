#pragma once

#include <string_view>

namespace Tamber::Layout {

// What a track row's preset name stands for; names compare exactly, case
// included. An unknown name lays preset 0 with support configuration 0.
struct tbTrackRowPreset {
    int kind;
    int preset;
    int supportConfig;
};
tbTrackRowPreset LookUpPresetName(std::string_view name);

// The rail style of a style name; 0 for any other name.
int LookUpRailStyle(std::string_view name);

// The kind and stunt number of an objective row's type; any other type is
// kind 2 with stunt number 7.
struct tbObjectiveRowType {
    int kind;
    int detail;
};
tbObjectiveRowType LookUpObjectiveType(std::string_view name);

// A block row's shape code (7 for any other name) and physics (0 for any
// other name).
int LookUpBlockShape(std::string_view name);
int LookUpBlockPhysics(std::string_view name);

}  // namespace Tamber::Layout
