#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/core/Game.h"

namespace Tamber {

// A handler of the game process that a page or button runs every tick.
using tbGameMenuHandler = int (tbGame::*)(std::uintptr_t);

enum class tbGameMenuHookKind : std::uint8_t {
    // The handler on the page's own events: every tick of the page.
    kPage,
    // The handler on the button's selected-state events: every tick while chosen.
    kButton,
    // tbGame::RegisterLevelTiles is called; no control.
    kLevelTiles,
    // The button is disabled and gets no handler.
    kDisabledButton,
};

// One step of the hooking: a page by its path after the menu folder, or a
// button by name.
struct tbGameMenuHook {
    tbGameMenuHookKind kind;
    std::wstring_view control;
    tbGameMenuHandler handler = nullptr;
};

inline constexpr std::array<tbGameMenuHook, 5> kCampaignMenuHooks{{
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Options/Options.xml",
     .handler = &tbGame::OptionsFromPage},
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Achievements/Achievements.xml",
     .handler = &tbGame::UpdateLevelTiles},
    {.kind = tbGameMenuHookKind::kLevelTiles, .control = L""},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"Achievements",
     .handler = &tbGame::ShowAchievementsFromPause},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"ResultsAchievements",
     .handler = &tbGame::ShowAchievementsFromResults},
}};

inline constexpr std::array<tbGameMenuHook, 5> kRacingMenuHooks{{
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Options/Options.xml",
     .handler = &tbGame::OptionsFromPage},
    {.kind = tbGameMenuHookKind::kButton, .control = L"RacingShufflePark", .handler = &tbGame::OnShufflePark},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"CongratulationsExit",
     .handler = &tbGame::OnCongratulationsExit},
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"RacingAchievements/RacingAchievements.xml",
     .handler = &tbGame::UpdateLevelTiles},
    {.kind = tbGameMenuHookKind::kLevelTiles, .control = L""},
}};

inline constexpr std::array<tbGameMenuHook, 5> kFreeRideMenuHooks{{
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Options/Options.xml",
     .handler = &tbGame::OptionsFromPage},
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Achievements/Achievements.xml",
     .handler = &tbGame::UpdateLevelTiles},
    {.kind = tbGameMenuHookKind::kLevelTiles, .control = L""},
    {.kind = tbGameMenuHookKind::kDisabledButton, .control = L"Achievements"},
    {.kind = tbGameMenuHookKind::kDisabledButton, .control = L"ResultsAchievements"},
}};

inline constexpr std::array<tbGameMenuHook, 4> kEditorMenuHooks{{
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Options/Options.xml",
     .handler = &tbGame::OptionsFromPage},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"CongratulationsExit",
     .handler = &tbGame::OnCongratulationsExit},
    {.kind = tbGameMenuHookKind::kPage,
     .control = L"Achievements/Achievements.xml",
     .handler = &tbGame::UpdateLevelTiles},
    {.kind = tbGameMenuHookKind::kLevelTiles, .control = L""},
}};

// By game mode: Campaign, Racing, FreeRide, the editor.
inline constexpr std::array<std::span<const tbGameMenuHook>, 4> kModeMenuHooks{
    kCampaignMenuHooks, kRacingMenuHooks, kFreeRideMenuHooks, kEditorMenuHooks};

// Hooked in every mode, after the mode's own.
inline constexpr std::array<tbGameMenuHook, 7> kEveryModeMenuHooks{{
    {.kind = tbGameMenuHookKind::kButton, .control = L"ResultsResume", .handler = &tbGame::NextLevel},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"ResultsRide",
     .handler = &tbGame::ShowReplayInstructions},
    {.kind = tbGameMenuHookKind::kButton, .control = L"RideAgainYes", .handler = &tbGame::OnRideAgain},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"ReplayYes",
     .handler = &tbGame::ShowReplayInstructions},
    {.kind = tbGameMenuHookKind::kButton, .control = L"ReplayNo", .handler = &tbGame::OnReplayNo},
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"NewZiruzurConfirm Yes",
     .handler = &tbGame::OnRideAgain},
    // Without a pad only the button asks for the chosen coaster.
    {.kind = tbGameMenuHookKind::kButton,
     .control = L"WorkshopDownload",
     .handler = &tbGame::RequestWorkshopDownload},
}};

}  // namespace Tamber
