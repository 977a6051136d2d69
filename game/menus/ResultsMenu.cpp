// The results menu: its opening over the frozen run, and its replay, the
// run again, unscored, with its instructions before the first replay of the
// game process.

#include <string>
#include <string_view>

#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/MenuPages.h"
#include "game/menus/MenuSteps.h"

namespace Tamber {

int tbGame::OpenResultsMenu() {
    // The results handler ticks and draws these itself from now on.
    if (m_GameMenu != nullptr) {
        for (std::wstring_view name : {kReportPage, kAchievementsPages[0], kAchievementsPages[1],
                                       kAchievementsPages[2], kWorkshopPage}) {
            if (GUI::tbIPage* page = m_GameMenu->GetPage(name)) {
                page->SetEnabled(0);
            }
        }
    }
    // Without a menu the run still waits, paused, for the next one.
    Tamber::GetInstance()->SetPaused(true);
    m_ReportOpened = true;
    GUI::tbIPage* report = m_GameMenu != nullptr
                               ? m_GameMenu->GetPage(m_MenuFolder + std::wstring(kReportPageInFolder))
                               : nullptr;
    if (report != nullptr) {
        m_GameMenu->SetPage(report, 0.0f);
    }
    return 1;
}

int tbGame::PlayResultsSlides() {
    if (m_GameMenu == nullptr) {
        return 1;
    }
    for (std::wstring_view name : kResultsOpeningSlides) {
        if (tbIAnimationInstance* slide = FindSlide(name)) {
            slide->SetFrameIndex(0);
            if (name != kResultsHideSlide) {
                slide->Play();
            }
        }
    }
    if (GUI::tbIPage* report = m_GameMenu->GetPage(kReportPage)) {
        report->Update(0);
    }
    PlaceAchievementsPieces(*this);
    return 1;
}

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
