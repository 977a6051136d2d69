#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

// The spline file: little-endian, no header. An int32 set count, then per set
// an int32 spline count, then per spline its float32 value, an int32 knot
// count and per knot nine float32: position, in handle, out handle (the
// handles are absolute points beside the knot).

struct tbSplineKnot {
    platform::math::Vec3 position;
    platform::math::Vec3 inHandle;
    platform::math::Vec3 outHandle;
};

struct tbSplineFileSpline {
    // The number stored with the spline in its set.
    float value = 0.0f;
    std::vector<tbSplineKnot> knots;
};

struct tbSplineFileSet {
    std::vector<tbSplineFileSpline> splines;
};

struct tbSplineFileData {
    std::vector<tbSplineFileSet> sets;
};

inline constexpr std::size_t kSplineKnotSize = 36;

// Reads a whole spline file. The input is untrusted: every count is checked
// against the bytes that remain before anything is read, and a short, empty,
// negative-counted, non-finite or overlong file gives nothing, with `error`
// naming `fileName`, the offset and what is wrong.
std::optional<tbSplineFileData> ParseSplineFile(std::span<const std::uint8_t> bytes,
                                                std::string_view fileName, std::string& error);

// How a knot becomes a spline node: tangent lengths 1.5 times the handle
// distances, and a yaw measured from the y axis towards x, toward the out
// handle for the first knot and away from the in handle for every later one
// (in [0, 2 pi) there).
struct tbKnotNode {
    float inTangentLength = 0.0f;
    float outTangentLength = 0.0f;
    float yaw = 0.0f;
};
tbKnotNode KnotToNode(const tbSplineKnot& knot, bool firstKnot);

}  // namespace Tamber
