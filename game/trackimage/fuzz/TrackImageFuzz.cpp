#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "game/trackimage/TrackImageFile/TrackImageFile.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the track image reader: a refusal names the file,
// and an image it reads keeps the promises the game builds on (steps only
// for free-form pieces, at least one cylinder per support) and writes back
// to bytes that read again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tamber::tbTrackImage image;
    std::string error;
    if (!Tamber::ReadTrackImage(std::span<const std::uint8_t>(data, size), "fuzz.wcr", image, error)) {
        Require(error.rfind("fuzz.wcr: byte ", 0) == 0);
        return 0;
    }
    for (const Tamber::tbTrackImagePiece& piece : image.pieces) {
        Require(piece.presetIndex >= 0 && piece.presetIndex < 88);
        Require(piece.steps.size() == (piece.presetIndex == Tamber::kFreeFormPreset ? 100u : 0u));
    }
    for (const Tamber::tbTrackImageSupport& support : image.supports) {
        Require(!support.cylinders.empty());
        Require(std::isfinite(support.position.x) && std::isfinite(support.up.y));
    }
    const std::vector<std::uint8_t> written = Tamber::WriteTrackImage(image);
    Tamber::tbTrackImage again;
    Require(Tamber::ReadTrackImage(written, "fuzz.wcr", again, error));
    Require(Tamber::WriteTrackImage(again) == written);
    return 0;
}
