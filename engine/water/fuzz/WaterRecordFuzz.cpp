#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "engine/water/WaterRecord/WaterRecord.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the water record reader: it reads an image of at
// least a whole record, refuses a shorter one with a message, and leaves the
// record untouched then.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tamber::Water::tbWaterRecord record;
    record.enabled = 7;
    std::string error;
    const bool read =
        Tamber::Water::ReadWaterRecord(std::span<const std::uint8_t>(data, size), "fuzz", record, error);
    Require(read == (size >= Tamber::Water::kWaterRecordSize));
    Require(read ? error.empty() : !error.empty() && record.enabled == 7);
    return 0;
}
