#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "game/profile/file/ProfileFile.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the profile reader, against a campaign's 31 groups
// and against fewer or more groups than the file stores. A refused file
// leaves what the game held and says why once; any other decodes to a record
// that writes out and reads back unchanged but for the groups past the 80
// the file keeps, without a complaint.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const auto& [groups, levelCount] :
         {std::pair{31, 30}, std::pair{32, 11}, std::pair{3, 30}, std::pair{90, 30}, std::pair{0, 0}}) {
        Tamber::tbProfileRecord fallback;
        fallback.levels.resize(static_cast<std::size_t>(groups));
        const auto decoded = Tamber::DecodeProfile(bytes, fallback, levelCount, "fuzz.wzq");
        if (!decoded.used) {
            Require(decoded.messages.size() == 1);
            Require(decoded.record == fallback);
            continue;
        }
        Require(decoded.record.levels.size() == fallback.levels.size());
        const std::vector<std::uint8_t> written = Tamber::EncodeProfile(decoded.record);
        const auto again = Tamber::DecodeProfile(written, fallback, levelCount, "fuzz.wzq");
        Require(again.used);
        Require(again.messages.empty());
        // The file keeps the first 80 groups; the others stay as the game
        // held them.
        Tamber::tbProfileRecord kept = decoded.record;
        for (std::size_t i = Tamber::kProfileStoredCount; i < kept.levels.size(); ++i) {
            kept.levels[i] = fallback.levels[i];
        }
        Require(again.record == kept);
    }
    return 0;
}
