#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tamber {

// The highest level a level tree table names.
inline constexpr int kLevelTreeTableLevels = 30;

// A level tree table: per line a level (1 to 30), a tab and the name of a
// garden-tree instance that level hides ("smalltree #309"; the tree word is
// one of smalltree, mediumtree, mediumtree2, largetree, purpletree,
// perimetertree). Blank lines and lines starting with '#' are skipped.
// Fills `table` (index: level, 0 to 30) and returns true; on the first bad
// line leaves `table` untouched, sets `error` to "<source>:<line>: <fault>"
// and returns false.
bool ParseLevelTreeTable(std::string_view text, std::string_view source,
                         std::vector<std::vector<std::wstring>>& table, std::string& error);

// Reads "<levelFolder>/LevelTrees.txt" through the file manager into
// `table`. A park without the file hides nothing (the table stays empty, no
// message); a bad file logs its error once and leaves the table empty.
void LoadLevelTreeTable(const std::wstring& levelFolder, std::vector<std::vector<std::wstring>>& table);

}  // namespace Tamber
