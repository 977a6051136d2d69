/*
 * Checks the profile format from outside, with sizes and offsets written as plain numbers, so a
 * layout change shows even if the encoder and the decoder change together. The tests build a
 * record with Progress or Changed, encode it, and in some cases patch or cut the bytes. They then
 * decode over a fallback whose contents differ from the file where the source of a value matters.
 * Each test makes its own records and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/profile/file/ProfileFile.h"
#include "platform/os/LittleEndian.h"

namespace {

using Tamber::DecodeProfile;
using Tamber::EncodeProfile;
using Tamber::tbProfileRecord;

// A player's record with `groups` groups: every level but the first locked,
// best scores that tell the groups apart.
tbProfileRecord Progress(std::size_t groups) {
    tbProfileRecord record;
    record.levels.resize(groups);
    for (std::size_t i = 0; i < groups; ++i) {
        record.levels[i].locked = i == 0 ? 0 : 1;
        // Group 0 scores 7, group 1 scores 1007 and group 30 scores 30007, so a record landing in
        // the wrong slot cannot go unnoticed.
        record.levels[i].bestScore = static_cast<std::int32_t>(1000 * i + 7);
    }
    return record;
}

// Progress with options and levels moved away from their defaults, though still valid, so that
// decoding in a mode with 30 levels changes nothing. It needs at least 5 groups because it writes
// to the fifth.
tbProfileRecord Changed(std::size_t groups) {
    tbProfileRecord record = Progress(groups);
    record.railColour = {0.25f, 0.5f, 0.75f};
    // Includes both ends of the accepted range, 0 and 1, next to a value between them.
    record.supportColour = {0.0f, 0.125f, 1.0f};
    record.tieColour = {0.5f, 0.5f, 0.0f};
    record.controlSensitivity = 0.8f;
    record.sfxVolume = 0.0f;
    record.musicVolume = 0.4f;
    record.treesOn = 0;
    record.windOn = 1;
    record.invertYAxis = 0;
    record.musicOn = 0;
    record.reservedFlags[3] = 0;
    // Mixed signs and the largest 32-bit value show that all four bytes and the sign survive.
    record.reservedValues = {1, -2, 3, -4, 5, -6, 7, -8, 9, 2147483647};
    record.levelIndex = 5;
    record.unlockedLevels = 8;
    // An open level with a negative score, which the reader must keep rather than correct.
    record.levels[4] = {0, -12};
    return record;
}

// Reads at a bare offset, independently of the offset table the encoder uses. The caller must
// leave four bytes from `offset` on.
std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(platform::os::GetU32(bytes.data() + offset));
}

// Overwrites four bytes of an encoded image in place; the size does not change.
void PutI32At(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    platform::os::PutU32(bytes.data() + offset, static_cast<std::uint32_t>(value));
}

TEST(ProfileFileTest, ThirtyOneGroupsSaveAsTheFieldsTheirRecordsAndTwoThousandZeros) {
    // 118 + 5 * 31 + 2000 = 2273, and one more group adds its 5 bytes to make 2278.
    for (const auto& [groups, size] : {std::pair{31U, 2273U}, std::pair{32U, 2278U}}) {
        const tbProfileRecord record = Changed(groups);
        const std::vector<std::uint8_t> bytes = EncodeProfile(record);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_EQ(I32At(bytes, 0), 1000);
        // The rail colour starts at 4, so 8 is its green, set to 0.5 by Changed.
        EXPECT_EQ(platform::os::GetFloat(bytes.data() + 8), 0.5f);
        EXPECT_EQ(platform::os::GetFloat(bytes.data() + 40), 0.8f);
        EXPECT_EQ(bytes[52], 0);
        EXPECT_EQ(bytes[54], 0);
        // The reserved flags start at 56: byte 59 is the cleared flag 3, and byte 60 is its
        // neighbour, still 1.
        EXPECT_EQ(bytes[59], 0);
        EXPECT_EQ(bytes[60], 1);
        // The last of the ten reserved values, at 102, just before the level at 106.
        EXPECT_EQ(I32At(bytes, 66 + 4 * 9), 2147483647);
        EXPECT_EQ(I32At(bytes, 106), 5);
        EXPECT_EQ(I32At(bytes, 110), 8);
        // The count says 80 although only 31 or 32 records follow.
        EXPECT_EQ(I32At(bytes, 114), 80);
        for (std::size_t i = 0; i < groups; ++i) {
            EXPECT_EQ(bytes[118 + 5 * i], record.levels[i].locked) << i;
            EXPECT_EQ(I32At(bytes, 118 + 5 * i + 1), record.levels[i].bestScore) << i;
        }
        // The zeros start right after the last record actually written, at 273 for 31 groups, not
        // where an 80th record would end.
        const std::size_t reserved = 118 + 5 * groups;
        EXPECT_EQ(bytes.size() - reserved, 2000U);
        for (std::size_t i = reserved; i < bytes.size(); ++i) {
            ASSERT_EQ(bytes[i], 0) << i;
        }
    }
}

TEST(ProfileFileTest, MoreThanEightyGroupsStoreEighty) {
    // The 15 groups past 80 are left out, which gives 2518 bytes.
    EXPECT_EQ(EncodeProfile(Progress(95)).size(), 118U + 5 * 80 + 2000);
}

TEST(ProfileFileTest, ASavedRecordReadsBackAsItWasWithoutAMessage) {
    const tbProfileRecord record = Changed(31);
    // The fallback is plain Progress, so a changed field the decoder failed to read would keep the
    // old value and break the comparison.
    const auto decoded = DecodeProfile(EncodeProfile(record), Progress(31), 30, "WCR_Profile1.wzq");
    EXPECT_TRUE(decoded.used);
    EXPECT_TRUE(decoded.messages.empty());
    EXPECT_EQ(decoded.record, record);
}

// The reader reads min(count, groups) records: a smaller count leaves the
// other groups as they were, a larger one's surplus is ignored.
TEST(ProfileFileTest, TheCountAgainstTheGroupsDecidesWhichGroupsAreRead) {
    tbProfileRecord stored = Progress(31);
    for (auto& level : stored.levels) {
        // A score of 555 occurs nowhere in Progress, so each group shows whether it came from the
        // file or from the fallback.
        level = {0, 555};
    }
    const tbProfileRecord fallback = Progress(31);
    {
        std::vector<std::uint8_t> bytes = EncodeProfile(stored);
        // The count is lowered to 10 and the image cut to 168 bytes, exactly what ten records
        // need, with no reserved block left.
        PutI32At(bytes, 114, 10);
        bytes.resize(118 + 5 * 10);
        const auto decoded = DecodeProfile(bytes, fallback, 30, "ten");
        ASSERT_TRUE(decoded.used);
        EXPECT_TRUE(decoded.messages.empty());
        for (std::size_t i = 0; i < 31; ++i) {
            EXPECT_EQ(decoded.record.levels[i], i < 10 ? stored.levels[i] : fallback.levels[i]) << i;
        }
    }
    {
        // A hundred groups encode as 80 records, which are then overwritten with scores from 40
        // upwards to tell them from the fallback's.
        std::vector<std::uint8_t> bytes = EncodeProfile(Progress(100));
        for (std::size_t i = 0; i < 80; ++i) {
            bytes[118 + 5 * i] = 0;
            PutI32At(bytes, 118 + 5 * i + 1, 40 + static_cast<std::int32_t>(i));
        }
        // A count above both the 80 stored records and the 31 groups. The decoder needs only
        // min(100, 31) records, so the length suffices and the surplus is ignored.
        PutI32At(bytes, 114, 100);
        const auto decoded = DecodeProfile(bytes, fallback, 30, "hundred");
        ASSERT_TRUE(decoded.used);
        ASSERT_EQ(decoded.record.levels.size(), 31U);
        for (std::size_t i = 0; i < 31; ++i) {
            EXPECT_EQ(decoded.record.levels[i],
                      (tbProfileRecord::tbLevel{0, 40 + static_cast<std::int32_t>(i)}));
        }
    }
}

// However a saved file is cut short, it is refused as a whole with one
// message naming it and where it ends; the record is what the game held.
TEST(ProfileFileTest, EveryTruncationOfASavedFileIsRefusedWithOneMessage) {
    const std::vector<std::uint8_t> bytes = EncodeProfile(Changed(31));
    const tbProfileRecord fallback = Progress(31);
    // 273 bytes, the least a file for 31 groups needs. The loop stops one short of it.
    const std::size_t whole = 118 + 5 * 31;
    // Covers both ways to be too short: under 118 bytes the count itself is not read, and from 118
    // to 272 the level records are incomplete.
    for (std::size_t size = 0; size < whole; ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        const auto decoded = DecodeProfile(cut, fallback, 30, "Profile/WCR_Profile1.wzq");
        ASSERT_FALSE(decoded.used) << size;
        EXPECT_EQ(decoded.record, fallback) << size;
        ASSERT_EQ(decoded.messages.size(), 1U) << size;
        EXPECT_NE(decoded.messages[0].find("\"Profile/WCR_Profile1.wzq\""), std::string::npos);
        // The comma ends the number, so a size of 1 is not satisfied by a message that says 10.
        EXPECT_NE(decoded.messages[0].find("ends at byte " + std::to_string(size) + ","), std::string::npos)
            << decoded.messages[0];
    }
    // The reserved block is never read: without it the file is whole.
    const std::vector<std::uint8_t> noReserve(bytes.begin(), bytes.begin() + whole);
    EXPECT_TRUE(DecodeProfile(noReserve, fallback, 30, "x").used);
}

TEST(ProfileFileTest, ANegativeCountReadsNoLevelRecords) {
    std::vector<std::uint8_t> bytes = EncodeProfile(Changed(31));
    // With a count of -1 the decoder expects no records, so the 118 bytes left by the cut are a
    // whole file.
    PutI32At(bytes, 114, -1);
    bytes.resize(118);
    const tbProfileRecord fallback = Progress(31);
    const auto decoded = DecodeProfile(bytes, fallback, 30, "x");
    ASSERT_TRUE(decoded.used);
    EXPECT_TRUE(decoded.messages.empty());
    EXPECT_EQ(decoded.record.levels, fallback.levels);
    // The level still comes from the file: the fallback has 1 here, and Changed stored 5.
    EXPECT_EQ(decoded.record.levelIndex, 5);
}

// Out-of-range values in a whole file: each takes its default or is clamped,
// with one message naming the file and the field's offset.
TEST(ProfileFileTest, BadValuesTakeDefaultsOrClampsEachWithOneMessage) {
    // One way to damage an otherwise valid file. A double can hold the NaN and infinity cases as
    // well as each byte and 32-bit integer exactly, so one member serves all three kinds.
    struct Case {
        std::size_t offset;
        enum { kFloat, kByte, kInt } kind;
        double value;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Offsets inside a field pick one element: 24 is 16 + 8, the support colour's blue; 65 is 56 +
    // 9, the last reserved flag; 118 + 15 = 133 is the lock of record 3.
    const Case cases[] = {
        {4, Case::kFloat, nan, "rail colour's red"},
        {24, Case::kFloat, std::numeric_limits<double>::infinity(), "support colour's blue"},
        {32, Case::kFloat, -0.5, "tie colour's green"},
        {40, Case::kFloat, 1.5, "control sensitivity"},
        {48, Case::kFloat, -nan, "music volume"},
        {52, Case::kByte, 7, "trees switch 7"},
        {54, Case::kByte, 255, "inverted steering switch 255"},
        {65, Case::kByte, 2, "reserved switch 2"},
        {106, Case::kInt, 999, "level 999 is not 1 to 30; 30 is used"},
        {110, Case::kInt, 0, "count of open levels 0 is not 1 to 30; 1 is used"},
        {110, Case::kInt, -2147483648.0, "is not 1 to 30; 1 is used"},
        {118 + 5 * 3, Case::kByte, 9, "level record 3's lock 9"},
    };
    const tbProfileRecord stored = Changed(31);
    const tbProfileRecord defaults;
    for (const Case& c : cases) {
        // Encoded anew for each case, so damage does not add up and exactly one message is due.
        std::vector<std::uint8_t> bytes = EncodeProfile(stored);
        if (c.kind == Case::kFloat) {
            platform::os::PutFloat(bytes.data() + c.offset, static_cast<float>(c.value));
        } else if (c.kind == Case::kByte) {
            bytes[c.offset] = static_cast<std::uint8_t>(c.value);
        } else {
            PutI32At(bytes, c.offset, static_cast<std::int32_t>(c.value));
        }
        const auto decoded = DecodeProfile(bytes, Progress(31), 30, "p.wzq");
        ASSERT_TRUE(decoded.used);
        ASSERT_EQ(decoded.messages.size(), 1U) << c.expected;
        // The message must give the offset of the damaged element itself, for example 24 and not
        // the colour's start at 16.
        EXPECT_NE(decoded.messages[0].find("\"p.wzq\": offset " + std::to_string(c.offset) + ":"),
                  std::string::npos)
            << decoded.messages[0];
        EXPECT_NE(decoded.messages[0].find(c.expected), std::string::npos) << decoded.messages[0];
        // The value the reader took in place of the bad one.
        const tbProfileRecord& got = decoded.record;
        // Keyed by offset, since each offset belongs to one field. The two cases at 110, 0 and the
        // lowest integer, both clamp to 1 and share a branch.
        switch (c.offset) {
            case 4:
                EXPECT_EQ(got.railColour[0], defaults.railColour[0]);
                break;
            case 24:
                EXPECT_EQ(got.supportColour[2], defaults.supportColour[2]);
                break;
            case 32:
                EXPECT_EQ(got.tieColour[1], defaults.tieColour[1]);
                break;
            case 40:
                EXPECT_EQ(got.controlSensitivity, 0.3f);
                break;
            case 48:
                EXPECT_EQ(got.musicVolume, 1.0f);
                break;
            case 52:
                EXPECT_EQ(got.treesOn, 1);
                break;
            case 54:
                EXPECT_EQ(got.invertYAxis, 1);
                break;
            case 65:
                EXPECT_EQ(got.reservedFlags[9], 1);
                break;
            case 106:
                EXPECT_EQ(got.levelIndex, 30);
                break;
            case 110:
                EXPECT_EQ(got.unlockedLevels, 1);
                break;
            // Reached by the one offset not listed above, the lock of record 3.
            default:
                EXPECT_EQ(got.levels[3].locked, 1);
                break;
        }
        // The rest is read as stored.
        tbProfileRecord expected = got;
        // Puts the stored value back into each field that a case can damage. The comparison below
        // then fails if the damage affected anything else.
        expected.railColour[0] = stored.railColour[0];
        expected.supportColour[2] = stored.supportColour[2];
        expected.tieColour[1] = stored.tieColour[1];
        expected.controlSensitivity = stored.controlSensitivity;
        expected.musicVolume = stored.musicVolume;
        expected.treesOn = stored.treesOn;
        expected.invertYAxis = stored.invertYAxis;
        expected.reservedFlags[9] = stored.reservedFlags[9];
        expected.levelIndex = stored.levelIndex;
        expected.unlockedLevels = stored.unlockedLevels;
        expected.levels[3] = stored.levels[3];
        EXPECT_EQ(expected, stored) << c.expected;
    }
}

// Both level values are clamped to 1 .. max(1, min(levels, groups - 1)).
TEST(ProfileFileTest, TheLevelsAreClampedToTheModesLevelsAndTheGroups) {
    struct Case {
        int levelCount;
        std::size_t groups;
        std::int32_t highest;
    };
    // The limit comes from the mode in 30/31 and 11/32, and from the groups in 30/12, where 12 - 1
    // = 11. In 0/0 and 5/1 the minimum is below 1 and is raised to 1.
    for (const Case& c :
         {Case{30, 31, 30}, Case{11, 32, 11}, Case{30, 12, 11}, Case{0, 0, 1}, Case{5, 1, 1}}) {
        EXPECT_EQ(Tamber::HighestProfileLevel(c.levelCount, c.groups), c.highest);
        tbProfileRecord stored = Progress(31);
        stored.levelIndex = 999;
        // One above the highest limit tried, so it is clamped in each case, like the 999.
        stored.unlockedLevels = 31;
        // The file holds 31 records whatever the case. For 32 groups the decoder needs 278 bytes,
        // which the reserved block covers.
        const auto decoded = DecodeProfile(EncodeProfile(stored), Progress(c.groups), c.levelCount, "x");
        ASSERT_TRUE(decoded.used);
        EXPECT_EQ(decoded.record.levelIndex, c.highest);
        EXPECT_EQ(decoded.record.unlockedLevels, std::min(31, c.highest));
    }
}

}  // namespace
