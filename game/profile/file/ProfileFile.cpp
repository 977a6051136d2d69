/*
 * Converts a profile record to a byte image and back, with the offsets in `at` shared by both
 * directions. Encoding fills a zeroed buffer and leaves a zero block after the level records.
 * Decoding starts from the caller's fallback and checks the length before it reads any option. It
 * then passes most fields through tbFieldReader, which replaces or clamps bad values and appends a
 * message to the result for each one. A short image is refused whole; a bad value never causes a
 * refusal.
 */
#include "game/profile/file/ProfileFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/os/LittleEndian.h"

namespace Tamber {
namespace {

namespace at {
// The fields are packed without padding: three 12-byte colours, three floats, four flag bytes, ten
// reserved flags from 56 to 65, then ten integers from 66. From there on the integers are not on
// 4-byte boundaries, so they go through the Get and Put helpers rather than a struct laid over the
// bytes.
constexpr std::size_t kVersion = 0;
constexpr std::size_t kRailColour = 4;
constexpr std::size_t kSupportColour = 16;
constexpr std::size_t kTieColour = 28;
constexpr std::size_t kControlSensitivity = 40;
constexpr std::size_t kSfxVolume = 44;
constexpr std::size_t kMusicVolume = 48;
constexpr std::size_t kTreesOn = 52;
constexpr std::size_t kWindOn = 53;
constexpr std::size_t kInvertYAxis = 54;
constexpr std::size_t kMusicOn = 55;
constexpr std::size_t kReservedFlags = 56;
constexpr std::size_t kReservedValues = 66;
constexpr std::size_t kLevelIndex = 106;
constexpr std::size_t kUnlockedLevels = 110;
}  // namespace at

using platform::os::GetF32;
using platform::os::GetI32;
using platform::os::PutF32;
using platform::os::PutI32;

// The records a count announces for `groups` groups: none for a negative count.
std::size_t RecordsRead(std::int32_t count, std::size_t groups) {
    // The sign is tested before the cast, since -1 as an unsigned size would pass the minimum as
    // all groups. For 31 groups, a count of 10 gives 10, 100 gives 31 and -1 gives 0.
    return count < 0 ? 0 : std::min(static_cast<std::size_t>(count), groups);
}

// Reads single fields and reports those it had to change. It does not check offsets against the
// length, so the caller must do that first. It owns nothing: the bytes, the name and the message
// list must outlive it.
class tbFieldReader {
public:
    tbFieldReader(std::span<const std::uint8_t> bytes, std::string_view fileName,
                  std::vector<std::string>& messages)
        : m_Bytes(bytes), m_FileName(fileName), m_Messages(messages) {}

    // A 0..1 value: one that is not finite or lies outside takes `fallback`.
    float Fraction(std::size_t offset, std::string_view what, float fallback) {
        const float value = GetF32(m_Bytes, offset);
        // Both ends are accepted, so a volume of exactly 0 or 1 passes without a message.
        if (std::isfinite(value) && value >= 0.0f && value <= 1.0f) {
            return value;
        }
        Report(offset, fmt::format("the {} {} is not 0 to 1; the default {} is used", what, value, fallback));
        return fallback;
    }

    // Channels are checked one by one: a bad green takes the fallback's green while red and blue
    // stay as stored. The blue of a colour at 16 is read, and reported, at 16 + 8 = 24.
    std::array<float, 3> Colour(std::size_t offset, std::string_view what,
                                const std::array<float, 3>& fallback) {
        constexpr const char* kChannels[] = {"red", "green", "blue"};
        std::array<float, 3> colour{};
        for (std::size_t i = 0; i < colour.size(); ++i) {
            colour[i] =
                Fraction(offset + 4 * i, fmt::format("{} colour's {}", what, kChannels[i]), fallback[i]);
        }
        return colour;
    }

    // A switch: anything but 0 or 1 is taken as on.
    std::uint8_t Flag(std::size_t offset, std::string_view what) {
        const std::uint8_t value = m_Bytes[offset];
        if (value <= 1) {
            return value;
        }
        Report(offset, fmt::format("the {} {} is not 0 or 1; 1 is used", what, value));
        return 1;
    }

    // `highest` must be at least 1, as std::clamp needs its bounds in order; HighestProfileLevel
    // ensures that. With 30 as the highest, 999 becomes 30 and 0 becomes 1.
    std::int32_t Level(std::size_t offset, std::string_view what, std::int32_t highest) {
        const std::int32_t value = GetI32(m_Bytes, offset);
        const std::int32_t clamped = std::clamp(value, 1, highest);
        if (clamped != value) {
            Report(offset,
                   fmt::format("the {} {} is not 1 to {}; {} is used", what, value, highest, clamped));
        }
        return clamped;
    }

private:
    void Report(std::size_t offset, const std::string& what) {
        m_Messages.push_back(fmt::format("\"{}\": offset {}: {}", m_FileName, offset, what));
    }

    std::span<const std::uint8_t> m_Bytes;
    std::string_view m_FileName;
    std::vector<std::string>& m_Messages;
};

}  // namespace

std::vector<std::uint8_t> EncodeProfile(const tbProfileRecord& record) {
    const std::size_t levels = std::min(record.levels.size(), static_cast<std::size_t>(kProfileStoredCount));
    // Sized for the records really written: 31 levels give 118 + 5 * 31 + 2000 = 2273 bytes. The
    // zero fill already makes the reserved block, so nothing below writes to it.
    std::vector<std::uint8_t> bytes(kProfileLevelsOffset + kProfileLevelSize * levels + kProfileReservedSize,
                                    0);
    PutI32(bytes, at::kVersion, kProfileVersion);
    for (std::size_t i = 0; i < 3; ++i) {
        PutF32(bytes, at::kRailColour + 4 * i, record.railColour[i]);
        PutF32(bytes, at::kSupportColour + 4 * i, record.supportColour[i]);
        PutF32(bytes, at::kTieColour + 4 * i, record.tieColour[i]);
    }
    PutF32(bytes, at::kControlSensitivity, record.controlSensitivity);
    PutF32(bytes, at::kSfxVolume, record.sfxVolume);
    PutF32(bytes, at::kMusicVolume, record.musicVolume);
    bytes[at::kTreesOn] = record.treesOn;
    bytes[at::kWindOn] = record.windOn;
    bytes[at::kInvertYAxis] = record.invertYAxis;
    bytes[at::kMusicOn] = record.musicOn;
    std::copy(record.reservedFlags.begin(), record.reservedFlags.end(), bytes.begin() + at::kReservedFlags);
    for (std::size_t i = 0; i < record.reservedValues.size(); ++i) {
        PutI32(bytes, at::kReservedValues + 4 * i, record.reservedValues[i]);
    }
    PutI32(bytes, at::kLevelIndex, record.levelIndex);
    PutI32(bytes, at::kUnlockedLevels, record.unlockedLevels);
    // The stored count is 80 however many records follow, so a reader has to limit it by its own
    // number of groups, as RecordsRead does.
    PutI32(bytes, kProfileCountOffset, kProfileStoredCount);
    for (std::size_t i = 0; i < levels; ++i) {
        const std::size_t offset = kProfileLevelsOffset + kProfileLevelSize * i;
        bytes[offset] = record.levels[i].locked;
        // The score follows the lock byte directly. Record 3 has its lock at 118 + 15 = 133 and
        // its score from 134.
        PutI32(bytes, offset + 1, record.levels[i].bestScore);
    }
    return bytes;
}

std::int32_t HighestProfileLevel(int levelCount, std::size_t groups) {
    // Signed and wide, so that 0 groups give -1 instead of wrapping round; the outer maximum then
    // raises the result to 1.
    const std::int64_t levelGroups = static_cast<std::int64_t>(groups) - 1;
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(1, std::min<std::int64_t>(levelCount, levelGroups)));
}

tbProfileDecoded DecodeProfile(std::span<const std::uint8_t> bytes, const tbProfileRecord& fallback,
                               int levelCount, std::string_view fileName) {
    tbProfileDecoded decoded;
    // Whatever is not read below, such as groups past the records or everything in a refused file,
    // keeps the caller's value.
    decoded.record = fallback;
    const std::size_t groups = fallback.levels.size();
    // The count is read only when the fixed fields are complete. A shorter image gets 0 records,
    // needs 118 bytes and so fails the test below.
    const std::size_t records =
        bytes.size() < kProfileLevelsOffset ? 0 : RecordsRead(GetI32(bytes, kProfileCountOffset), groups);
    // The reserved block is not required. A count of 80 against 31 groups needs 118 + 155 = 273
    // bytes.
    const std::size_t needed = kProfileLevelsOffset + kProfileLevelSize * records;
    if (bytes.size() < needed) {
        decoded.messages.push_back(
            fmt::format("\"{}\": the profile ends at byte {}, short of the {} bytes its fields and {} level "
                        "records need; it is not used",
                        fileName, bytes.size(), needed, records));
        return decoded;
    }
    // From here on each offset used lies below `needed`, which is what tbFieldReader relies on.
    decoded.used = true;
    tbFieldReader read(bytes, fileName, decoded.messages);
    // A bad option takes its value from this fresh record and not from `fallback`, which supplies
    // only what the file leaves unread.
    const tbProfileRecord defaults;
    tbProfileRecord& record = decoded.record;
    record.railColour = read.Colour(at::kRailColour, "rail", defaults.railColour);
    record.supportColour = read.Colour(at::kSupportColour, "support", defaults.supportColour);
    record.tieColour = read.Colour(at::kTieColour, "tie", defaults.tieColour);
    record.controlSensitivity =
        read.Fraction(at::kControlSensitivity, "control sensitivity", defaults.controlSensitivity);
    record.sfxVolume = read.Fraction(at::kSfxVolume, "effects volume", defaults.sfxVolume);
    record.musicVolume = read.Fraction(at::kMusicVolume, "music volume", defaults.musicVolume);
    record.treesOn = read.Flag(at::kTreesOn, "trees switch");
    record.windOn = read.Flag(at::kWindOn, "wind switch");
    record.invertYAxis = read.Flag(at::kInvertYAxis, "inverted steering switch");
    record.musicOn = read.Flag(at::kMusicOn, "music switch");
    for (std::size_t i = 0; i < record.reservedFlags.size(); ++i) {
        record.reservedFlags[i] = read.Flag(at::kReservedFlags + i, "reserved switch");
    }
    for (std::size_t i = 0; i < record.reservedValues.size(); ++i) {
        // Any integer is accepted and carried along, so these values survive a load and a save.
        record.reservedValues[i] = GetI32(bytes, at::kReservedValues + 4 * i);
    }
    // One limit serves both fields. They are clamped separately and not compared with each other.
    const std::int32_t highest = HighestProfileLevel(levelCount, groups);
    record.levelIndex = read.Level(at::kLevelIndex, "level", highest);
    record.unlockedLevels = read.Level(at::kUnlockedLevels, "count of open levels", highest);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t offset = kProfileLevelsOffset + kProfileLevelSize * i;
        record.levels[i].locked = read.Flag(offset, fmt::format("level record {}'s lock", i));
        // Scores have no range check; a negative one is kept as stored.
        record.levels[i].bestScore = GetI32(bytes, offset + 1);
    }
    return decoded;
}

}  // namespace Tamber
