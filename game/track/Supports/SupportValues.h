#pragma once

#include <span>

namespace Tamber {

// How many support types, groups and configurations there are.
inline constexpr int kSupportTypeCount = 20;
inline constexpr int kSupportGroupCount = 9;
inline constexpr int kSupportConfigCount = 30;
// The repeat interval of a type without repeated bracing.
inline constexpr int kNoRepeat = -1;

// A point of the type table, in support-local feet.
struct tbSupportPoint {
    double x;
    double y;
    double z;
};

// One cylinder of a support type as its table writes it. A join kind is 0
// (free), 1 (meets another cylinder's end at the very same point, found when
// the descriptions are built) or 2 (rests on the cylinder the link names); a
// link is a cylinder index or -1.
struct tbSupportCylinderData {
    tbSupportPoint start;
    tbSupportPoint end;
    double diameter;
    // A leg that must end on the ground.
    bool ground;
    int startJoin;
    int endJoin;
    int startLink;
    int endLink;
};

// One support type: its cylinders in order and its repeated bracing: on tall
// supports the cylinders from `firstRepeated` on repeat downwards every
// `repeatInterval` feet once `repeatBase` more feet are there.
struct tbSupportTypeData {
    std::span<const tbSupportCylinderData> cylinders;
    int repeatInterval;
    int repeatBase;
    int firstRepeated;
};

// One step of a support configuration: move `distance` feet along the track
// from the previous support and place one of type `type` there.
struct tbSupportConfigStep {
    float distance;
    int type;
};

}  // namespace Tamber
