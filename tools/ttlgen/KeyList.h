#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::ttlgen {

// A text key list (docs/formats/key-list.md): one key a line, six numbers
// (position x y z, yaw pitch roll in radians), blank lines and lines from
// "#" on ignored. Returns the key file it becomes: a little-endian int32
// count, then six little-endian float32 a key. Empty with `error` naming
// `source` and the line on a line that is not six numbers, or on a list
// without keys.
std::optional<std::vector<std::uint8_t>> BuildKeyFile(std::string_view text, std::string_view source,
                                                      std::string& error);

}  // namespace tools::ttlgen
