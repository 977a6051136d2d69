/*
 * Holds the goal box texts of the "Kids" park as compile-time constants: one table keyed by
 * campaign level and one single text for FreeRide. Nothing is computed or copied, as the entries
 * are views of string literals.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Tamber {

// The goal box's title and body for one level number.
struct tbTrainingText {
    // The key to search by, not an index: the table jumps from level 7 to 10, so level 10 sits at
    // index 7, and levels 8 and 9 have no entry. In kKidsFreeRideText the 0 selects nothing, since
    // that text applies at every level number. The table's size is written out as 9 and has to
    // grow with a new row; with too large a size, the spare entries would have level 0 and empty
    // texts.
    std::int32_t level;
    // A view of a literal, which lives as long as the program, so it may be kept without a copy. A
    // text built at run time would need an owner that outlives the entry.
    std::wstring_view title;
    // Neighbouring literals are joined without anything between them, so each piece has to carry
    // its own space at the break. The texts contain no line breaks.
    std::wstring_view body;
};

// The campaign's training texts on the "Kids" park, as the levels' authors
// wrote them; other level numbers keep what the goal box shows.
inline constexpr std::array<tbTrainingText, 9> kKidsTrainingTexts{{
    {.level = 1,
     .title = L"Link Training",
     .body = L"Link all isolated tracks.  When a track segment is within range, a glowing track bridge will "
             L"appear.  Press 'A' to make the bridge permanent.  Timing is imporant or newly created track "
             L"pieces may contain sharp curves that pull too many G's and derail your coaster"},
    {.level = 2,
     .title = L"Gem Training",
     .body =
         L"Collect all the gems by first linking to the alignment tracks. Then, BEFORE returning to free "
         L"flight mode, push the left thumbstick in the appropriate direction and hold it.  Hold it to the "
         L"right to turn, hold it down to loop.  When done correctly all gems can easily be collected."},
    {.level = 3,
     .title = L"Smash Training",
     .body = L"Align the coaster train with the boulders and crash through too shatter them.  Be carefull "
             L"not to let the train get too low or it will crash."},
    {.level = 4,
     .title = L"Accelerator/Brake Training",
     .body = L"Connect to accelerator segments to increase your speed.  Connect to brake segments to reduce "
             L"your speed.  Some tracks require the coaster to slow down or too many G's may be pulled, "
             L"causing the train to derail"},
    {.level = 5,
     .title = L"Jump Training",
     .body = L"Link to the jump start segment.  After train has launched, while in mid-air, link again to "
             L"landing ramp segment to complete the jump."},
    {.level = 6,
     .title = L"Complex Maneuvers",
     .body = L"Link to the alignment tracks. Then, BEFORE returning to free flight mode, pull down the left "
             L"thumbstick while pressing the right shoulder to build a corkscrew.  To build an incline loop, "
             L"pull the left thumbstick down and to the left."},
    {.level = 7,
     .title = L"Final Training",
     .body = L"Link to all the track segments, collect all the gems, soar off the jump, and crash through "
             L"the boulders."},
    {.level = 10,
     .title = L"Accelerator Powerups",
     .body = L"Collect the green acclerator tickets then press 'B' for speed boost."},
    {.level = 11,
     .title = L"Brake Powerups",
     .body = L"Collect the red brake token then press 'Y' to reduce speed.  Some track segments require "
             L"coaster to slow down or too many G's may be pulled"},
}};

// FreeRide's power-up hint on the "Kids" park, at every level number.
inline constexpr tbTrainingText kKidsFreeRideText{
    .level = 0,
    .title = L"Power Ups",
    .body =
        L"3 accelerator powerups and 3 brake powerups are available.  Press 'B' for speed boost, press 'Y' "
        L"to brake.  Press 'X' to turn off auto level and hold the current climb or dive."};

}  // namespace Tamber
