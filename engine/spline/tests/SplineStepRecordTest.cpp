/*
 * Pins the byte layout of a stored spline step: a 4-byte pointer slot, thirteen floats and a 4 by
 * 4 matrix, together 4 + 52 + 64 = 120 bytes. One test checks each offset after writing, the other
 * writes, reads and writes again and compares the bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/spline/SplineStep/SplineStepRecord.h"

using Tamber::kSplineStepRecordSize;
using Tamber::tbSplineStep;

namespace {

// Gives the 29 floats the values 1.5, 2.5 and so on up to 29.5 in record order. No two are equal,
// so swapped fields show up, and all are exact in binary, so they can be compared without a
// tolerance.
tbSplineStep DistinctStep() {
    tbSplineStep step;
    float value = 1.5f;
    for (float* field : {&step.position.x, &step.position.y, &step.position.z, &step.forward.x,
                         &step.forward.y, &step.forward.z, &step.side.x, &step.side.y, &step.side.z,
                         &step.up.x, &step.up.y, &step.up.z, &step.distance}) {
        *field = value;
        value += 1.0f;
    }
    for (auto& row : step.matrix.m) {
        for (float& entry : row) {
            entry = value;
            value += 1.0f;
        }
    }
    return step;
}

float FloatAt(const std::array<std::uint8_t, kSplineStepRecordSize>& bytes, std::size_t offset) {
    // A byte is promoted to a signed int before shifting, so the top one is cast first to keep its
    // high bit out of the sign.
    const std::uint32_t bits = bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                               (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
    return std::bit_cast<float>(bits);
}

}  // namespace

TEST(SplineStepRecord, WritesEveryFieldLittleEndianAtItsOffset) {
    std::array<std::uint8_t, kSplineStepRecordSize> bytes;
    // With a non-zero filling, a byte that the writer skips cannot pass for a written zero.
    bytes.fill(0xAB);
    Tamber::WriteSplineStepRecord(DistinctStep(), bytes);
    // The pointer slot is written as zero.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    // 1.5f is 0x3FC00000.
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[5], 0x00);
    EXPECT_EQ(bytes[6], 0xC0);
    EXPECT_EQ(bytes[7], 0x3F);
    // The thirteen numbers, then the matrix row by row.
    for (std::size_t i = 0; i < 29; ++i) {
        // Field 12, the distance, is at offset 52, the matrix starts at 56, and its last entry,
        // field 28, is at 116.
        EXPECT_EQ(FloatAt(bytes, 4 + 4 * i), 1.5f + static_cast<float>(i)) << "field " << i;
    }
}

TEST(SplineStepRecord, RoundTripsAllHundredAndTwentyBytes) {
    std::array<std::uint8_t, kSplineStepRecordSize> bytes{};
    Tamber::WriteSplineStepRecord(DistinctStep(), bytes);
    // Whatever the pointer slot holds is ignored on reading.
    bytes[0] = 0x78;
    bytes[3] = 0x12;
    const tbSplineStep read = Tamber::ReadSplineStepRecord(bytes);
    std::array<std::uint8_t, kSplineStepRecordSize> again{};
    Tamber::WriteSplineStepRecord(read, again);
    // The writer puts zero in the pointer slot, so the changed bytes are restored before the
    // records are compared.
    bytes[0] = 0;
    bytes[3] = 0;
    EXPECT_EQ(again, bytes);
    const tbSplineStep expected = DistinctStep();
    EXPECT_EQ(read.position.x, expected.position.x);
    EXPECT_EQ(read.up.z, expected.up.z);
    EXPECT_EQ(read.distance, expected.distance);
    EXPECT_EQ(read.matrix.m[3][3], expected.matrix.m[3][3]);
    EXPECT_EQ(read.matrix.m[1][2], expected.matrix.m[1][2]);
}
