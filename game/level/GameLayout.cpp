/*
 * Reads a level's stage table and its placement list into the caller's containers, leaving the
 * parsing to the Layout functions. Both methods return 0 when the file yields nothing to use and 1
 * otherwise.
 */
#include <cstdio>
#include <string>

#include "engine/core/FileManager/IFileManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/layout/PlacementList.h"
#include "game/level/layout/StageLayout.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

int tbGame::ReadStageLayout(std::wstring_view fileName, std::vector<std::unique_ptr<tbStage>>& stages,
                            bool& startFlag, int& launchSpeed, int& timeLimit, int& starScore1,
                            int& starScore2, int& starScore3, int resourceId) {
    Layout::tbStageLayout layout;
    if (!Layout::ReadStageTable(fileName, resourceId, g_GameMode == kModeFreeRide, layout)) {
        return 0;
    }
    // The caller's values are written only from here on, so a failed read leaves them and the
    // stage list untouched.
    startFlag = layout.startFlag;
    launchSpeed = layout.launchSpeed;
    timeLimit = layout.timeLimit;
    starScore1 = layout.starScores[0];
    starScore2 = layout.starScores[1];
    starScore3 = layout.starScores[2];
    for (std::unique_ptr<tbStage>& row : layout.rows) {
        // Rows are appended behind whatever stages already holds; a caller that wants only this
        // level's rows passes an empty vector.
        stages.push_back(std::move(row));
    }
    return 1;
}

int tbGame::ReadPlacementList(std::wstring_view fileName,
                              std::vector<std::unique_ptr<tbPlacement>>& placements) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* stream = nullptr;
    files->Open(fileName, &stream, 1, nullptr);
    if (stream == nullptr) {
        const std::string name = platform::os::ToUtf8(fileName);
        platform::os::LogWarningOnce("placement list " + name,
                                     name + ": the placement list cannot be opened");
        return 0;
    }
    // The 1 returned below says that the file was opened, not how many placements were read.
    Layout::ReadPlacementStream(*files, stream, placements);
    files->Close(stream);
    return 1;
}

}  // namespace Tamber
