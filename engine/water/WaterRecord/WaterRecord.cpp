#include "engine/water/WaterRecord/WaterRecord.h"

#include <fmt/format.h>

#include "platform/os/LittleEndian.h"

namespace Tamber::Water {

namespace {

// Where each field lies in the record.
namespace offset {
constexpr std::size_t kEnabled = 0;
constexpr std::size_t kHeight = 3108;
constexpr std::size_t kBumpPeriod = 3112;
constexpr std::size_t kBumpSpeed = 3116;
constexpr std::size_t kReflectionOn = 3120;
constexpr std::size_t kReflectionBumpScale = 3124;
constexpr std::size_t kRefractionOn = 3128;
constexpr std::size_t kRefractionBumpScale = 3132;
constexpr std::size_t kSunFlag = 3136;
constexpr std::size_t kSunValue = 3140;
constexpr std::size_t kFresnelBumpScale = 3148;
constexpr std::size_t kFogColour = 3252;
constexpr std::size_t kRefractionColour = 3264;
constexpr std::size_t kBumpScale = 3280;
constexpr std::size_t kBumpOffset = 3284;
constexpr std::size_t kBumpThird = 3288;
}  // namespace offset

}  // namespace

bool ReadWaterRecord(std::span<const std::uint8_t> image, std::string_view source, tbWaterRecord& record,
                     std::string& error) {
    if (image.size() < kWaterRecordSize) {
        error =
            fmt::format("{}: the water record ends at byte {} of {}", source, image.size(), kWaterRecordSize);
        return false;
    }
    const std::uint8_t* bytes = image.data();
    auto integer = [bytes](std::size_t at) {
        return static_cast<std::int32_t>(platform::os::GetU32(bytes + at));
    };
    auto real = [bytes](std::size_t at) { return platform::os::GetFloat(bytes + at); };
    auto triple = [&real](std::size_t at) {
        return std::array<float, 3>{real(at), real(at + 4), real(at + 8)};
    };
    tbWaterRecord read;
    read.enabled = integer(offset::kEnabled);
    read.height = real(offset::kHeight);
    read.bumpPeriod = real(offset::kBumpPeriod);
    read.bumpSpeed = real(offset::kBumpSpeed);
    read.reflectionOn = integer(offset::kReflectionOn);
    read.reflectionBumpScale = real(offset::kReflectionBumpScale);
    read.refractionOn = integer(offset::kRefractionOn);
    read.refractionBumpScale = real(offset::kRefractionBumpScale);
    read.sunFlag = integer(offset::kSunFlag);
    read.sunValue = real(offset::kSunValue);
    read.fresnelBumpScale = real(offset::kFresnelBumpScale);
    read.fogColour = triple(offset::kFogColour);
    read.refractionColour = triple(offset::kRefractionColour);
    read.bumpScale = real(offset::kBumpScale);
    read.bumpOffset = real(offset::kBumpOffset);
    read.bumpThird = real(offset::kBumpThird);
    record = read;
    return true;
}

}  // namespace Tamber::Water
