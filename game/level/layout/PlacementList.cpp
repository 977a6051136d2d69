#include "game/level/layout/PlacementList.h"

#include <array>

#include "engine/core/FileManager/IFileManager.h"
#include "game/level/layout/LayoutText.h"

namespace Tamber::Layout {

namespace {

// Degrees to radians as placement lists have always been read: the single-
// precision constant widened to a double (0.01745329238474369), applied
// before the result is narrowed.
constexpr double kRadiansPerDegree = static_cast<double>(0.017453292f);

platform::math::Vec3 Triple(std::span<const std::string, kPlacementWords> words, std::size_t first,
                            double factor) {
    return {static_cast<float>(LeadingDouble(words[first]) * factor),
            static_cast<float>(LeadingDouble(words[first + 1]) * factor),
            static_cast<float>(LeadingDouble(words[first + 2]) * factor)};
}

}  // namespace

tbPlacement PlacementFromWords(std::span<const std::string, kPlacementWords> words) {
    return {Triple(words, 0, 1.0), Triple(words, 3, kRadiansPerDegree), Triple(words, 6, 1.0)};
}

void ReadPlacementStream(File::tbIFileManager& files, std::FILE* stream,
                         std::vector<std::unique_ptr<tbPlacement>>& placements) {
    std::array<std::string, kPlacementWords> words;
    while (files.Scan(stream, words).wordsRead == static_cast<int>(kPlacementWords)) {
        placements.push_back(std::make_unique<tbPlacement>(PlacementFromWords(words)));
    }
}

}  // namespace Tamber::Layout
