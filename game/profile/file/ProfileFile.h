#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// What a profile file carries: the player's options, the current level, how
// many levels are open and one record per objective group. The members'
// initial values are those of a player without a profile.
struct tbProfileRecord {
    // One objective group's progress: 1 while locked, and the best score.
    struct tbLevel {
        std::uint8_t locked = 1;
        std::int32_t bestScore = 0;
        bool operator==(const tbLevel&) const = default;
    };

    std::array<float, 3> railColour{1.0f, 0.0f, 0.0f};
    std::array<float, 3> supportColour{1.0f, 1.0f, 1.0f};
    std::array<float, 3> tieColour{1.0f, 0.0f, 0.0f};
    float controlSensitivity = 0.3f;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    std::uint8_t treesOn = 1;
    std::uint8_t windOn = 1;
    std::uint8_t invertYAxis = 1;
    std::uint8_t musicOn = 1;
    std::array<std::uint8_t, 10> reservedFlags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::int32_t, 10> reservedValues{};
    std::int32_t levelIndex = 1;
    std::int32_t unlockedLevels = 1;
    // By group, in group order.
    std::vector<tbLevel> levels;

    bool operator==(const tbProfileRecord&) const = default;
};

// The layout: fixed fields up to the record count at 114, five bytes a level
// record from 118, then a reserved block of zeros.
inline constexpr std::int32_t kProfileVersion = 1000;
inline constexpr std::size_t kProfileCountOffset = 114;
inline constexpr std::size_t kProfileLevelsOffset = 118;
inline constexpr std::size_t kProfileLevelSize = 5;
inline constexpr std::int32_t kProfileStoredCount = 80;
inline constexpr std::size_t kProfileReservedSize = 2000;

// The file for `record`: version 1000, the count 80, and the first
// min(80, levels) level records.
std::vector<std::uint8_t> EncodeProfile(const tbProfileRecord& record);

// The highest level a profile may name, with `groups` objective groups
// (group 0 belongs to no level) and `levelCount` levels in the mode:
// max(1, min(levelCount, groups - 1)).
std::int32_t HighestProfileLevel(int levelCount, std::size_t groups);

// The outcome of reading a file image.
struct tbProfileDecoded {
    // False when the file is too short to hold its fixed fields and the
    // level records its count announces: the record is then `fallback` as
    // given and `messages` holds the one reason.
    bool used = false;
    tbProfileRecord record;
    // One line per problem, each naming the file and an offset.
    std::vector<std::string> messages;
};

// Reads a file image over `fallback`, what the game holds before the read:
// its levels stand for the objective groups, one each, and `levelCount` is
// the mode's number of levels. The version is not checked.
// The level records read are min(count, groups), none for a negative count;
// groups past them keep their fallback. In a file that is used, a colour or
// 0..1 value that is not finite or not within 0..1 takes the default of a
// player without a profile, a flag other than 0 or 1 becomes 1, and the
// level and the open-level count are clamped to 1..HighestProfileLevel; each
// such change adds a message. Whatever the bytes, the record encodes and
// reads back unchanged and without a message.
tbProfileDecoded DecodeProfile(std::span<const std::uint8_t> bytes, const tbProfileRecord& fallback,
                               int levelCount, std::string_view fileName);

}  // namespace Tamber
