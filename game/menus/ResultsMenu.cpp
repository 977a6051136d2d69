// The results menu's replay: the run again, unscored, with its instructions
// before the first replay of the game process.

#include <string>

#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/MenuPages.h"

namespace Tamber {

int tbGame::ShowReplayInstructions() {
    g_SuppressScoring = 1;
    // The fly-by view would follow the replay from the ground.
    if (IsRidingMode(g_GameMode) && m_DefaultCameraMode == 2) {
        m_DefaultCameraMode = 0;
    }
    ResetRun();
    ResetTrainState();
    if (!m_ReplayInstructionsShown) {
        m_ReplayInstructionsShown = true;
        GUI::tbIPage* instructions =
            m_GameMenu != nullptr
                ? m_GameMenu->GetPage(m_MenuFolder + std::wstring(kReplayInstructionsPageInFolder))
                : nullptr;
        if (instructions != nullptr) {
            m_GameMenu->SetPage(instructions, 0.0f);
        }
    }
    return 1;
}

// "ResultsRide" and "ReplayYes" run their hook every tick while selected:
// one selection is one replay.
int tbGame::ShowReplayInstructions(std::uintptr_t /*argument*/) {
    if (FirstTickOfSelection(m_ReplaySelectionFrame)) {
        ShowReplayInstructions();
    }
    return 1;
}

}  // namespace Tamber
