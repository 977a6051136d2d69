/*
 * Turns the text of an achievement table into definitions, all or nothing: the first bad line sets
 * `error` and discards what was read. ReadAchievementTable loads the bytes and hands them to
 * ParseAchievementTable, which walks the text line by line, splits each kept line at its tabs,
 * checks field sizes and unique names, and copies the fields out, so the result does not depend on
 * the input buffer.
 */
#include "platform/store/AchievementTable.h"

#include <set>

#include <fmt/format.h>

#include "platform/os/Files.h"

namespace platform::store {
namespace {

constexpr size_t kMaxNameBytes = 127;
constexpr size_t kMaxDescriptionBytes = 255;

// Keeps empty fields, so there is one more field than there are tabs: A, tab, tab, B gives three
// fields with an empty middle one. The views point into `line`.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

std::optional<std::vector<AchievementDefinition>> ParseAchievementTable(std::string_view text,
                                                                        std::string_view fileName,
                                                                        std::string& error) {
    std::vector<AchievementDefinition> table;
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // When the last line has no newline this steps to one past the size, which still ends the
        // loop.
        start = end + 1;
        // Counted before the skips below, so blank and comment lines keep the reported number in
        // step with the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fail = [&](std::string_view what) {
            error = fmt::format("\"{}\": line {}: {}", fileName, lineNumber, what);
            return std::nullopt;
        };
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() != 3) {
            return fail(
                fmt::format("expected 3 tab-separated fields (API name, display name, description), found {}",
                            fields.size()));
        }
        if (fields[0].empty() || fields[0].size() > kMaxNameBytes) {
            return fail("the API name must be 1 to 127 bytes");
        }
        if (fields[1].size() > kMaxNameBytes) {
            return fail("the display name is longer than 127 bytes");
        }
        if (fields[2].size() > kMaxDescriptionBytes) {
            return fail("the description is longer than 255 bytes");
        }
        // emplace reports false for a name already held; names are compared byte for byte.
        if (!seen.emplace(fields[0]).second) {
            return fail(fmt::format("the API name \"{}\" is defined twice", fields[0]));
        }
        table.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
    }
    return table;
}

std::optional<std::vector<AchievementDefinition>> ReadAchievementTable(const std::filesystem::path& file,
                                                                       std::string& error) {
    auto bytes = platform::os::ReadWholeFile(file, error);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ParseAchievementTable(text, file.string(), error);
}

}  // namespace platform::store
