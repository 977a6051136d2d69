/*
 * Converts the player's options to and from a fixed binary layout, and reads or writes that layout
 * on disk. Both directions use the same offset table, so a field's place is defined once. Reading
 * goes from ReadOptions through DecodeOptions to DecodeDeviceSettings, which checks the stored
 * mode against the modes the environment lists; problems are collected as text and logged at the
 * end. Writing encodes the whole image in memory before the file is touched.
 */
#include "engine/framework/Options/OptionsFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "platform/os/Files.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace Tamber::Framework {
namespace {

// Offsets in the file: the record image starts at 4, after the version.
namespace at {
constexpr std::size_t kVersion = 0;
constexpr std::size_t kRecord = 4;
// The offsets count from the start of the file, so these floats fill bytes 8 to 43 and the
// sensitivity follows at 44.
constexpr std::size_t kReservedValues = kRecord + 4;  // 9 floats
constexpr std::size_t kSensitivity = kRecord + 40;
constexpr std::size_t kReservedValue10 = kRecord + 44;
constexpr std::size_t kReservedValue11 = kRecord + 48;
constexpr std::size_t kTrees = kRecord + 52;
constexpr std::size_t kWind = kRecord + 53;
constexpr std::size_t kReservedSwitch = kRecord + 54;
constexpr std::size_t kMusic = kRecord + 55;
// One byte at offset 60. The mode after it starts at 64, and the three bytes between stay zero in
// a written file.
constexpr std::size_t kStereo = kRecord + 56;
constexpr std::size_t kStereoMode = kRecord + 60;
constexpr std::size_t kStereoValueA = kRecord + 64;
constexpr std::size_t kStereoValueB = kRecord + 68;
// The gaps before this slot and between the device slots are not read, and are written as zeros.
constexpr std::size_t kBackBufferWidth = kRecord + 88;
constexpr std::size_t kBackBufferHeight = kRecord + 92;
constexpr std::size_t kMultisampleType = kRecord + 104;
constexpr std::size_t kWindowed = kRecord + 120;
constexpr std::size_t kRefreshRate = kRecord + 136;
constexpr std::size_t kPresentationInterval = kRecord + 140;
constexpr std::size_t kReservedSwitches = kRecord + 144;  // 10 bytes
}  // namespace at

// EncodeOptions writes these into each file; DecodeOptions does not read them back.
constexpr float kReservedValueDefaults[9] = {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
constexpr int kReservedSwitchCount = 10;

using platform::os::GetF32;
using platform::os::GetI32;
using platform::os::PutF32;
using platform::os::PutI32;

// The wide parameter holds any 32-bit value unchanged, signed or unsigned: a stored flag of
// 0xFFFFFFFF is tested as 4294967295, not as -1.
bool IsZeroOrOne(std::int64_t value) {
    return value == 0 || value == 1;
}

// Both bounds are accepted; NaN and the infinities are refused.
bool InRange(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// A stored mode must be one the machine can show: full screen an offered
// mode (any rate when the rate is 0), windowed a window that fits an offered mode.
bool ModeExists(const tbDeviceSettings& settings, const std::vector<tbDisplayMode>& modes) {
    const std::int32_t rate = settings.fullScreenRefreshRate;
    // A zero or negative size would otherwise pass the windowed test, which only asks that the
    // window is no larger than a mode.
    if (settings.backBufferWidth <= 0 || settings.backBufferHeight <= 0) {
        return false;
    }
    // For a window the rate has to belong to some mode, not to the one it fits in. With modes 1920
    // by 1080 at 60 Hz and 1280 by 720 at 75 Hz, a 1600 by 900 window at 75 passes, while 1920 by
    // 1080 full screen at 75 does not.
    const bool rateOffered =
        rate == 0 || std::any_of(modes.begin(), modes.end(),
                                 [&](const tbDisplayMode& m) { return m.refreshRate == rate; });
    // With an empty mode list nothing passes, and DecodeOptions then falls back to the current
    // settings.
    return std::any_of(modes.begin(), modes.end(), [&](const tbDisplayMode& mode) {
        if (settings.windowed) {
            return rateOffered && settings.backBufferWidth <= mode.width &&
                   settings.backBufferHeight <= mode.height;
        }
        return settings.backBufferWidth == mode.width && settings.backBufferHeight == mode.height &&
               (rate == 0 || rate == mode.refreshRate);
    });
}

// Decodes the device-settings slots, or says what is wrong with them.
std::string DecodeDeviceSettings(std::span<const std::uint8_t> bytes, const tbOptionsEnvironment& environment,
                                 tbDeviceSettings& settings) {
    // The flag is tested over all four bytes, so a stray bit in an upper byte is refused rather
    // than ignored.
    const std::uint32_t windowed = platform::os::GetU32(bytes.data() + at::kWindowed);
    const std::uint32_t interval = platform::os::GetU32(bytes.data() + at::kPresentationInterval);
    const std::int32_t multisample = GetI32(bytes, at::kMultisampleType);
    if (!IsZeroOrOne(windowed)) {
        return fmt::format("offset {}: the windowed flag {} is not 0 or 1", at::kWindowed, windowed);
    }
    if (!IsZeroOrOne(interval)) {
        return fmt::format("offset {}: the presentation interval {} is not 0 or 1", at::kPresentationInterval,
                           interval);
    }
    if (multisample < 0 || multisample > 16) {
        return fmt::format("offset {}: the multisample type {} is not 0 to 16", at::kMultisampleType,
                           multisample);
    }
    // Decoding into a local leaves the caller's settings untouched when the mode is refused.
    tbDeviceSettings decoded;
    decoded.backBufferWidth = GetI32(bytes, at::kBackBufferWidth);
    decoded.backBufferHeight = GetI32(bytes, at::kBackBufferHeight);
    decoded.multisampleType = multisample;
    decoded.windowed = windowed == 1;
    decoded.fullScreenRefreshRate = GetI32(bytes, at::kRefreshRate);
    decoded.presentationInterval = static_cast<std::int32_t>(interval);
    if (!ModeExists(decoded, environment.displayModes)) {
        return fmt::format("offset {}: the display mode {} by {} at {} Hz ({}) is not offered here",
                           at::kBackBufferWidth, decoded.backBufferWidth, decoded.backBufferHeight,
                           decoded.fullScreenRefreshRate, decoded.windowed ? "windowed" : "full screen");
    }
    settings = decoded;
    // Empty text is the success result that DecodeOptions tests for.
    return {};
}

}  // namespace

std::filesystem::path OptionsFilePath() {
    return platform::os::SaveFolder() / "Quenfield" / "WCR" / "Profile" / "WCR_Options.wcr";
}

std::vector<std::uint8_t> EncodeOptions(const tbOptions2& options) {
    // Whatever is not set below, the gaps and the tail after the record, stays zero.
    std::vector<std::uint8_t> bytes(kOptionsFileSize, 0);
    PutI32(bytes, at::kVersion, kOptionsFileVersion);
    // Float i goes to offset 8 + 4 * i, so the last one, i = 8, sits at 40.
    for (std::size_t i = 0; i < std::size(kReservedValueDefaults); ++i) {
        PutF32(bytes, at::kReservedValues + 4 * i, kReservedValueDefaults[i]);
    }
    PutF32(bytes, at::kSensitivity, options.controlSensitivity);
    PutF32(bytes, at::kReservedValue10, 1.0f);
    PutF32(bytes, at::kReservedValue11, 1.0f);
    bytes[at::kTrees] = options.trees;
    bytes[at::kWind] = options.wind;
    bytes[at::kReservedSwitch] = 1;
    bytes[at::kMusic] = options.music;
    bytes[at::kStereo] = options.stereo;
    PutI32(bytes, at::kStereoMode, options.stereoMode);
    PutF32(bytes, at::kStereoValueA, options.stereoValueA);
    PutF32(bytes, at::kStereoValueB, options.stereoValueB);
    const tbDeviceSettings& device = options.deviceSettings;
    PutI32(bytes, at::kBackBufferWidth, device.backBufferWidth);
    PutI32(bytes, at::kBackBufferHeight, device.backBufferHeight);
    PutI32(bytes, at::kMultisampleType, device.multisampleType);
    platform::os::PutU32(bytes.data() + at::kWindowed, device.windowed ? 1 : 0);
    PutI32(bytes, at::kRefreshRate, device.fullScreenRefreshRate);
    PutI32(bytes, at::kPresentationInterval, device.presentationInterval);
    // Fills offsets 148 to 157, still inside the 200 bytes of version and record.
    std::fill_n(bytes.begin() + at::kReservedSwitches, kReservedSwitchCount, std::uint8_t{1});
    return bytes;
}

bool DecodeOptions(std::span<const std::uint8_t> bytes, const tbOptionsEnvironment& environment,
                   std::string_view fileName, tbOptions2& options, std::vector<std::string>& messages) {
    const auto problem = [&](const std::string& what) {
        messages.push_back(fmt::format("\"{}\": {}", fileName, what));
    };
    // This has to come before any field is read: the last slot read below ends at byte 147, so 200
    // bytes cover each access.
    if (bytes.size() < kOptionsMinimumFileSize) {
        problem(
            fmt::format("the options file is {} bytes long, shorter than the {} of a version and a record",
                        bytes.size(), kOptionsMinimumFileSize));
        return false;
    }
    const std::int32_t version = GetI32(bytes, at::kVersion);
    if (version != kOptionsFileVersion) {
        problem(fmt::format("offset 0: the options file has version {}, expected {}", version,
                            kOptionsFileVersion));
        return false;
    }

    // Starting from the defaults, not from the caller's options, means that a refused field never
    // keeps an older value of the caller's.
    tbOptions2 decoded;
    const auto fallBack = [&](std::size_t offset, const std::string& what) {
        problem(fmt::format("offset {}: {}; the default is kept", offset, what));
    };
    const float sensitivity = GetF32(bytes, at::kSensitivity);
    if (InRange(sensitivity, 0.0f, 1.0f)) {
        decoded.controlSensitivity = sensitivity;
    } else {
        fallBack(at::kSensitivity, fmt::format("the control sensitivity {} is not 0 to 1", sensitivity));
    }
    // Each row ties an offset to the member it fills. A new switch needs a row here, an offset
    // above and a line in EncodeOptions.
    const std::pair<std::size_t, std::uint8_t tbOptions2::*> switches[] = {
        {at::kTrees, &tbOptions2::trees},
        {at::kWind, &tbOptions2::wind},
        {at::kMusic, &tbOptions2::music},
        {at::kStereo, &tbOptions2::stereo},
    };
    for (const auto& [offset, field] : switches) {
        if (IsZeroOrOne(bytes[offset])) {
            decoded.*field = bytes[offset];
        } else {
            fallBack(offset, fmt::format("the switch {} is not 0 or 1", bytes[offset]));
        }
    }
    const std::int32_t stereoMode = GetI32(bytes, at::kStereoMode);
    if (IsZeroOrOne(stereoMode)) {
        // A stored 1 without a driver turns into 0 without a message, because the value itself is
        // valid.
        decoded.stereoMode = environment.stereoAvailable ? stereoMode : 0;
    } else {
        fallBack(at::kStereoMode, fmt::format("the stereo mode {} is not 0 or 1", stereoMode));
    }
    const float stereoA = GetF32(bytes, at::kStereoValueA);
    if (InRange(stereoA, 0.0f, 100.0f)) {
        decoded.stereoValueA = stereoA;
    } else {
        fallBack(at::kStereoValueA, fmt::format("the stereo value A {} is not 0 to 100", stereoA));
    }
    const float stereoB = GetF32(bytes, at::kStereoValueB);
    if (InRange(stereoB, 0.0f, 0.5f)) {
        decoded.stereoValueB = stereoB;
    } else {
        fallBack(at::kStereoValueB, fmt::format("the stereo value B {} is not 0 to 0.5", stereoB));
    }
    const std::string device = DecodeDeviceSettings(bytes, environment, decoded.deviceSettings);
    if (!device.empty()) {
        // The display settings stand or fall together: one bad slot replaces them all, since a
        // size from the file joined to a rate from the machine might not be a mode that exists.
        decoded.deviceSettings = environment.currentDeviceSettings;
        problem(device + "; the current display settings are used");
    }
    // The caller's record changes only here, after the last check, so the early returns above
    // leave it as it was.
    options = decoded;
    return true;
}

int ReadOptions(tbOptions2& options, const tbOptionsEnvironment& environment,
                const std::filesystem::path& file) {
    // With an error code, a lookup that fails counts as a missing file instead of throwing.
    std::error_code missing;
    std::vector<std::string> messages;
    bool decoded = false;
    if (std::filesystem::exists(file, missing)) {
        std::string error;
        const auto bytes = platform::os::ReadWholeFile(file, error);
        if (!bytes) {
            messages.push_back(error);
        } else if (!bytes->empty()) {
            // An empty file skips this call and so logs nothing, unlike one that is merely too
            // short.
            decoded = DecodeOptions(*bytes, environment, file.string(), options, messages);
        }
    }
    for (const std::string& message : messages) {
        platform::os::LogWarningOnce(message, message);
    }
    // A successful decode has already chosen the device settings, from the file or from the
    // environment, so this covers just the other paths.
    if (!decoded) {
        options.deviceSettings = environment.currentDeviceSettings;
    }
    return 1;
}

int WriteOptions(const tbOptions2& options, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = EncodeOptions(options);
    std::string error;
    if (!platform::os::WriteFileAtomically(file, bytes, error)) {
        platform::os::DebugOutput(fmt::format("{}; the options were not saved", error));
        return 0;
    }
    return 1;
}

}  // namespace Tamber::Framework
