#pragma once

#include <cstddef>
#include <string_view>

namespace Tamber::Framework {

// Writes a message of the Steam connection to the debug output, cut as a
// buffer of `capacity` characters cuts it. One trailing newline is dropped:
// the debug output ends every line itself.
void SteamDebugMessage(std::string_view text, std::size_t capacity = 128);

// True when `index` lies within a table of `size` entries; otherwise logs
// (once per operation, table and index) that the call is ignored, and returns false.
bool IsTableIndex(std::string_view operation, std::string_view table, int index, std::size_t size);

}  // namespace Tamber::Framework
