/*
 * Checks that the water record is read from and written to fixed byte offsets of a larger image.
 * RecordImage builds the reference image that the read tests decode, and the write test reads it
 * into a record, writes that into a fresh image and compares the two byte for byte. Images that
 * are too short must be refused in both directions without altering the destination. The last test
 * covers a record that was never read into.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/water/WaterRecord/WaterRecord.h"
#include "platform/os/LittleEndian.h"

namespace water_test {
namespace {

using Tamber::Water::kWaterRecordSize;
using Tamber::Water::ReadWaterRecord;
using Tamber::Water::tbWaterRecord;
using Tamber::Water::WriteWaterRecord;

// An image with a distinct value at every offset the water reads and noise
// everywhere else.
std::vector<std::uint8_t> RecordImage(std::size_t size = kWaterRecordSize) {
    // The filler is nonzero, so a field read from a gap doesn't pass for a zero default.
    std::vector<std::uint8_t> image(size, 0xA5);
    auto integer = [&image](std::size_t at, std::int32_t value) {
        platform::os::PutU32(image.data() + at, static_cast<std::uint32_t>(value));
    };
    auto real = [&image](std::size_t at, float value) { platform::os::PutFloat(image.data() + at, value); };
    integer(0, 1);
    real(3108, 30.0f);
    real(3112, 2.0f);
    real(3116, 1.5f);
    integer(3120, 1);
    real(3124, 0.25f);
    integer(3128, 2);
    real(3132, 0.125f);
    integer(3136, 1);
    real(3140, 0.75f);
    real(3148, 0.0625f);
    // Each colour is three floats, 4 bytes apart: 100, 101, 102 at 3252, 3256, 3260, and 0.5,
    // 0.625, 0.75 at 3264, 3268, 3272.
    for (int i = 0; i < 3; ++i) {
        real(3252 + 4 * static_cast<std::size_t>(i), 100.0f + static_cast<float>(i));
        real(3264 + 4 * static_cast<std::size_t>(i), 0.5f + 0.125f * static_cast<float>(i));
    }
    real(3280, 0.02f);
    real(3284, 7.0f);
    real(3288, -3.0f);
    return image;
}

TEST(WaterRecord, EveryFieldIsReadAtItsOffset) {
    tbWaterRecord record;
    std::string error;
    // A failed read ends the test here, since the field checks below would only repeat the one
    // failure.
    ASSERT_TRUE(ReadWaterRecord(RecordImage(), "park.ttl", record, error)) << error;
    EXPECT_EQ(record.enabled, 1);
    EXPECT_EQ(record.height, 30.0f);
    EXPECT_EQ(record.bumpPeriod, 2.0f);
    EXPECT_EQ(record.bumpSpeed, 1.5f);
    EXPECT_EQ(record.reflectionOn, 1);
    EXPECT_EQ(record.reflectionBumpScale, 0.25f);
    EXPECT_EQ(record.refractionOn, 2);
    EXPECT_EQ(record.refractionBumpScale, 0.125f);
    EXPECT_EQ(record.sunFlag, 1);
    EXPECT_EQ(record.sunValue, 0.75f);
    EXPECT_EQ(record.fresnelBumpScale, 0.0625f);
    EXPECT_EQ(record.fogColour, (std::array<float, 3>{100.0f, 101.0f, 102.0f}));
    EXPECT_EQ(record.refractionColour, (std::array<float, 3>{0.5f, 0.625f, 0.75f}));
    EXPECT_EQ(record.bumpScale, 0.02f);
    EXPECT_EQ(record.bumpOffset, 7.0f);
    EXPECT_EQ(record.bumpThird, -3.0f);
}

TEST(WaterRecord, BytesAfterTheRecordAreNotRead) {
    std::vector<std::uint8_t> image = RecordImage(kWaterRecordSize + 16);
    // The first word past the record is 0 while the flag at offset 0 is 1, so a reader that took
    // its data from the tail would report enabled as 0.
    platform::os::PutU32(image.data() + kWaterRecordSize, 0);
    tbWaterRecord record;
    std::string error;
    ASSERT_TRUE(ReadWaterRecord(image, "park.ttl", record, error)) << error;
    EXPECT_EQ(record.enabled, 1);
}

TEST(WaterRecord, AShortImageIsRefusedNamingWhereItEndsAndChangesNothing) {
    // The sizes are an empty image, one that holds the flag at 0 but stops right before the height
    // at 3108, and one a single byte short. The last still contains every field the test image
    // sets, the highest ending at byte 3292, and must be refused all the same.
    for (std::size_t size : {std::size_t{0}, std::size_t{3108}, kWaterRecordSize - 1}) {
        std::vector<std::uint8_t> image = RecordImage();
        image.resize(size);
        tbWaterRecord record;
        // Neither the default nor the image's 30, so both an overwrite and a reset of the record
        // would show.
        record.height = 12.0f;
        std::string error;
        EXPECT_FALSE(ReadWaterRecord(image, "park.ttl", record, error)) << size;
        EXPECT_EQ(error, "park.ttl: the water record ends at byte " + std::to_string(size) + " of 3372");
        EXPECT_EQ(record.height, 12.0f) << "nothing half-read is kept";
        // The image holds 1 here, so 0 shows that even a flag lying within the short image was not
        // taken over.
        EXPECT_EQ(record.enabled, 0);
    }
}

TEST(WaterRecord, TheWriterPutsEveryFieldBackAndLeavesTheOtherBytes) {
    tbWaterRecord record;
    std::string error;
    ASSERT_TRUE(ReadWaterRecord(RecordImage(), "park.ttl", record, error)) << error;
    // Starting from the same filler as RecordImage makes one comparison cover both the written
    // fields and the untouched gaps.
    std::vector<std::uint8_t> image(kWaterRecordSize, 0xA5);
    ASSERT_TRUE(WriteWaterRecord(record, image));
    EXPECT_EQ(image, RecordImage());
    // One byte too few must fail before the first write, so every byte still holds 0x11
    // afterwards.
    std::vector<std::uint8_t> shortImage(kWaterRecordSize - 1, 0x11);
    EXPECT_FALSE(WriteWaterRecord(record, shortImage));
    EXPECT_EQ(shortImage, std::vector<std::uint8_t>(kWaterRecordSize - 1, 0x11));
}

TEST(WaterRecord, ColoursDefaultToOneAndTheBumpTripleToZero) {
    const tbWaterRecord record;
    EXPECT_EQ(record.fogColour, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(record.refractionColour, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(record.bumpScale + record.bumpOffset + record.bumpThird, 0.0f);
}

}  // namespace
}  // namespace water_test
