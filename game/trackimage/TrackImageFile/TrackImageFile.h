#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

// A prebuilt track image: a whole coaster as one block of little-endian
// bytes, which players share as ".wcr" files. These records hold what an
// image says; reading never builds anything, so a refused image changes
// nothing in the game.

inline constexpr std::int32_t kTrackImageVersion = 1000;
// The largest image the game reads; longer content is refused, not cut.
inline constexpr std::size_t kMaxTrackImageSize = 5'000'000;
// Pieces of a finished track, the level's two first pieces included.
inline constexpr int kMaxTrackImagePieceCount = 10002;
// The free-form piece the train lays while riding: its steps are stored,
// since no preset describes its shape.
inline constexpr int kFreeFormPreset = 2;
inline constexpr int kTrackImageStyleCount = 6;
inline constexpr int kTrackImageSupportTypeCount = 20;
// Positions lie within the level's quad tree on x and z.
inline constexpr float kTrackImageWorldLimit = 4060.0f;

// One piece from the third of the track on (the level lays the first two).
struct tbTrackImagePiece {
    tbTrackNode startNode;
    tbTrackNode endNode;
    int presetIndex = 0;
    int styleIndex = 0;
    // Steps 0 to 99 of the piece's spline for the free-form preset, else
    // empty.
    std::vector<tbSplineStep> steps;
    // A hidden free-form piece has a spline and markers but no loft.
    bool shown = true;
};

// One support with the cylinders it was fitted with, so it is not fitted
// again when built.
struct tbTrackImageSupport {
    int type = 0;
    // The marker's position, rotation (yaw, pitch, roll) and the track's up
    // vector there.
    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
    platform::math::Vec3 up;
    // Where the support's follower stands on the image's pieces.
    int followSplineIndex = 0;
    float followDistance = 0.0f;
    // The cylinders of the support's one description.
    std::vector<Mesh::tbCylinderDesc> cylinders;
};

struct tbTrackImage {
    std::vector<tbTrackImagePiece> pieces;
    bool circuitClosed = false;
    bool stationLinked = false;
    // The support placement cursor on the image's pieces.
    int cursorSplineIndex = 0;
    float cursorDistance = 0.0f;
    std::vector<tbTrackImageSupport> supports;
};

// Reads a whole image from `bytes` and checks every value before keeping
// any: the version, counts within the bytes left, preset, style and support
// type within their tables, 100 steps per node, one description of at least
// one cylinder per support with cylinders that can be built, every float
// finite, positions within the world, direction vectors of length 0.5 to 2
// and spline indices within the image's pieces. Trailing bytes are ignored.
// On refusal `image` is left as it was and `error` names `fileName`, the byte
// offset and what is wrong.
bool ReadTrackImage(std::span<const std::uint8_t> bytes, std::string_view fileName, tbTrackImage& image,
                    std::string& error);

// The bytes of `image`, as ReadTrackImage reads them back; a free-form
// piece holds its 100 steps.
std::vector<std::uint8_t> WriteTrackImage(const tbTrackImage& image);

}  // namespace Tamber
