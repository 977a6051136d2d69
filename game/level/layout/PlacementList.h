#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {
namespace File {
class tbIFileManager;
}

namespace Layout {

// The words a placement list gives one placement: position x, y, z,
// rotation about x, y, z in degrees, scale x, y, z.
inline constexpr std::size_t kPlacementWords = 9;

// The placement nine words describe; each is read as a double and stored as
// a float, the angles turned to radians in double precision first.
tbPlacement PlacementFromWords(std::span<const std::string, kPlacementWords> words);

// Reads an open placement list through the file manager's Scan, nine words a
// placement, and appends every complete group to `placements` in file order;
// a last group cut short by the end of the file is dropped.
void ReadPlacementStream(File::tbIFileManager& files, std::FILE* stream,
                         std::vector<std::unique_ptr<tbPlacement>>& placements);

}  // namespace Layout
}  // namespace Tamber
