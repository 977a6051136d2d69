/*
 * Reads a park's level tree table from disk and turns its text into one row of instance names per
 * level. LoadLevelTreeTable fetches the whole file and hands it to ParseLevelTreeTable, which cuts
 * it into lines and passes those with content to ReadLine; that in turn has CheckTreeName judge
 * the name. Faults travel back up as text, an empty string meaning none, and the parser puts
 * source and line number in front.
 */
#include "game/level/LevelTreeTable.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "engine/core/FileManager/IFileManager.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

constexpr std::array<std::string_view, 6> kTreeWords = {"smalltree", "mediumtree", "mediumtree2",
                                                        "largetree", "purpletree", "perimetertree"};

// "", or what is wrong with an instance name.
std::string CheckTreeName(std::string_view name) {
    // In "smalltree #309" the blank is at 9, so the word is characters 0 to 8 and the number
    // starts at 9 + 2 = 11.
    const std::size_t blank = name.find(" #");
    if (blank == std::string_view::npos) {
        return "\"" + std::string(name) + "\" is not a tree word, \" #\" and a number";
    }
    const std::string_view word = name.substr(0, blank);
    bool known = false;
    for (const std::string_view tree : kTreeWords) {
        known = known || tree == word;
    }
    if (!known) {
        return "\"" + std::string(word) + "\" is not a park tree";
    }
    const std::string_view number = name.substr(blank + 2);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return "\"" + std::string(name) + "\" does not end in a number";
    }
    return {};
}

std::string ReadLine(std::string_view line, std::vector<std::vector<std::wstring>>& table) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return "a level, a tab and a tree name expected";
    }
    const std::string_view levelText = line.substr(0, tab);
    int level = 0;
    const auto [end, status] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
    // from_chars stops at the first character it can't use, so the end test is what refuses "12a",
    // which would otherwise pass as 12.
    if (status != std::errc() || end != levelText.data() + levelText.size() || level < 1 ||
        level > kLevelTreeTableLevels) {
        return "level \"" + std::string(levelText) + "\" is not 1 to 30";
    }
    const std::string_view name = line.substr(tab + 1);
    if (std::string fault = CheckTreeName(name); !fault.empty()) {
        return fault;
    }
    table[static_cast<std::size_t>(level)].push_back(platform::os::FromUtf8(name));
    return {};
}

}  // namespace

bool ParseLevelTreeTable(std::string_view text, std::string_view source,
                         std::vector<std::vector<std::wstring>>& table, std::string& error) {
    // One row more than the highest level, so that a level indexes its row directly and row 0
    // stays empty. Lines go into this local table first, which keeps the caller's untouched when a
    // later line is bad.
    std::vector<std::vector<std::wstring>> read(kLevelTreeTableLevels + 1);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is still read: substr takes the rest and the text becomes
        // empty, which ends the loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (std::string fault = ReadLine(line, read); !fault.empty()) {
            error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + fault;
            return false;
        }
    }
    table = std::move(read);
    return true;
}

void LoadLevelTreeTable(const std::wstring& levelFolder, std::vector<std::vector<std::wstring>>& table) {
    table.clear();
    const std::wstring fileName = levelFolder + L"/LevelTrees.txt";
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* stream = nullptr;
    const int length = files->Open(fileName, &stream, 1, nullptr);
    if (stream == nullptr) {
        return;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // An empty file needs no read and parses to a table of empty rows.
    const bool whole = length == 0 || files->Read(stream, text.data(), text.size(), 1) == 1;
    files->Close(stream);
    const std::string source = platform::os::ToUtf8(fileName);
    std::string error;
    if (!whole) {
        error = source + ": the level tree table cannot be read";
    } else if (ParseLevelTreeTable(text, source, table, error)) {
        return;
    }
    platform::os::LogWarningOnce("level tree table " + source, error);
}

}  // namespace Tamber
