/*
 * Pins the byte layout of a track image and the reader's refusals. Most tests start from the bytes
 * of one sample image, change or cut them, and read them back; the offsets below say where each
 * field lies, so they must move together with the writer and the sample. The round trip proves the
 * total size and the values, and the hostile cases then overwrite one 4-byte field each and expect
 * an error at an exact byte. Reported bytes often mark the start of a vector, step or cylinder
 * list rather than the changed field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/trackimage/TrackImageFile/TrackImageFile.h"
#include "game/trackimage/tests/TrackImageSamples.h"
#include "platform/os/LittleEndian.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using trackimage_test::MakeSampleImage;

// Where the fields of the sample image lie: a preset-0 piece, a free-form
// piece, the track state and one support of three cylinders.
constexpr std::size_t kFirstPiece = 8;
// The start and end nodes come first, 48 bytes each.
constexpr std::size_t kFirstPreset = kFirstPiece + 96;
// A preset piece is 104 bytes: 96 of nodes, then 4 each for preset and style. The second piece
// therefore starts at byte 112.
constexpr std::size_t kFreeFormPiece = kFirstPiece + 104;
// The same 104 bytes precede the steps, which puts them at byte 216.
constexpr std::size_t kFreeFormSteps = kFreeFormPiece + 104;
// A free-form piece is 104 bytes, 100 steps of 120 bytes and 4 more: 12108. The track state starts
// at 112 + 12108 = 12220.
constexpr std::size_t kTrackState = kFreeFormPiece + 12108;
// The track state takes 20 bytes, with the cursor's spline index at 8, its distance at 12 and the
// support count at 16.
constexpr std::size_t kSupport = kTrackState + 20;
// Before the cylinder count lie the type at 0, position at 4, rotation at 16, up vector at 28,
// spline index at 40, distance at 44 and description count at 48.
constexpr std::size_t kCylinderCount = kSupport + 52;
constexpr std::size_t kFirstCylinder = kCylinderCount + 4;
// Cylinder records are packed at 77 bytes, so their fields need not lie on multiples of 4. The
// total is 12296 + 231 = 12527.
constexpr std::size_t kImageSize = kFirstCylinder + 3 * std::size_t{77};

std::vector<std::uint8_t> SampleBytes() {
    return Tamber::WriteTrackImage(MakeSampleImage());
}

// Exact equality is right here: floats are stored by their bits, so nothing is rounded on the way.
void ExpectSameVec3(const platform::math::Vec3& read, const platform::math::Vec3& written) {
    EXPECT_EQ(read.x, written.x);
    EXPECT_EQ(read.y, written.y);
    EXPECT_EQ(read.z, written.z);
}

void ExpectSameNode(const Tamber::tbTrackNode& read, const Tamber::tbTrackNode& written) {
    ExpectSameVec3(read.position, written.position);
    ExpectSameVec3(read.rotation, written.rotation);
    EXPECT_EQ(read.stepCount, written.stepCount);
    EXPECT_EQ(read.inTangentLength, written.inTangentLength);
    EXPECT_EQ(read.outTangentLength, written.outTangentLength);
    EXPECT_EQ(read.bankEaseOut, written.bankEaseOut);
    EXPECT_EQ(read.bankEaseIn, written.bankEaseIn);
}

TEST(TrackImageFileTest, AnImageReadsBackAsItWasWritten) {
    const Tamber::tbTrackImage written = MakeSampleImage();
    const std::vector<std::uint8_t> bytes = Tamber::WriteTrackImage(written);
    // Guards the offsets above: a change in the size of a record shows here first.
    ASSERT_EQ(bytes.size(), kImageSize);

    Tamber::tbTrackImage read;
    std::string error;
    ASSERT_TRUE(Tamber::ReadTrackImage(bytes, "Sample.wcr", read, error)) << error;
    ASSERT_EQ(read.pieces.size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        ExpectSameNode(read.pieces[index].startNode, written.pieces[index].startNode);
        ExpectSameNode(read.pieces[index].endNode, written.pieces[index].endNode);
        EXPECT_EQ(read.pieces[index].presetIndex, written.pieces[index].presetIndex);
        EXPECT_EQ(read.pieces[index].styleIndex, 3);
    }
    // Only the free-form piece carries steps; for a preset piece the reader must leave them empty.
    EXPECT_TRUE(read.pieces[0].steps.empty());
    EXPECT_TRUE(read.pieces[0].shown);
    ASSERT_EQ(read.pieces[1].steps.size(), 100u);
    EXPECT_FALSE(read.pieces[1].shown);
    // The last step is checked because a wrong step size would shift it the furthest.
    EXPECT_EQ(read.pieces[1].steps[99].distance, 99.0f);
    ExpectSameVec3(read.pieces[1].steps[99].position, platform::math::Vec3{0.0f, 5.0f, 183.0f});
    EXPECT_EQ(read.pieces[1].steps[99].matrix.m[3][2], 183.0f);
    EXPECT_TRUE(read.circuitClosed);
    EXPECT_TRUE(read.stationLinked);
    EXPECT_EQ(read.cursorSplineIndex, 1);
    EXPECT_EQ(read.cursorDistance, 40.0f);
    ASSERT_EQ(read.supports.size(), 1u);
    const Tamber::tbTrackImageSupport& support = read.supports[0];
    EXPECT_EQ(support.type, 7);
    ExpectSameVec3(support.position, platform::math::Vec3{10.0f, 20.0f, 30.0f});
    EXPECT_EQ(support.followSplineIndex, 1);
    EXPECT_EQ(support.followDistance, 12.5f);
    ASSERT_EQ(support.cylinders.size(), 3u);
    EXPECT_EQ(support.cylinders[0].extendToHit, 1);
    EXPECT_EQ(support.cylinders[1].startJoin, Tamber::Mesh::tbCylinderDesc::kAttach);
    EXPECT_EQ(support.cylinders[1].startJoinIndex, 0);
    EXPECT_EQ(support.cylinders[2].length, 6.0f);
    ExpectSameVec3(support.cylinders[2].endPoint, platform::math::Vec3{10.0f, 0.0f, 30.0f});

    // Writing the read image again compares every stored field at once, including those not
    // checked one by one above.
    EXPECT_EQ(Tamber::WriteTrackImage(read), bytes);
}

TEST(TrackImageFileTest, AnImageWithoutPiecesHoldsTheTrackStateAfterItsHeader) {
    const std::vector<std::uint8_t> bytes = Tamber::WriteTrackImage(Tamber::tbTrackImage{});
    // 8 bytes of header and 20 of track state, with no support after them.
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(platform::os::GetU32(bytes.data()), 1000u);
    // The stored count includes the level's two first pieces, so an image with none of its own
    // says 2. The sample, with two pieces, says 4.
    EXPECT_EQ(platform::os::GetU32(bytes.data() + 4), 2u);

    // Counts of two or less all mean that no piece record follows.
    for (const std::int32_t pieceCount : {2, 1, 0, -5}) {
        std::vector<std::uint8_t> image = bytes;
        // The count is signed in the image; -5 is stored as its two's complement bits.
        platform::os::PutU32(image.data() + 4, std::bit_cast<std::uint32_t>(pieceCount));
        Tamber::tbTrackImage read;
        std::string error;
        EXPECT_TRUE(Tamber::ReadTrackImage(image, "Empty.wcr", read, error)) << error;
        EXPECT_TRUE(read.pieces.empty());
        EXPECT_TRUE(read.supports.empty());
    }
}

TEST(TrackImageFileTest, BytesAfterTheLastSupportAreIgnored) {
    std::vector<std::uint8_t> bytes = SampleBytes();
    // The filler is not zero, so reading it as further records would not go unnoticed as empty
    // values.
    bytes.insert(bytes.end(), 300, 0xEE);
    Tamber::tbTrackImage read;
    std::string error;
    ASSERT_TRUE(Tamber::ReadTrackImage(bytes, "Sample.wcr", read, error)) << error;
    EXPECT_EQ(read.supports.size(), 1u);
}

TEST(TrackImageFileTest, EveryTruncationIsRefusedWhereTheImageEnds) {
    const std::vector<std::uint8_t> bytes = SampleBytes();
    // Tries each length from 0 to 12526, so a cut falls inside each field and on each border
    // between records.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        Tamber::tbTrackImage read;
        std::string error;
        // ASSERT stops at the first wrong length and prints it, rather than reporting thousands of
        // failures.
        ASSERT_FALSE(Tamber::ReadTrackImage(std::span(bytes).first(size), "Cut.wcr", read, error)) << size;
        ASSERT_THAT(error, StartsWith("Cut.wcr: byte "));
        // Counts are measured against the bytes left; the rest end in a field.
        ASSERT_THAT(error, ::testing::AnyOf(HasSubstr("the image ends inside"), HasSubstr("are left")))
            << size;
    }
}

TEST(TrackImageFileTest, AnImageAboveFiveMillionBytesIsRefused) {
    std::vector<std::uint8_t> bytes = SampleBytes();
    // The sample stays intact at the front, so the length alone can be the reason for the refusal.
    // The reported byte is the limit itself, the first byte too many.
    bytes.resize(Tamber::kMaxTrackImageSize + 1);
    Tamber::tbTrackImage read;
    std::string error;
    EXPECT_FALSE(Tamber::ReadTrackImage(bytes, "Huge.wcr", read, error));
    EXPECT_EQ(error, "Huge.wcr: byte 5000000: the image is 5000001 bytes, more than 5000000");
}

// One overwrite of the sample and the error it must cause.
struct HostileCase {
    const char* what;
    // Counted from the start of the image; it need not be a multiple of 4.
    std::size_t offset;
    // Written over the 4 bytes at `offset`.
    std::uint32_t value;
    // Differs from `offset` where the reader judges several values together, such as the three
    // floats of a vector.
    std::size_t reportedOffset;
    // A part of the message, enough to show which check refused the image.
    const char* rule;
};

// The float's bit pattern, so that PutU32 can store it unchanged.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Chosen for integer literals: Bits(-1) gives 0xFFFFFFFF.
std::uint32_t Bits(std::int32_t value) {
    return std::bit_cast<std::uint32_t>(value);
}

class HostileImageTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileImageTest, IsRefusedNamingTheFileTheOffsetAndTheRule) {
    const HostileCase& hostile = GetParam();
    std::vector<std::uint8_t> bytes = SampleBytes();
    platform::os::PutU32(bytes.data() + hostile.offset, hostile.value);

    Tamber::tbTrackImage image;
    // Neither the default 0 nor the sample's 40, so it shows whether a refused read has touched
    // the caller's image.
    image.cursorDistance = 77.0f;
    std::string error;
    EXPECT_FALSE(Tamber::ReadTrackImage(bytes, "Hostile.wcr", image, error));
    EXPECT_THAT(error, StartsWith("Hostile.wcr: byte " + std::to_string(hostile.reportedOffset) + ": "));
    EXPECT_THAT(error, HasSubstr(hostile.rule));
    // The fault may lie in the last support, after the pieces have been read; even then none of
    // them may reach `image`.
    EXPECT_TRUE(image.pieces.empty());
    EXPECT_TRUE(image.supports.empty());
    EXPECT_EQ(image.cursorDistance, 77.0f);
}

// The bits of a quiet NaN, written out to have one fixed pattern.
constexpr std::uint32_t kNaN = 0x7FC00000u;
constexpr std::size_t kSecondCylinder = kFirstCylinder + 77;

// Follows the order of the fields in the image. Count cases rest on minimum record sizes: a count
// of 10002 means 10000 records of 104 bytes, or 1040000, and 3 supports need 3 times 133 bytes (56
// fixed plus one cylinder of 77), or 399, where 12527 - 12240 = 287 are left. Limits are probed
// just outside, such as 88 for presets 0 to 87. Links, joins and sides are judged for the
// support's cylinders as a whole, so those errors point at the cylinder count.
const HostileCase kHostileCases[] = {
    {"version 999", 0, 999, 0, "version 999 is not 1000"},
    {"piece count 2^31 - 1", 4, 0x7FFFFFFFu, 4, "piece count 2147483647 is above 10002"},
    {"piece count 10002 in too few bytes", 4, 10002, 4, "10000 piece records need at least 1040000 bytes"},
    {"a NaN position", kFirstPiece + 4, kNaN, kFirstPiece + 4, "the start node's position is not finite"},
    {"a position beyond the world", kFirstPiece + 12, Bits(4061.0f), kFirstPiece + 4,
     "the start node's position lies outside the world"},
    {"an infinite rotation", kFirstPiece + 48 + 20, Bits(std::numeric_limits<float>::infinity()),
     kFirstPiece + 48 + 16, "the end node's rotation is not finite"},
    {"step count 99", kFirstPiece + 28, 99, kFirstPiece + 28,
     "the start node's step count 99 is not 100 to 100"},
    {"a NaN tangent", kFirstPiece + 32, kNaN, kFirstPiece + 32,
     "the start node's in tangent is not a finite"},
    {"preset 88", kFirstPreset, 88, kFirstPreset, "the preset 88 is not 0 to 87"},
    {"preset -1", kFirstPreset, Bits(-1), kFirstPreset, "the preset -1 is not 0 to 87"},
    {"style 6", kFirstPreset + 4, 6, kFirstPreset + 4, "the style 6 is not 0 to 5"},
    {"a NaN in a step's matrix", kFreeFormSteps + 5 * std::size_t{120} + 60, kNaN,
     kFreeFormSteps + 5 * std::size_t{120}, "step 5 has a value"},
    {"a step's forward too short", kFreeFormSteps + 120 + 24, Bits(0.2f), kFreeFormSteps + 120,
     "step 1 has a value"},
    {"the cursor on a spline the image lacks", kTrackState + 8, 2, kTrackState + 8,
     "the placement cursor's spline index 2 is not 0 to 1"},
    {"a NaN cursor distance", kTrackState + 12, kNaN, kTrackState + 12, "the placement cursor's distance"},
    {"support count -1", kTrackState + 16, Bits(-1), kTrackState + 16, "support count -1 is negative"},
    {"support count 3 in the bytes of one", kTrackState + 16, 3, kTrackState + 16,
     "3 support records need at least 399 bytes, 287 are left"},
    {"type 20", kSupport, 20, kSupport, "the support type 20 is not 0 to 19"},
    {"a support beyond the world", kSupport + 12, Bits(-5000.0f), kSupport + 4,
     "the support's position lies outside the world"},
    {"an up vector of length 3", kSupport + 32, Bits(3.0f), kSupport + 28,
     "the support's up vector is not of length"},
    {"a support on a spline the image lacks", kSupport + 40, Bits(-1), kSupport + 40,
     "the support's spline index -1 is not 0 to 1"},
    {"description count 2", kSupport + 48, 2, kSupport + 48, "description count 2 is not 1"},
    {"description count 0", kSupport + 48, 0, kSupport + 48, "description count 0 is not 1"},
    {"cylinder count -1", kCylinderCount, Bits(-1), kCylinderCount, "cylinder count -1 is below 1"},
    {"cylinder count 0", kCylinderCount, 0, kCylinderCount, "cylinder count 0 is below 1"},
    {"cylinder count 10^6", kCylinderCount, 1'000'000, kCylinderCount,
     "1000000 cylinder records need at least 77000000 bytes, 231 are left"},
    {"a NaN radius", kFirstCylinder, kNaN, kFirstCylinder, "a cylinder's radius is not a finite"},
    {"a zero direction", kFirstCylinder + 28, 0, kFirstCylinder + 24,
     "a cylinder's direction is not of length"},
    {"link 99", kSecondCylinder + 45, 99, kCylinderCount, "the support's cylinders cannot be built"},
    {"join 7", kFirstCylinder + 37, 7, kCylinderCount, "the support's cylinders cannot be built"},
    {"two sides", kFirstCylinder + 8, 2, kCylinderCount, "the support's cylinders cannot be built"},
    {"a NaN end point", kSecondCylinder + 65, kNaN, kSecondCylinder + 65,
     "a cylinder's end point is not finite"},
};

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique.
INSTANTIATE_TEST_SUITE_P(Cases, HostileImageTest, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.what)) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                     // Signs and spaces vanish: "preset -1" becomes "preset1", so
                                     // a new case called "preset 1" would clash with it.
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
