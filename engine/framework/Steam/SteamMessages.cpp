/*
 * Shared helpers of the Steam code: one writes bounded text to the debug output, the other checks
 * a table index and logs a bad one.
 */
#include "engine/framework/Steam/SteamMessages.h"

#include <string>

#include <fmt/format.h>

#include "engine/framework/Steam/SteamTables.h"
#include "platform/os/Log.h"

namespace Tamber::Framework {

void SteamDebugMessage(std::string_view text, std::size_t capacity) {
    std::string line = BoundedText(text, capacity);
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    platform::os::DebugOutput(line);
}

bool IsTableIndex(std::string_view operation, std::string_view table, int index, std::size_t size) {
    if (index >= 0 && static_cast<std::size_t>(index) < size) {
        return true;
    }
    const std::string message = fmt::format(
        "{}: the index {} lies outside the {} table of {} entries; ignored", operation, index, table, size);
    // The full message is also the key, so a different index or table size is logged anew.
    platform::os::LogWarningOnce(message, message);
    return false;
}

}  // namespace Tamber::Framework
