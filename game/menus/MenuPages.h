#pragma once

#include <array>
#include <string_view>

namespace Tamber {

// The game menu's pages that the pause and results menus tick and draw
// themselves, by the names the menu lists them under.
inline constexpr std::wstring_view kPausePage = L"GameMenu/Pause/Pause.xml";
inline constexpr std::wstring_view kReportPage = L"GameMenu/Report/Report.xml";
inline constexpr std::array<std::wstring_view, 3> kAchievementsPages{{
    L"GameMenu/Achievements/Achievements.xml",
    L"GameMenu/Achievements/Achievements2.xml",
    L"GameMenu/Achievements/Achievements3.xml",
}};
inline constexpr std::wstring_view kOptionsPage = L"GameMenu/Options/Options.xml";
inline constexpr std::wstring_view kHelpPage = L"GameMenu/Help/Help.xml";
inline constexpr std::wstring_view kWorkshopPage = L"GameMenu/Workshop/Workshop.xml";

// The same pages after the menu folder, for the ones made current through it.
inline constexpr std::wstring_view kPausePageInFolder = L"Pause/Pause.xml";
inline constexpr std::wstring_view kRacingPausePageInFolder = L"Pause/RacingPause.xml";
inline constexpr std::wstring_view kEditorPausePageInFolder = L"Pause/EditorPause.xml";
inline constexpr std::wstring_view kReportPageInFolder = L"Report/Report.xml";
inline constexpr std::array<std::wstring_view, 3> kAchievementsPagesInFolder{{
    L"Achievements/Achievements.xml",
    L"Achievements/Achievements2.xml",
    L"Achievements/Achievements3.xml",
}};
inline constexpr std::wstring_view kReplayInstructionsPageInFolder =
    L"InstructionsReplay/InstructionsReplay.xml";

// The Workshop page's list and download button.
inline constexpr std::wstring_view kWorkshopList = L"WorkshopList";
inline constexpr std::wstring_view kWorkshopDownloadButton = L"WorkshopDownload";
// The collection of the Options page whose children follow their parents.
inline constexpr std::wstring_view kOptionsCollection = L"Options1Collection";

// The slide animations by short name: the animation is "<name> Animation",
// its one instance "<name> Animation Instance".
inline constexpr std::wstring_view kPauseSlide = L"PauseAnimation";
inline constexpr std::wstring_view kPauseHideSlide = L"PauseHideAnimation";
inline constexpr std::wstring_view kResultsHideSlide = L"ResultsHideAnimation";
// Rewound and played when the pause menu opens, in this order; PauseHide is
// only rewound.
inline constexpr std::array<std::wstring_view, 8> kPauseOpeningSlides{{
    L"PauseAnimation",
    L"PauseHideAnimation",
    L"ResumeAnimation",
    L"NewZiruzurAnimation",
    L"AchievementsAnimation",
    L"OptionsAnimation",
    L"HelpAnimation",
    L"MainMenuAnimation",
}};
// Rewound and played when the results come up, in this order;
// ResultsHide is only rewound.
inline constexpr std::array<std::wstring_view, 8> kResultsOpeningSlides{{
    L"ResultsAnimation",
    L"ResultsHideAnimation",
    L"ResultsResumeAnimation",
    L"ResultsRideAnimation",
    L"ResultsMainMenuAnimation",
    L"ResultsAchievementsAnimation",
    L"ResultsScoreWingAnimation",
    L"ResultsStatsWingAnimation",
}};
// The achievements pages' own slides, page by page.
inline constexpr std::array<std::wstring_view, 3> kAchievementsSlides{{
    L"Achievements1Animation",
    L"Achievements2Animation",
    L"Achievements3Animation",
}};

// The Options page's three toggles: their highlight index and their normal
// and selected labels.
struct tbToggleLabels {
    int highlightIndex;
    std::wstring_view normal;
    std::wstring_view selected;
};
inline constexpr std::array<tbToggleLabels, 3> kOptionsToggleLabels{{
    {.highlightIndex = 12, .normal = L"YAxisN", .selected = L"YAxisS"},
    {.highlightIndex = 13, .normal = L"TreesN", .selected = L"TreesS"},
    {.highlightIndex = 14, .normal = L"WindN", .selected = L"WindS"},
}};

// The HDR middle grey while a menu is up: the frozen scene behind it darkens.
inline constexpr float kMenuMiddleGray = 0.02f;

}  // namespace Tamber
