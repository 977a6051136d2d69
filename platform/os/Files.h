#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::os {

// Reads a whole file. On failure returns nothing and sets `error` to a
// message that names the file.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string& error);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`, so a crash or a full disk never leaves a half-written file.
// Creates missing parent folders. Returns false with `error` naming the file
// when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

}  // namespace platform::os
