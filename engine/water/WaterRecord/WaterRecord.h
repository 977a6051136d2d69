#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tamber::Water {

// The bytes of a scene's water record as the scene project stores it.
inline constexpr std::size_t kWaterRecordSize = 3372;

// A scene's water settings, the fields the water reads out of the record.
// The water keeps a pointer to the scene's record and reads it every frame:
// the game changes the height and other fields while riding.
struct tbWaterRecord {
    // 1 when the scene has water; nothing is drawn while it is not 1.
    std::int32_t enabled = 0;
    // World y of the water plane.
    float height = 0.0f;
    // Seconds in which the 17 bump frames play once, and the factor on the
    // frame time.
    float bumpPeriod = 0.0f;
    float bumpSpeed = 0.0f;
    // 1: the scene is drawn into the reflection (refraction); the scales of
    // their bump offsets.
    std::int32_t reflectionOn = 0;
    float reflectionBumpScale = 0.0f;
    std::int32_t refractionOn = 0;
    float refractionBumpScale = 0.0f;
    // 1: the fixed sun direction, with `sunValue` as its fourth component.
    std::int32_t sunFlag = 0;
    float sunValue = 0.0f;
    float fresnelBumpScale = 0.0f;
    // Red, green, blue, 0 to 255.
    std::array<float, 3> fogColour{1.0f, 1.0f, 1.0f};
    // Red, green, blue, 0 to 1: the refraction target's clear colour.
    std::array<float, 3> refractionColour{1.0f, 1.0f, 1.0f};
    // World x and z times the scale, plus the offset, give the bump
    // coordinates; the third value reaches the shader unused.
    float bumpScale = 0.0f;
    float bumpOffset = 0.0f;
    float bumpThird = 0.0f;

    bool operator==(const tbWaterRecord&) const = default;
};

// Reads the fields above from a record image, little-endian at their
// offsets. An image shorter than kWaterRecordSize is refused with `error`
// naming `source` and the offset where the image ends, and `record` is left
// as it was; bytes past the record are not read.
bool ReadWaterRecord(std::span<const std::uint8_t> image, std::string_view source, tbWaterRecord& record,
                     std::string& error);
// Writes the fields above over an image at their offsets, leaving the other
// bytes as they are; false (nothing written) for an image shorter than
// kWaterRecordSize.
bool WriteWaterRecord(const tbWaterRecord& record, std::span<std::uint8_t> image);

}  // namespace Tamber::Water
