/*
 * Holds the constant table that tbPage::KeyboardTwin searches from the top, comparing padFile and
 * returning keyboardFile on the first match.
 */
#pragma once

#include <array>
#include <string_view>

namespace Tamber::GUI {

// Page files with a keyboard-and-mouse twin, read in their place when no game
// controller is present. Names compare exactly, case included.
struct tbPageTwin {
    // Both views refer to string literals, which last for the whole program, so a name taken from
    // the table can be returned without a copy.
    std::wstring_view padFile;
    std::wstring_view keyboardFile;
};

// The array length is written out and must follow the number of rows: an extra row does not
// compile, while a missing one leaves a pair of empty names at the end.
inline constexpr std::array<tbPageTwin, 15> kPageKeyboardTwins{{
    {L"MainMenu/Help/Help.xml", L"MainMenu/Help/HelpK.xml"},
    {L"GameMenu/Intro1/Intro1.xml", L"GameMenu/Intro1/Intro1K.xml"},
    {L"GameMenu/Intro2/Intro2.xml", L"GameMenu/Intro2/Intro2K.xml"},
    {L"GameMenu/Intro3/Intro3.xml", L"GameMenu/Intro3/Intro3K.xml"},
    {L"GameMenu/Help/Help.xml", L"GameMenu/Help/HelpK.xml"},
    {L"GameMenu/Options/Options.xml", L"GameMenu/Options/OptionsK.xml"},
    {L"GameMenu/RacingRide/RacingRide.xml", L"GameMenu/RacingRide/RacingRideK.xml"},
    {L"GameMenu/Achievements/Achievements.xml", L"GameMenu/Achievements/AchievementsK.xml"},
    {L"GameMenu/Achievements/Achievements2.xml", L"GameMenu/Achievements/Achievements2K.xml"},
    {L"GameMenu/Achievements/Achievements3.xml", L"GameMenu/Achievements/Achievements3K.xml"},
    {L"GameMenu/InstructionsTurn/InstructionsTurn.xml", L"GameMenu/InstructionsTurn/InstructionsTurnK.xml"},
    {L"GameMenu/RacingGoal/RacingGoal2.xml", L"GameMenu/RacingGoal/RacingGoal2K.xml"},
    {L"GameMenu/RacingGoal/RacingGoal5.xml", L"GameMenu/RacingGoal/RacingGoal5K.xml"},
    {L"GameMenu/Workshop/Workshop.xml", L"GameMenu/Workshop/WorkshopK.xml"},
    {L"MainMenu/Credits/Credits.xml", L"MainMenu/Credits/CreditsK.xml"},
}};

}  // namespace Tamber::GUI
