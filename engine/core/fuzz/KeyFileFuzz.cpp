#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/core/Animation/KeyFile.h"

using wc_fuzz::Require;

namespace {

constexpr std::size_t kCountSize = 4;
constexpr std::size_t kRecordSize = 24;

}  // namespace

// Feeds arbitrary bytes to the key-file reader: it appends no more whole
// records than the file holds, and calls the file complete only when it holds
// every record its count announces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Tamber::tbAnimationKey> keys(1);
    bool complete = false;
    const int appended = Tamber::DecodeKeyFile(std::span<const std::uint8_t>(data, size), keys, &complete);
    Require(appended >= 0);
    Require(keys.size() == 1 + static_cast<std::size_t>(appended));
    const std::size_t held = size < kCountSize ? 0 : (size - kCountSize) / kRecordSize;
    Require(static_cast<std::size_t>(appended) <= held);
    if (complete && size >= kCountSize) {
        std::int32_t count = 0;
        for (std::size_t i = 0; i < kCountSize; ++i) {
            count |= static_cast<std::int32_t>(static_cast<std::uint32_t>(data[i]) << (8 * i));
        }
        Require(appended == (count < 0 ? 0 : count));
    }
    return 0;
}
