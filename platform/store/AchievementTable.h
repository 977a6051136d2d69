#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::store {

// One achievement the store knows, with the texts it answers for "name" and "desc".
struct AchievementDefinition {
    std::string apiName;      // 1 to 127 bytes
    std::string displayName;  // up to 127 bytes
    std::string description;  // up to 255 bytes
};

// The achievement table: UTF-8 text, one achievement per line as
// "API name<TAB>display name<TAB>description"; blank lines and lines starting
// with '#' are skipped. A bad line fails the whole table with an error naming
// `fileName` and the line; API names must be unique.
std::optional<std::vector<AchievementDefinition>> ParseAchievementTable(std::string_view text,
                                                                        std::string_view fileName,
                                                                        std::string& error);

// Reads and parses the table file.
std::optional<std::vector<AchievementDefinition>> ReadAchievementTable(const std::filesystem::path& file,
                                                                       std::string& error);

}  // namespace platform::store
