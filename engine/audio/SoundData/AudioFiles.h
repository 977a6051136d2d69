#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tamber::Audio {

// The whole data file through the file manager, or nothing when it does not
// open. An empty file is an empty vector.
std::optional<std::vector<std::uint8_t>> ReadAudioFile(std::wstring_view name);

}  // namespace Tamber::Audio
