/*
 * Checks the options file from both ends: the bytes EncodeOptions lays down, and what
 * DecodeOptions accepts back. WriteOptions and ReadOptions put the same bytes through the disk.
 * Many tests start from Changed(), whose fields differ from the defaults, shorten or damage its
 * encoding, and compare the result with a tbOptions2 built by hand, so a field wrongly reset or
 * wrongly kept shows up. Device settings are judged against the display modes in Environment() and
 * fall back to its current settings.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/framework/Options/OptionsFile.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace fs = std::filesystem;
using namespace Tamber::Framework;

namespace {

fs::path FreshFolder() {
    return wc_test::FreshTempFolder("wc-options-tests");
}

// Stores the least significant byte first whatever the host's byte order, so 1000 (0x3E8) becomes
// E8 03 00 00. It overwrites in place and checks nothing: offset + 3 must lie inside the vector.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 2] = static_cast<std::uint8_t>(value >> 16);
    bytes[offset + 3] = static_cast<std::uint8_t>(value >> 24);
}

// Copies the bit pattern and converts nothing: 10.0f is 0x41200000 and lands as 00 00 20 41.
void PutFloat(std::vector<std::uint8_t>& bytes, std::size_t offset, float value) {
    Put32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

// The order is width, height, sample count, windowed, refresh rate, interval. Each value differs
// from the one in Changed(), so a fallback to these cannot be mistaken for the file's own
// settings.
const tbDeviceSettings kCurrent{1024, 768, 0, true, 0, 1};

// 1920x1080 appears twice because a mode is a size together with a rate. Without stereoAvailable a
// stored stereo mode of 1 is read as 0, so tests that expect Changed() back must pass true.
tbOptionsEnvironment Environment(bool stereoAvailable = false) {
    tbOptionsEnvironment environment;
    environment.currentDeviceSettings = kCurrent;
    environment.displayModes = {{1024, 768, 60}, {1280, 1024, 60}, {1920, 1080, 60}, {1920, 1080, 75}};
    environment.stereoAvailable = stereoAvailable;
    return environment;
}

// Options unlike the defaults in every field.
tbOptions2 Changed() {
    tbOptions2 options;
    options.controlSensitivity = 0.75f;
    options.trees = 0;
    options.wind = 0;
    options.music = 0;
    options.stereo = 1;
    options.stereoMode = 1;
    options.stereoValueA = 42.5f;
    options.stereoValueB = 0.35f;
    // Must stay valid in Environment(), where 1920x1080 at 75 Hz is offered; otherwise round trips
    // would come back with kCurrent.
    options.deviceSettings = {1920, 1080, 4, false, 75, 0};
    return options;
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(file, bytes, error)) << error;
}

}  // namespace

// Pins the layout against a second description written by hand. A round trip alone would miss an
// offset moved in the encoder and decoder alike.
TEST(OptionsFile, TheDefaultFileHasTheGoldenBytes) {
    tbOptions2 options;
    options.deviceSettings = {1280, 1024, 2, true, 60, 1};
    const std::vector<std::uint8_t> bytes = EncodeOptions(options);
    ASSERT_EQ(bytes.size(), 2204u);

    // Spot checks of the raw bytes, little-endian.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{0xE8, 0x03, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.begin() + 48),
              (std::vector<std::uint8_t>{0x9A, 0x99, 0x99, 0x3E}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 68, bytes.begin() + 72),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x20, 0x41}));

    // Starts at zero, so a byte not set below is required to be zero in the file, including the
    // skipped device slots and the tail from 158 on.
    std::vector<std::uint8_t> expected(2204, 0);
    Put32(expected, 0, 1000);
    const float reserved[9] = {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 9; ++i) {
        PutFloat(expected, 8 + 4 * i, reserved[i]);
    }
    PutFloat(expected, 44, 0.3f);
    PutFloat(expected, 48, 1.0f);
    PutFloat(expected, 52, 1.0f);
    expected[56] = 1;  // trees
    expected[57] = 1;  // wind
    expected[58] = 1;  // reserved switch
    expected[59] = 1;  // music
    expected[60] = 0;  // stereo
    Put32(expected, 64, 0);
    PutFloat(expected, 68, 10.0f);
    PutFloat(expected, 72, 0.2f);
    Put32(expected, 92, 1280);
    Put32(expected, 96, 1024);
    Put32(expected, 108, 2);
    Put32(expected, 124, 1);
    Put32(expected, 140, 60);
    Put32(expected, 144, 1);
    for (int i = 0; i < 10; ++i) {
        expected[148 + i] = 1;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(bytes[i], expected[i]) << "file offset " << i;
    }
}

TEST(OptionsFile, NonDefaultOptionsSurviveAWriteAndARead) {
    // Nothing here creates the Profile folder, so WriteOptions has to make the missing parent.
    const fs::path file = FreshFolder() / "Profile" / "WCR_Options.wcr";
    ASSERT_EQ(WriteOptions(Changed(), file), 1);
    EXPECT_EQ(fs::file_size(file), 2204u);
    tbOptions2 read;
    EXPECT_EQ(ReadOptions(read, Environment(true), file), 1);
    EXPECT_EQ(read, Changed());
}

// ReadOptions returns 1 in all four cases: an unusable file only means defaults. A missing or
// empty file counts as normal and stays silent, while a short or foreign one costs one warning.
TEST(OptionsFile, AMissingEmptyTruncatedOrForeignFileLeavesTheDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool warns;
    };
    std::vector<std::uint8_t> wrongVersion = EncodeOptions(Changed());
    Put32(wrongVersion, 0, 999);
    std::vector<std::uint8_t> truncated = EncodeOptions(Changed());
    // One byte under the 200 that decoding needs.
    truncated.resize(199);
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, false},
        {"empty", [](const fs::path& file) { std::ofstream(file).close(); }, false},
        {"truncated", [&](const fs::path& file) { WriteBytes(file, truncated); }, true},
        {"wrong version", [&](const fs::path& file) { WriteBytes(file, wrongVersion); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = FreshFolder() / c.name;
        c.make(file);
        // Reset after the file is made, so that only warnings from the read are counted.
        platform::os::ResetWarningsForTests();
        tbOptions2 options;
        EXPECT_EQ(ReadOptions(options, Environment(true), file), 1);
        tbOptions2 expected;
        expected.deviceSettings = kCurrent;
        EXPECT_EQ(options, expected);
        EXPECT_EQ(platform::os::WarningCount(), c.warns ? 1 : 0);
    }
}

// On failure DecodeOptions returns false, adds one message and leaves the caller's options as they
// were. The 150 zero bytes also carry a wrong version, 0, yet the single message is about the
// length.
TEST(OptionsFile, AWholeFileFailureNamesTheFileAndTheReason) {
    std::vector<std::uint8_t> wrongVersion = EncodeOptions(tbOptions2{});
    Put32(wrongVersion, 0, 1001);
    const std::vector<std::uint8_t> shortFile(150, 0);
    const std::pair<const std::vector<std::uint8_t>*, std::string> cases[] = {
        {&wrongVersion, "\"opt.wcr\": offset 0: the options file has version 1001, expected 1000"},
        {&shortFile, "\"opt.wcr\": the options file is 150 bytes long, shorter than the 200"},
    };
    for (const auto& [bytes, expected] : cases) {
        tbOptions2 options = Changed();
        std::vector<std::string> messages;
        EXPECT_FALSE(DecodeOptions(*bytes, Environment(), "opt.wcr", options, messages));
        EXPECT_EQ(options, Changed()) << "nothing half-read is kept";
        ASSERT_EQ(messages.size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on.
        EXPECT_EQ(messages[0].rfind(expected, 0), 0u) << messages[0];
    }
}

TEST(OptionsFile, AFileOfAVersionAndARecordIsEnough) {
    const fs::path file = FreshFolder() / "short.wcr";
    std::vector<std::uint8_t> bytes = EncodeOptions(Changed());
    bytes.resize(200);
    WriteBytes(file, bytes);
    tbOptions2 options;
    ReadOptions(options, Environment(true), file);
    EXPECT_EQ(options, Changed());
}

// A bad field does not fail the file: DecodeOptions still returns true, keeps the other fields and
// adds one message. With trees, Changed() stores 0, the spoiled byte says 2, and the default 1
// must be read.
TEST(OptionsFile, EachBadFieldFallsBackToItsDefaultAlone) {
    struct Case {
        const char* name;
        // The offset the message must name, which can differ from the one spoiled: a bad rate is
        // written at 140 but reported at 92, where the width is, because size and rate are checked
        // together as a mode.
        std::size_t offset;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        std::function<void(tbOptions2&)> expect;  // turns Changed() into what must be read
    };
    // NaN compares false with both limits, so a check that only rejects values below the minimum
    // or above the maximum would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto defaults = tbOptions2{};
    // Device settings are dropped as a block: one bad member, such as 17 samples, brings back all
    // six values of kCurrent.
    const Case cases[] = {
        {"sensitivity above 1", 44, [](auto& b) { PutFloat(b, 44, 1.5f); },
         [&](auto& o) { o.controlSensitivity = defaults.controlSensitivity; }},
        {"sensitivity not a number", 44, [&](auto& b) { PutFloat(b, 44, nan); },
         [&](auto& o) { o.controlSensitivity = defaults.controlSensitivity; }},
        {"trees 2", 56, [](auto& b) { b[56] = 2; }, [](auto& o) { o.trees = 1; }},
        {"wind 255", 57, [](auto& b) { b[57] = 255; }, [](auto& o) { o.wind = 1; }},
        {"music 7", 59, [](auto& b) { b[59] = 7; }, [](auto& o) { o.music = 1; }},
        {"stereo 3", 60, [](auto& b) { b[60] = 3; }, [](auto& o) { o.stereo = 0; }},
        {"stereo mode 2", 64, [](auto& b) { Put32(b, 64, 2); }, [](auto& o) { o.stereoMode = 0; }},
        {"stereo A above 100", 68, [](auto& b) { PutFloat(b, 68, 100.5f); },
         [&](auto& o) { o.stereoValueA = defaults.stereoValueA; }},
        {"stereo A negative", 68, [](auto& b) { PutFloat(b, 68, -1.0f); },
         [&](auto& o) { o.stereoValueA = defaults.stereoValueA; }},
        {"stereo B above 0.5", 72, [](auto& b) { PutFloat(b, 72, 0.6f); },
         [&](auto& o) { o.stereoValueB = defaults.stereoValueB; }},
        {"windowed 2", 124, [](auto& b) { Put32(b, 124, 2); }, [](auto& o) { o.deviceSettings = kCurrent; }},
        {"interval immediate", 144, [](auto& b) { Put32(b, 144, 0x80000000u); },
         [](auto& o) { o.deviceSettings = kCurrent; }},
        {"multisample 17", 108, [](auto& b) { Put32(b, 108, 17); },
         [](auto& o) { o.deviceSettings = kCurrent; }},
        {"mode not offered", 92, [](auto& b) { Put32(b, 92, 1234); },
         [](auto& o) { o.deviceSettings = kCurrent; }},
        {"rate not offered", 92, [](auto& b) { Put32(b, 140, 144); },
         [](auto& o) { o.deviceSettings = kCurrent; }},
        {"window too large", 92,
         [](auto& b) {
             // Changed() is full screen, so the windowed flag must be set too for the window size
             // rule to apply; 2560 exceeds the widest mode, 1920.
             Put32(b, 124, 1);
             Put32(b, 92, 2560);
         },
         [](auto& o) { o.deviceSettings = kCurrent; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = EncodeOptions(Changed());
        c.spoil(bytes);
        tbOptions2 options;
        std::vector<std::string> messages;
        ASSERT_TRUE(DecodeOptions(bytes, Environment(true), "opt.wcr", options, messages));
        tbOptions2 expected = Changed();
        c.expect(expected);
        EXPECT_EQ(options, expected);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("\"opt.wcr\": offset " + std::to_string(c.offset) + ":"),
                  std::string::npos)
            << messages[0];
    }
}

// 800x600 is not an offered mode; a window only has to be no larger than one.
TEST(OptionsFile, AWindowThatFitsADisplayIsAccepted) {
    tbOptions2 options = Changed();
    options.deviceSettings = {800, 600, 0, true, 0, 1};
    tbOptions2 read;
    std::vector<std::string> messages;
    ASSERT_TRUE(DecodeOptions(EncodeOptions(options), Environment(true), "opt.wcr", read, messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read.deviceSettings, options.deviceSettings);
}

// The settings pass through EncodeOptions, which must write bad values unchanged and leave the
// judging to DecodeOptions. Full screen needs size and rate to match one entry together: 75 Hz
// exists, but only for 1920x1080, so 1024x768 at 75 is refused. A rate of 0 matches on size alone,
// and sample counts from 0 to 16 pass.
TEST(OptionsFile, TheDeviceSettingsAreHeldToTheOfferedModesOnBothSidesOfEachLimit) {
    // The offered modes: 1024x768, 1280x1024 and 1920x1080 at 60 Hz, and 1920x1080 at 75 Hz.
    struct Case {
        const char* what;
        tbDeviceSettings settings;
        bool kept;
    };
    const Case cases[] = {
        {"a window as large as a mode", {1920, 1080, 0, true, 0, 1}, true},
        {"a window one wider than any mode", {1921, 1080, 0, true, 0, 1}, false},
        {"a window one taller than any mode", {1920, 1081, 0, true, 0, 1}, false},
        {"full screen on a mode", {1280, 1024, 0, false, 60, 1}, true},
        {"full screen one short of a mode", {1280, 1023, 0, false, 60, 1}, false},
        {"full screen at the display's rate", {1920, 1080, 0, false, 0, 1}, true},
        {"full screen at a rate that mode lacks", {1024, 768, 0, false, 75, 1}, false},
        {"no multisampling", {1024, 768, 0, false, 60, 1}, true},
        {"16 samples", {1024, 768, 16, false, 60, 1}, true},
        {"17 samples", {1024, 768, 17, false, 60, 1}, false},
        {"a negative sample count", {1024, 768, -1, false, 60, 1}, false},
    };
    for (const Case& c : cases) {
        tbOptions2 options = Changed();
        options.deviceSettings = c.settings;
        tbOptions2 read;
        std::vector<std::string> messages;
        ASSERT_TRUE(DecodeOptions(EncodeOptions(options), Environment(true), "opt.wcr", read, messages))
            << c.what;
        EXPECT_EQ(read.deviceSettings, c.kept ? c.settings : kCurrent) << c.what;
        EXPECT_EQ(messages.size(), c.kept ? 0u : 1u) << c.what;
    }
}

// Unlike a stored mode of 2, a stored 1 is a legal value, so turning it into 0 adds no message.
TEST(OptionsFile, DriverStereoWithoutAStereoDriverBecomesSideBySide) {
    for (bool available : {false, true}) {
        tbOptions2 read;
        std::vector<std::string> messages;
        ASSERT_TRUE(
            DecodeOptions(EncodeOptions(Changed()), Environment(available), "opt.wcr", read, messages));
        EXPECT_EQ(read.stereoMode, available ? 1 : 0);
        EXPECT_TRUE(messages.empty());
    }
}

TEST(OptionsFile, TheWindowHandleAndOtherDeviceSlotsAreIgnoredOnReading) {
    std::vector<std::uint8_t> bytes = EncodeOptions(Changed());
    // These are the 32-bit slots from 76 to 136 apart from 92, 96, 108 and 124, which hold width,
    // height, sample count and the windowed flag. EncodeOptions writes zeros here; other values
    // must neither change the result nor cause a message.
    for (std::size_t offset : {76u, 80u, 84u, 88u, 100u, 104u, 112u, 116u, 120u, 128u, 132u, 136u}) {
        Put32(bytes, offset, 0xDEADBEEFu);
    }
    tbOptions2 read;
    std::vector<std::string> messages;
    ASSERT_TRUE(DecodeOptions(bytes, Environment(true), "opt.wcr", read, messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read, Changed());
}

TEST(OptionsFile, AFailedWriteReturnsZeroAndKeepsTheOldFile) {
    const fs::path file = FreshFolder() / "WCR_Options.wcr";
    ASSERT_EQ(WriteOptions(Changed(), file), 1);
    // A folder under the temporary file's name makes the write fail before the real file is
    // replaced. This depends on the writer appending .tmp to the full file name.
    fs::create_directories(file.string() + ".tmp");
    EXPECT_EQ(WriteOptions(tbOptions2{}, file), 0);
    tbOptions2 read;
    ReadOptions(read, Environment(true), file);
    EXPECT_EQ(read, Changed());
}

TEST(OptionsFile, TheFileLivesInTheProfileFolderOfTheSaveFolder) {
    EXPECT_EQ(OptionsFilePath(),
              platform::os::SaveFolder() / "Quenfield" / "WCR" / "Profile" / "WCR_Options.wcr");
    // Removed first, so the size checked below can only come from this write.
    fs::remove(OptionsFilePath());
    ASSERT_EQ(WriteOptions(tbOptions2{}), 1);
    EXPECT_EQ(fs::file_size(OptionsFilePath()), 2204u);
}
