/*
 * Converts between a stored water record and tbWaterRecord. Three tables, one per value type, pair
 * a byte offset with a member pointer, and both directions loop over them, so reading and writing
 * can't disagree on the layout. A field added to the struct needs a row here; without one it keeps
 * its default on reading and is never written.
 */
#include "engine/water/WaterRecord/WaterRecord.h"

#include <fmt/format.h>

#include "platform/os/LittleEndian.h"

namespace Tamber::Water {

namespace {

// Where each field lies in the record; the reader and the writer walk the
// same tables.
struct tbIntegerField {
    std::size_t at;
    std::int32_t tbWaterRecord::*field;
};
struct tbRealField {
    std::size_t at;
    float tbWaterRecord::*field;
};
// Three consecutive floats, four bytes apart: fogColour at 3252 takes 3252, 3256 and 3260, and
// refractionColour follows at 3264.
struct tbTripleField {
    std::size_t at;
    std::array<float, 3> tbWaterRecord::*field;
};

constexpr tbIntegerField kIntegers[] = {{0, &tbWaterRecord::enabled},
                                        {3120, &tbWaterRecord::reflectionOn},
                                        {3128, &tbWaterRecord::refractionOn},
                                        {3136, &tbWaterRecord::sunFlag}};
constexpr tbRealField kReals[] = {{3108, &tbWaterRecord::height},
                                  {3112, &tbWaterRecord::bumpPeriod},
                                  {3116, &tbWaterRecord::bumpSpeed},
                                  {3124, &tbWaterRecord::reflectionBumpScale},
                                  {3132, &tbWaterRecord::refractionBumpScale},
                                  {3140, &tbWaterRecord::sunValue},
                                  {3148, &tbWaterRecord::fresnelBumpScale},
                                  {3280, &tbWaterRecord::bumpScale},
                                  {3284, &tbWaterRecord::bumpOffset},
                                  {3288, &tbWaterRecord::bumpThird}};
constexpr tbTripleField kTriples[] = {{3252, &tbWaterRecord::fogColour},
                                      {3264, &tbWaterRecord::refractionColour}};

}  // namespace

bool ReadWaterRecord(std::span<const std::uint8_t> image, std::string_view source, tbWaterRecord& record,
                     std::string& error) {
    // This one check covers every access below, since the last field, at 3288, ends at byte 3292
    // of the 3372. An image of 3371 bytes is still refused.
    if (image.size() < kWaterRecordSize) {
        error =
            fmt::format("{}: the water record ends at byte {} of {}", source, image.size(), kWaterRecordSize);
        return false;
    }
    const std::uint8_t* bytes = image.data();
    // Filled apart from the caller's record and assigned in one step at the end.
    tbWaterRecord read;
    for (const tbIntegerField& f : kIntegers) {
        // The cast keeps the bit pattern, so 0xFFFFFFFF reads as -1 and the writer turns it back
        // into the same four bytes.
        read.*f.field = static_cast<std::int32_t>(platform::os::GetU32(bytes + f.at));
    }
    for (const tbRealField& f : kReals) {
        read.*f.field = platform::os::GetFloat(bytes + f.at);
    }
    for (const tbTripleField& f : kTriples) {
        for (std::size_t i = 0; i < 3; ++i) {
            (read.*f.field)[i] = platform::os::GetFloat(bytes + f.at + 4 * i);
        }
    }
    record = read;
    return true;
}

bool WriteWaterRecord(const tbWaterRecord& record, std::span<std::uint8_t> image) {
    if (image.size() < kWaterRecordSize) {
        return false;
    }
    std::uint8_t* bytes = image.data();
    // Only offsets in the tables are written. Bytes between them, such as those at 3144, keep what
    // the image held, so pass the original image to preserve them.
    for (const tbIntegerField& f : kIntegers) {
        platform::os::PutU32(bytes + f.at, static_cast<std::uint32_t>(record.*f.field));
    }
    for (const tbRealField& f : kReals) {
        platform::os::PutFloat(bytes + f.at, record.*f.field);
    }
    for (const tbTripleField& f : kTriples) {
        for (std::size_t i = 0; i < 3; ++i) {
            platform::os::PutFloat(bytes + f.at + 4 * i, (record.*f.field)[i]);
        }
    }
    return true;
}

}  // namespace Tamber::Water
