/*
 * Holds fixed spacing patterns for supports as constant arrays, gathered at the end into one list
 * of spans. CreateSupportDescs copies that list in order into tbSupportConfig records, so an
 * array's place in it is the index by which it is known. Each distance counts from the previous
 * support, so positions are running sums. A list closed by kEndOfTrack is laid out once, while one
 * without it repeats with the sum of its distances as the period.
 */
#pragma once

#include <span>

#include "game/track/Supports/SupportValues.h"

namespace Tamber {

// The support configurations a track objective may name by index, each a
// list of (distance, type) steps that starts again after its last. A step
// of 100000 feet runs past the end of any track, ending the placement.
namespace supports {

// Steps with this distance carry type 0 as a filler, since the support they describe lies beyond
// the track.
inline constexpr float kEndOfTrack = 100000.0f;

// Running sums put the supports at 5, 35, 105, 212, 282 and 307 feet.
inline constexpr tbSupportConfigStep kConfig0[] = {{5.0f, 9},  {30.0f, 9}, {70.0f, 8},      {107.0f, 8},
                                                   {70.0f, 9}, {25.0f, 9}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig1[] = {
    {5.0f, 9}, {23.0f, 9}, {60.0f, 9}, {60.0f, 19}, {kEndOfTrack, 0}};
// This list has no end step. One pass covers 192 feet, and the next begins with its 8-foot step
// again, at 200 feet.
inline constexpr tbSupportConfigStep kConfig2[] = {{8.0f, 18},  {28.0f, 18}, {30.0f, 11},
                                                   {66.0f, 10}, {30.0f, 18}, {30.0f, 18}};
// The types of kConfig1 in reverse order; both lists have their last support at 148 feet.
inline constexpr tbSupportConfigStep kConfig3[] = {
    {10.0f, 19}, {60.0f, 9}, {55.0f, 9}, {23.0f, 9}, {kEndOfTrack, 0}};
// A run of nine steps, one of 60 feet and eight of 30, written twice. Each run covers 300 feet.
inline constexpr tbSupportConfigStep kConfig4[] = {
    {60.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19},
    {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {60.0f, 19}, {30.0f, 19}, {30.0f, 19},
    {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}};
// A single step repeats by itself, giving a support of one type at an even spacing.
inline constexpr tbSupportConfigStep kConfig5[] = {{30.0f, 16}};
inline constexpr tbSupportConfigStep kConfig6[] = {{30.0f, 10}};
inline constexpr tbSupportConfigStep kConfig7[] = {{30.0f, 15}};
// The types read the same from either end, with the fifth support in the middle at 230 feet.
inline constexpr tbSupportConfigStep kConfig8[] = {{5.0f, 8},  {30.0f, 8},      {75.0f, 9}, {50.0f, 8},
                                                   {70.0f, 8}, {73.0f, 8},      {50.0f, 9}, {75.0f, 8},
                                                   {30.0f, 8}, {kEndOfTrack, 0}};
// Types 10 and 11 alternate in groups of three, so the pattern repeats after 180 feet.
inline constexpr tbSupportConfigStep kConfig9[] = {{30.0f, 10}, {30.0f, 10}, {30.0f, 10},
                                                   {30.0f, 11}, {30.0f, 11}, {30.0f, 11}};
inline constexpr tbSupportConfigStep kConfig10[] = {{5.0f, 9},  {30.0f, 9}, {100.0f, 8},     {172.0f, 8},
                                                    {90.0f, 9}, {30.0f, 9}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig11[] = {{5.0f, 9}, {23.0f, 9}, {165.0f, 19}, {kEndOfTrack, 0}};
// The opening step adds no distance, so a full pass is twelve steps of 33 feet, or 396 feet.
inline constexpr tbSupportConfigStep kConfig12[] = {
    {0.0f, 15},  {33.0f, 15}, {33.0f, 11}, {33.0f, 9},  {33.0f, 10}, {33.0f, 15}, {33.0f, 15},
    {33.0f, 15}, {33.0f, 11}, {33.0f, 9},  {33.0f, 10}, {33.0f, 15}, {33.0f, 15}};
inline constexpr tbSupportConfigStep kConfig13[] = {
    {10.0f, 19}, {50.0f, 15}, {115.0f, 9}, {23.0f, 9}, {kEndOfTrack, 0}};
// Four runs of nine steps: each opens with a wider gap, 60, 60, 90 and 90 feet, followed by eight
// of 30. A full pass covers 1260 feet.
inline constexpr tbSupportConfigStep kConfig14[] = {
    {60.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14},
    {30.0f, 14}, {60.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14},
    {30.0f, 14}, {30.0f, 14}, {90.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14},
    {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {90.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14},
    {30.0f, 14}, {30.0f, 14}, {30.0f, 14}, {30.0f, 14}};
inline constexpr tbSupportConfigStep kConfig15[] = {{20.0f, 18}};
// Twelve supports, the last at 10 + 11 * 30 = 340 feet.
inline constexpr tbSupportConfigStep kConfig16[] = {
    {10.0f, 19}, {30.0f, 15}, {30.0f, 15}, {30.0f, 15}, {30.0f, 15}, {30.0f, 15},     {30.0f, 15},
    {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 19}, {30.0f, 18}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig17[] = {{30.0f, 15}};
inline constexpr tbSupportConfigStep kConfig18[] = {
    {5.0f, 8},   {30.0f, 8},  {90.0f, 9}, {50.0f, 8}, {53.0f, 8}, {30.0f, 11},     {30.0f, 11},
    {30.0f, 11}, {30.0f, 11}, {36.0f, 9}, {60.0f, 8}, {45.0f, 8}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig19[] = {{0.0f, 8},   {30.0f, 8},   {30.0f, 8},
                                                    {99.0f, 10}, {171.0f, 10}, {100.0f, 8},
                                                    {30.0f, 8},  {30.0f, 8},   {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig20[] = {{30.0f, 19}};
inline constexpr tbSupportConfigStep kConfig21[] = {{5.0f, 15},   {20.0f, 15}, {162.0f, 15},
                                                    {170.0f, 15}, {15.0f, 15}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig22[] = {{5.0f, 15},   {20.0f, 15}, {164.0f, 12},
                                                    {164.0f, 15}, {20.0f, 15}, {kEndOfTrack, 0}};
// Holds the same steps as kConfig21 but keeps its own index, so either can be changed alone.
inline constexpr tbSupportConfigStep kConfig23[] = {{5.0f, 15},   {20.0f, 15}, {162.0f, 15},
                                                    {170.0f, 15}, {15.0f, 15}, {kEndOfTrack, 0}};
// The 100-foot step is an ordinary distance, not an end mark, so the pair repeats every 105 feet.
inline constexpr tbSupportConfigStep kConfig24[] = {{5.0f, 9}, {100.0f, 0}};
inline constexpr tbSupportConfigStep kConfig25[] = {{5.0f, 19}, {100.0f, 0}};
inline constexpr tbSupportConfigStep kConfig26[] = {{10.0f, 9}, {100.0f, 0}};
inline constexpr tbSupportConfigStep kConfig27[] = {{30.0f, 19}, {30.0f, 19}, {30.0f, 19},     {30.0f, 19},
                                                    {30.0f, 19}, {30.0f, 19}, {kEndOfTrack, 0}};
// Starts with the first four steps of kConfig0, reaching 212 feet, then adds six steps of 100 to
// end at 812.
inline constexpr tbSupportConfigStep kConfig28[] = {{5.0f, 9},   {30.0f, 9},  {70.0f, 8},      {107.0f, 8},
                                                    {100.0f, 9}, {100.0f, 9}, {100.0f, 9},     {100.0f, 9},
                                                    {100.0f, 9}, {100.0f, 9}, {kEndOfTrack, 0}};
inline constexpr tbSupportConfigStep kConfig29[] = {{200.0f, 9}};

// The order is the index, so a new configuration belongs at the end; inserting one earlier would
// renumber those after it. Spans let lists of different lengths share one array, and they stay
// valid because the arrays have static storage.
inline constexpr std::span<const tbSupportConfigStep> kSupportConfigs[] = {
    kConfig0,  kConfig1,  kConfig2,  kConfig3,  kConfig4,  kConfig5,  kConfig6,  kConfig7,
    kConfig8,  kConfig9,  kConfig10, kConfig11, kConfig12, kConfig13, kConfig14, kConfig15,
    kConfig16, kConfig17, kConfig18, kConfig19, kConfig20, kConfig21, kConfig22, kConfig23,
    kConfig24, kConfig25, kConfig26, kConfig27, kConfig28, kConfig29,
};
}  // namespace supports

}  // namespace Tamber
