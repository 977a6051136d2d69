/*
 * Checks bone animation clips at two levels: sampling a channel's keys at a given time, and the
 * clip file format. SampleKeys writes the sampled scale, rotation, translation and local matrix
 * into the frame that the channel's bone pointer names, so the tests attach a frame first and read
 * the results from it. The file tests build byte buffers, valid or damaged, and compare what
 * ReadClipFile delivers with expected values or exact error texts. The same damaged buffers are
 * then written to disk to check that the tbBonesAnimation constructor turns each of them into a
 * fatal error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/BonesMeshData/BonesSkeleton.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "platform/math/Math.h"
#include "platform/os/Fatal.h"
#include "platform/os/LittleEndian.h"

namespace {

using bones_test::Elements;
using bones_test::ExpectNear;
using platform::math::Matrix;
using platform::math::Quat;
using platform::math::Vec3;
using Tamber::Mesh::tbBonesAnimation;
using Tamber::Mesh::tbBonesChannel;
using Tamber::Mesh::tbBonesClipData;
using Tamber::Mesh::tbBonesFrame;
using Tamber::Mesh::tbBonesRotationKey;
using Tamber::Mesh::tbBonesVectorKey;

// A frame at rest with scale 2 and a translation (5, 6, 7), turned a quarter
// about x.
tbBonesFrame RestFrame() {
    // The product applies left to right: scale, then rotation, then translation. The rest values
    // are taken from the same matrix, because SampleKeys falls back on them for a kind that has no
    // keys.
    tbBonesFrame frame;
    frame.fileMatrix = platform::math::Scaling(2.0f, 2.0f, 2.0f) *
                       platform::math::RotationX(bones_test::kPi / 2.0f) *
                       platform::math::Translation(5.0f, 6.0f, 7.0f);
    frame.localPose = frame.fileMatrix;
    platform::math::Decompose(frame.fileMatrix, frame.restScale, frame.restRotation, frame.restTranslation);
    return frame;
}

Vec3 SamplePosition(std::vector<tbBonesVectorKey> keys, float time) {
    tbBonesFrame frame = RestFrame();
    tbBonesChannel channel;
    channel.positionKeys = std::move(keys);
    channel.bone = &frame;
    tbBonesAnimation::SampleKeys(channel, time);
    return frame.currentTranslation;
}

struct SampleCase {
    const char* what;
    std::vector<tbBonesVectorKey> keys;
    float time;
    Vec3 expected;
};

TEST(BonesKeySampling, InterpolatesWrapsAndClampsAsTheKeysSay) {
    const std::vector<tbBonesVectorKey> three = {
        {0, {0.0f, 0.0f, 0.0f}}, {100, {10.0f, 20.0f, 30.0f}}, {200, {20.0f, 0.0f, 0.0f}}};
    const std::vector<tbBonesVectorKey> late = {{50, {1.0f, 2.0f, 3.0f}}, {150, {3.0f, 4.0f, 5.0f}}};
    // A time wraps by the last key's time before the lookup: 1030 mod 200 = 30, which is 0.3 of
    // the way from key 0 to key 100 and gives (3, 6, 9). Time 200 wraps to 0 and so gives the
    // first key; in the late list 20 lies before key 50 and gives that key unblended. When the
    // last key's time is 0 there is nothing to wrap by, and the first key is used.
    const std::vector<SampleCase> cases = {
        {"between the first two keys", three, 50.0f, {5.0f, 10.0f, 15.0f}},
        {"at a key", three, 100.0f, {10.0f, 20.0f, 30.0f}},
        {"between the last two keys", three, 150.0f, {15.0f, 10.0f, 15.0f}},
        {"at the last key's time: the first key again", three, 200.0f, {0.0f, 0.0f, 0.0f}},
        {"past the last key: wrapped by its time", three, 250.0f, {5.0f, 10.0f, 15.0f}},
        {"several periods on", three, 1030.0f, {3.0f, 6.0f, 9.0f}},
        {"before the first key: the first key, not a blend from the last", late, 20.0f, {1.0f, 2.0f, 3.0f}},
        {"keys 0 and 100 at 150: halfway",
         {{0, {0.0f, 0.0f, 0.0f}}, {100, {8.0f, 8.0f, 8.0f}}},
         150.0f,
         {4.0f, 4.0f, 4.0f}},
        {"keys 0 and 100 at 100: the first key",
         {{0, {0.0f, 0.0f, 0.0f}}, {100, {8.0f, 8.0f, 8.0f}}},
         100.0f,
         {0.0f, 0.0f, 0.0f}},
        {"one key at time 0", {{0, {7.0f, 8.0f, 9.0f}}}, 37.0f, {7.0f, 8.0f, 9.0f}},
        {"one key later than 0", {{40, {7.0f, 8.0f, 9.0f}}}, 100.0f, {7.0f, 8.0f, 9.0f}},
        {"last key at time 0 after another: the first key",
         {{0, {1.0f, 1.0f, 1.0f}}, {0, {9.0f, 9.0f, 9.0f}}},
         12.0f,
         {1.0f, 1.0f, 1.0f}},
        {"keys at equal times: no division",
         {{0, {1.0f, 1.0f, 1.0f}},
          {10, {2.0f, 2.0f, 2.0f}},
          {10, {3.0f, 3.0f, 3.0f}},
          {20, {4.0f, 4.0f, 4.0f}}},
         15.0f,
         {3.5f, 3.5f, 3.5f}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 sampled = SamplePosition(c.keys, c.time);
        ExpectNear(sampled, c.expected);
        // Two keys at time 10 span no time, so dividing by their distance would give infinity or
        // NaN. At 15 the lookup has to start from the later of them: halfway from 3 to 4 is 3.5.
        EXPECT_TRUE(std::isfinite(sampled.x) && std::isfinite(sampled.y) && std::isfinite(sampled.z));
    }
}

TEST(BonesKeySampling, EachKindWrapsAtItsOwnLastKeyTime) {
    tbBonesFrame frame = RestFrame();
    tbBonesChannel channel;
    channel.scaleKeys = {{0, {1.0f, 1.0f, 1.0f}}, {100, {3.0f, 3.0f, 3.0f}}};
    channel.positionKeys = {{0, {0.0f, 0.0f, 0.0f}}, {300, {30.0f, 0.0f, 0.0f}}};
    channel.bone = &frame;

    tbBonesAnimation::SampleKeys(channel, 150.0f);
    // Scale: 150 mod 100 = 50, halfway; position: 150 of 300.
    ExpectNear(frame.currentScale, {2.0f, 2.0f, 2.0f});
    ExpectNear(frame.currentTranslation, {15.0f, 0.0f, 0.0f});
    // The channel has no rotation keys, so the matrix leaves rotation out altogether; the rest
    // frame's quarter turn about x does not appear in it.
    const Matrix expected =
        platform::math::Scaling(2.0f, 2.0f, 2.0f) * platform::math::Translation(15.0f, 0.0f, 0.0f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(frame.localPose.m[r][c], expected.m[r][c], 1e-5f);
        }
    }

    // One time, two periods: 310 mod 100 = 10 gives scale 1 + 0.1 x 2 = 1.2, and 310 mod 300 = 10
    // gives x = 30 x 10 / 300 = 1.
    tbBonesAnimation::SampleKeys(channel, 310.0f);
    ExpectNear(frame.currentScale, {1.2f, 1.2f, 1.2f});
    ExpectNear(frame.currentTranslation, {1.0f, 0.0f, 0.0f});
}

// Negating only w of a unit quaternion gives the opposite turn, so the stored form and the matrix
// differ in direction. They are checked separately: currentRotation against the stored form,
// localPose against the turn it produces.
TEST(BonesKeySampling, RotationKeysSlerpAndTheMatrixTurnsByTheNegatedW) {
    tbBonesFrame frame = RestFrame();
    tbBonesChannel channel;
    channel.rotationKeys = {{0, bones_test::StoredZRotation(0.0f)},
                            {100, bones_test::StoredZRotation(bones_test::kPi / 2.0f)}};
    channel.bone = &frame;

    tbBonesAnimation::SampleKeys(channel, 50.0f);

    // The current rotation keeps the slerp result as stored.
    const Quat stored = bones_test::StoredZRotation(bones_test::kPi / 4.0f);
    EXPECT_NEAR(frame.currentRotation.z, stored.z, 1e-5f);
    EXPECT_NEAR(frame.currentRotation.w, stored.w, 1e-5f);
    // Only rotation keys: rest scale and translation stand in, the matrix is
    // the 45-degree turn about z followed by the rest translation.
    ExpectNear(frame.currentScale, frame.restScale);
    ExpectNear(frame.currentTranslation, frame.restTranslation);
    const Matrix expected =
        platform::math::RotationZ(bones_test::kPi / 4.0f) * platform::math::Translation(5.0f, 6.0f, 7.0f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(frame.localPose.m[r][c], expected.m[r][c], 1e-5f);
        }
    }
}

TEST(BonesKeySampling, PositionKeysAloneGiveAPureTranslation) {
    tbBonesFrame frame = RestFrame();
    tbBonesChannel channel;
    channel.positionKeys = {{0, {1.0f, 2.0f, 3.0f}}};
    channel.bone = &frame;
    tbBonesAnimation::SampleKeys(channel, 5.0f);
    const Matrix expected = platform::math::Translation(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(Elements(frame.localPose), Elements(expected));
    ExpectNear(frame.currentScale, frame.restScale);
    EXPECT_EQ(Elements(frame.currentRotation), Elements(frame.restRotation));
}

TEST(BonesKeySampling, AChannelWithoutKeysWritesTheRestValuesAndKeepsTheMatrix) {
    tbBonesFrame frame = RestFrame();
    // The 9s and the shifted matrix differ from the rest pose, so the test can see that the scale
    // is overwritten and the matrix is not.
    frame.currentScale = {9.0f, 9.0f, 9.0f};
    frame.localPose = platform::math::Translation(100.0f, 0.0f, 0.0f);
    const Matrix before = frame.localPose;
    tbBonesChannel channel;
    channel.bone = &frame;
    tbBonesAnimation::SampleKeys(channel, 5.0f);
    ExpectNear(frame.currentScale, frame.restScale);
    ExpectNear(frame.currentTranslation, {5.0f, 6.0f, 7.0f});
    EXPECT_EQ(Elements(frame.localPose), Elements(before));
}

// Hip has a different number of keys of each kind (1, 2 and 3), so mixed-up counts would show.
// Knee has none, which covers a record made of its fixed part alone.
tbBonesClipData SampleClip() {
    tbBonesClipData clip;
    clip.headerValue = 77;
    clip.length = 480.0f;
    tbBonesChannel hip;
    hip.boneName = "Hip";
    hip.scaleKeys = {{0, {1.0f, 1.0f, 1.0f}}};
    hip.rotationKeys = {{0, {0.0f, 0.0f, 0.0f, 1.0f}}, {240, {0.0f, 1.0f, 0.0f, 0.0f}}};
    hip.positionKeys = {{0, {0.0f, 1.0f, 0.0f}}, {120, {0.0f, 2.0f, 0.0f}}, {480, {0.0f, 1.0f, 0.0f}}};
    tbBonesChannel knee;
    knee.boneName = "Knee";
    clip.channels = {hip, knee};
    return clip;
}

TEST(BonesClipFile, ReadsWhatWasWritten) {
    const tbBonesClipData clip = SampleClip();
    const std::vector<std::uint8_t> bytes = Tamber::Mesh::WriteClipFile(clip);
    // The header takes 8 bytes, and each bone 272 fixed bytes: a 256-byte name and four 4-byte
    // numbers. A scale or position key takes 16 bytes and a rotation key 20, so Hip adds 16 + 2 x
    // 20 + 3 x 16, and the total is 656.
    EXPECT_EQ(bytes.size(), 8u + (272u + 16u + 40u + 48u) + 272u);
    tbBonesClipData read;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadClipFile(bytes, read, error)) << error;
    EXPECT_EQ(read.headerValue, 77);
    EXPECT_EQ(read.length, 480.0f);
    ASSERT_EQ(read.channels.size(), 2u);
    EXPECT_EQ(read.channels[0].boneName, "Hip");
    ASSERT_EQ(read.channels[0].positionKeys.size(), 3u);
    EXPECT_EQ(read.channels[0].positionKeys[1].time, 120u);
    EXPECT_EQ(read.channels[0].positionKeys[1].value.y, 2.0f);
    ASSERT_EQ(read.channels[0].rotationKeys.size(), 2u);
    EXPECT_EQ(read.channels[0].rotationKeys[1].value.y, 1.0f);
    EXPECT_EQ(read.channels[1].boneName, "Knee");
    EXPECT_FALSE(read.channels[1].HasKeys());
}

// A one-bone clip of 280 bytes whose counts are given as written.
std::vector<std::uint8_t> OneBone(std::int32_t more, std::int32_t scale, std::int32_t rotation,
                                  std::int32_t position) {
    // Zero filling also ends the name after "Spine". The header value is at 0, the length at 4,
    // the name at 8, the more value at 264 and the three counts after it. The counts are adjacent
    // only because there are no keys here; otherwise each count is followed by its own keys.
    std::vector<std::uint8_t> bytes(280, 0);
    platform::os::PutFloat(bytes.data() + 4, 480.0f);
    std::memcpy(bytes.data() + 8, "Spine", 5);
    platform::os::PutU32(bytes.data() + 264, static_cast<std::uint32_t>(more));
    platform::os::PutU32(bytes.data() + 268, static_cast<std::uint32_t>(scale));
    platform::os::PutU32(bytes.data() + 272, static_cast<std::uint32_t>(rotation));
    platform::os::PutU32(bytes.data() + 276, static_cast<std::uint32_t>(position));
    return bytes;
}

TEST(BonesClipFile, CountsBelowOneHaveNoKeysAndAnyMoreButOneEndsTheList) {
    // Only a more value of 1 announces another record, so 2 and -1 end the list just as 0 does. A
    // negative count means no keys and takes no extra bytes: the buffer ends right after the
    // position count, and the reader accepts it.
    for (const auto& [more, rotation] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, -3}, {-1, -3}}) {
        SCOPED_TRACE(testing::Message() << "more " << more << ", rotation count " << rotation);
        tbBonesClipData clip;
        std::string error;
        ASSERT_TRUE(Tamber::Mesh::ReadClipFile(OneBone(more, 0, rotation, 0), clip, error)) << error;
        ASSERT_EQ(clip.channels.size(), 1u);
        EXPECT_EQ(clip.channels[0].boneName, "Spine");
        EXPECT_FALSE(clip.channels[0].HasKeys());
        EXPECT_EQ(clip.length, 480.0f);
    }
}

struct CorruptClip {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

std::vector<CorruptClip> CorruptClips() {
    const std::vector<std::uint8_t> good = Tamber::Mesh::WriteClipFile(SampleClip());
    std::vector<CorruptClip> cases;
    cases.push_back({"empty", {}, "offset 0: the file ends inside the header value"});
    cases.push_back({"only the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 8),
                     "offset 8: the file ends inside the bone name"});
    std::vector<std::uint8_t> name = OneBone(0, 0, 0, 0);
    std::memset(name.data() + 8, 'a', 256);
    cases.push_back(
        {"a name without its zero", name, "offset 8: the bone name does not end within its 256 bytes"});
    cases.push_back({"a count past the end", OneBone(0, 0, 5, 0),
                     "offset 272: 5 rotation keys need 100 bytes, 4 are left"});
    // 2147483647 x 16 does not fit in 32 bits, so the size has to be worked out in a wider type; a
    // wrapped product could look small enough to pass.
    cases.push_back({"a huge count", OneBone(0, 0x7fffffff, 0, 0),
                     "offset 268: 2147483647 scale keys need 34359738352 bytes, 8 are left"});
    cases.push_back({"a second record announced but missing", OneBone(1, 0, 0, 0),
                     "offset 280: the file ends inside the bone name"});
    // Of 656 bytes 376 remain. Hip's position count is at 332 and its keys start at 336, which
    // leaves 40 of the 48 bytes.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 280);
    cases.push_back({"cut inside the keys", cut, "offset 332: 3 position keys need 48 bytes, 40 are left"});
    std::vector<std::uint8_t> nan = good;
    platform::os::PutFloat(nan.data() + 4, std::numeric_limits<float>::quiet_NaN());
    cases.push_back({"a length that is not a number", nan, "offset 4: the length is not a finite number"});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back(
        {"a byte after the last record", longer, "offset 656: 1 bytes follow the last bone record"});
    return cases;
}

TEST(BonesClipFile, RefusesCorruptFilesSayingWhatIsWrongWhere) {
    for (const CorruptClip& c : CorruptClips()) {
        SCOPED_TRACE(c.what);
        tbBonesClipData clip;
        // A marker value: a refused file has to leave the caller's clip as it was, not half
        // filled.
        clip.length = 5.0f;
        std::string error;
        EXPECT_FALSE(Tamber::Mesh::ReadClipFile(c.bytes, clip, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(clip.length, 5.0f);
        EXPECT_TRUE(clip.channels.empty());
    }
}

class BonesAnimationProcess : public bones_test::RootTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::path path = wc_test::FreshTempFolder("whirlcrest-clips") / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before the path goes back to a test that reads the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

TEST_F(BonesAnimationProcess, ReadsItsFileThroughTheFileManager) {
    const std::filesystem::path path = Write("walk.bon", Tamber::Mesh::WriteClipFile(SampleClip()));
    const Tamber::tbDescBonesAnimation desc(L"Walk", path.wstring());
    tbBonesAnimation clip(&desc);
    EXPECT_EQ(clip.GetName(), L"Walk");
    EXPECT_EQ(clip.GetLength(), 480.0f);
    EXPECT_EQ(clip.GetHeaderValue(), 77);
    ASSERT_NE(clip.FindChannel("Knee"), nullptr);
    // Bone names are matched case-sensitively.
    EXPECT_EQ(clip.FindChannel("knee"), nullptr);
}

TEST_F(BonesAnimationProcess, EveryCorruptFileIsFatalNamingTheFile) {
    int index = 0;
    for (const CorruptClip& c : CorruptClips()) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = Write("corrupt" + std::to_string(index++) + ".bon", c.bytes);
        const Tamber::tbDescBonesAnimation desc(L"Bad", path.wstring());
        const std::string message = platform::os::CaptureFatalMessage([&] { tbBonesAnimation clip(&desc); });
        // An empty file gets the message for a file that cannot be opened, so the reader's own
        // error for empty input does not appear here. In the other cases the reader's text follows
        // the path.
        const std::string expected = c.bytes.empty()
                                         ? "Unable to open bones animation file " + path.string()
                                         : "Bones animation did not load: " + path.string() + ": " + c.error;
        EXPECT_EQ(message, expected);
    }
}

TEST_F(BonesAnimationProcess, MissingFileAndMissingDescAreFatal) {
    const Tamber::tbDescBonesAnimation desc(L"Gone", L"Animations\\NoSuchClip.bon");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tbBonesAnimation clip(&desc); }),
              "Unable to open bones animation file Animations\\NoSuchClip.bon");
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbBonesAnimation clip(nullptr); }),
              "BonesAnimation constructor error");
}

}  // namespace
