#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/layout/Stage.h"

namespace Tamber::Layout {

// What one level's layout table holds: its header values and its rows in
// table order (track, block, objective, then placement rows).
struct tbStageLayout {
    bool startFlag = false;
    int launchSpeed = 0;
    int timeLimit = 0;
    std::array<int, 3> starScores{};
    std::vector<std::unique_ptr<tbStage>> rows;
};

// Reads a layout table's text; `table` names it in messages. In FreeRide
// every token is still read, but only the last track row and the placement
// rows are kept. A token missing before the last star score, or longer than
// kTokenLimit, is the fatal "Scan Resource Error", after a log line naming
// the table and the byte offset. Text after the last star score is ignored.
tbStageLayout ParseStageLayout(std::string_view text, std::string_view table, bool freeRide);

// The data name of the layout table `resourceId`: "Resources/MI/<id>".
std::wstring StageTableName(int resourceId);

// Reads a whole layout table through the file manager and parses it: the
// table `resourceId`, or the file `fileName` when the id is negative. False,
// with `layout` untouched, when the file does not open.
bool ReadStageTable(std::wstring_view fileName, int resourceId, bool freeRide, tbStageLayout& layout);

}  // namespace Tamber::Layout
