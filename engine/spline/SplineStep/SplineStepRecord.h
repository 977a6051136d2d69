#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/spline/SplineStep/SplineStep.h"

namespace Tamber {

// A step as prebuilt track images store it: 120 bytes, little-endian. Offset
// 0 is a 4-byte slot that once held a pointer and means nothing; then
// position, forward, side and up (3 floats each, from offset 4), the distance
// (offset 52) and the sixteen matrix entries row by row (offset 56).
inline constexpr std::size_t kSplineStepRecordSize = 120;

// Writes the record, the pointer slot as zero.
void WriteSplineStepRecord(const tbSplineStep& step, std::span<std::uint8_t, kSplineStepRecordSize> out);

// Reads the record; the pointer slot is ignored.
tbSplineStep ReadSplineStepRecord(std::span<const std::uint8_t, kSplineStepRecordSize> in);

}  // namespace Tamber
