#pragma once

#include <span>

namespace Tamber {

// The support types of each support group, by group index: the rule that
// picks a group from the shape of the track draws one member when the group
// is entered (group 4 is never picked).
namespace supports {

inline constexpr int kGroup0[] = {0, 8, 9};
inline constexpr int kGroup1[] = {0, 8, 9, 14, 15, 19};
inline constexpr int kGroup2[] = {5, 7, 11, 13};
inline constexpr int kGroup3[] = {4, 6, 10, 12};
inline constexpr int kGroup4[] = {0, 8, 9};
inline constexpr int kGroup5[] = {0, 8, 9};
inline constexpr int kGroup6[] = {9};
inline constexpr int kGroup7[] = {7, 11, 13};
inline constexpr int kGroup8[] = {6, 10, 12};

inline constexpr std::span<const int> kSupportGroups[] = {kGroup0, kGroup1, kGroup2, kGroup3, kGroup4,
                                                          kGroup5, kGroup6, kGroup7, kGroup8};

}  // namespace supports

}  // namespace Tamber
