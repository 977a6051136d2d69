#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/trackimage/TrackImageFile/TrackImageFile.h"

namespace tools::wcrgen {

// Reads a prebuilt track image's readable description (XML):
//
//   <TrackImage circuitClosed="1" stationLinked="0" cursorSpline="0" cursorDistance="10">
//     <Piece preset="0" style="0">
//       <Start position="x y z" rotation="yaw pitch roll" steps="100" tangents="in out" bank="out in"/>
//       <End .../>
//     </Piece>
//     <Piece preset="2" style="0" shown="1"> ... </Piece>
//     <Support type="0" position="x y z" rotation="yaw pitch roll" up="x y z" spline="0" distance="40">
//       <Cylinder radius="0.5" length="20" sides="8" centre="x y z" direction="x y z" ground="1"
//                 join="start end" link="start end" start="x y z" end="x y z"/>
//     </Support>
//   </TrackImage>
//
// Angles are in degrees. A grown piece (preset 2) gets its 100 steps from
// the curve between its nodes, as a piece laid in flight stores them. The
// image is checked as the game reads it; on any fault, nullopt and `error`
// names `fileName` and the element or the image's byte at fault.
std::optional<Tamber::tbTrackImage> ParseTrackImageDescription(std::string_view text,
                                                               std::string_view fileName, std::string& error);

// The 100 steps of a grown piece from `start` to `end`: a cubic curve
// leaving and reaching the nodes along their headings with their tangent
// lengths, level-banked, its distances summed along it.
std::vector<Tamber::tbSplineStep> GrowSteps(const Tamber::tbTrackNode& start, const Tamber::tbTrackNode& end);

}  // namespace tools::wcrgen
