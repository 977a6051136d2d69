#pragma once

#include <array>
#include <string_view>

namespace Tamber {

// The game menu's process name and its file after the menu folder.
inline constexpr std::wstring_view kGameMenuName = L"Game Menu";
inline constexpr std::wstring_view kGameMenuFile = L"MainMenu.xml";

// The Options page's colour swatches: rail, support, tie.
inline constexpr std::array<std::wstring_view, 3> kSwatchTextures{{
    L"GameMenu/Options/RailColor.dds",
    L"GameMenu/Options/SupportColor.dds",
    L"GameMenu/Options/TieColor.dds",
}};

// The racing-goal pages after the menu folder, in the order the game keeps them.
inline constexpr std::array<std::wstring_view, 9> kRacingGoalPages{{
    L"RacingGoal/RacingGoal2.xml",
    L"RacingGoal/RacingGoal3.xml",
    L"RacingGoal/RacingGoal4.xml",
    L"RacingGoal/RacingGoal5.xml",
    L"RacingGoal/RacingGoal6.xml",
    L"RacingGoal/RacingGoal7.xml",
    L"RacingGoal/RacingGoal8.xml",
    L"RacingGoal/RacingGoal9.xml",
    L"RacingGoal/RacingGoal10.xml",
}};

}  // namespace Tamber
