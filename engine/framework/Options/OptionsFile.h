#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/Options/Options.h"

namespace Tamber::Framework {

// The options file: the version, the 196-byte record image, then zeros.
inline constexpr std::int32_t kOptionsFileVersion = 1000;
inline constexpr std::size_t kOptionsRecordSize = 196;
inline constexpr std::size_t kOptionsFileSize = 2204;
// The version and the record: a shorter file is refused, a longer one's rest is not read.
inline constexpr std::size_t kOptionsMinimumFileSize = 4 + kOptionsRecordSize;

// What reading needs to know of the running machine (the framework's current
// device settings, its display modes, the root's stereo availability).
struct tbOptionsEnvironment {
    tbDeviceSettings currentDeviceSettings;
    std::vector<tbDisplayMode> displayModes;
    bool stereoAvailable = false;
};

// SaveFolder()/Quenfield/WCR/Profile/WCR_Options.wcr.
std::filesystem::path OptionsFilePath();

// The 2,204 bytes of the file for `options`. Reserved fields take their fixed
// values; of the device settings only our display slots are written.
std::vector<std::uint8_t> EncodeOptions(const tbOptions2& options);

// Decodes a file image into `options`, which starts from the defaults. A file
// shorter than 200 bytes or of another version fails as a whole: returns
// false, leaves `options` alone and puts the reason in `messages`. Otherwise
// every field is checked on its own and a bad one keeps its default (the
// device settings: the environment's current ones), with one message per
// such field naming the file and the field's offset in it. Driver stereo
// without a stereo driver becomes side by side.
bool DecodeOptions(std::span<const std::uint8_t> bytes, const tbOptionsEnvironment& environment,
                   std::string_view fileName, tbOptions2& options, std::vector<std::string>& messages);

// Reads the options file into `options`. A missing or empty file, or one that
// fails as a whole, leaves `options` as it is but for the device settings,
// which become the current ones. Problems are logged as warnings; returns 1.
int ReadOptions(tbOptions2& options, const tbOptionsEnvironment& environment,
                const std::filesystem::path& file = OptionsFilePath());

// Writes the options file through a temporary file, so a failed write keeps
// the old one. Returns 1, or 0 after logging why the write failed.
int WriteOptions(const tbOptions2& options, const std::filesystem::path& file = OptionsFilePath());

}  // namespace Tamber::Framework
