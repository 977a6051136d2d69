#pragma once

#include <string_view>

namespace Tamber {

class tbGame;
class tbIAnimationInstance;
namespace GUI {
class tbIList;
}

// Helpers the pause, results and Workshop steps share (game/menus).

// The slide "<name> Animation Instance" of the animation "<name>
// Animation", or null when the menu has no such slide.
tbIAnimationInstance* FindSlide(std::wstring_view name);
// Forwards from where it stands, its node shown.
void PlaySlideForwards(tbIAnimationInstance& slide);
// Backwards from its last frame.
void PlaySlideBackwardsFromEnd(tbIAnimationInstance& slide);
bool SlideBeforeItsEnd(const tbIAnimationInstance& slide);
// Puts each achievements page's pieces in their start places: its slide
// rewound and played, the page ticked once, the slide stopped. Needs the
// game menu.
void PlaceAchievementsPieces(const tbGame& game);

// The list index a list's scroll position and value choose: their sum,
// truncated towards zero (-0.5 chooses 0).
int ChosenListIndex(float scroll, float value);
// The index "WorkshopList" chooses, or -1 without the list.
int ChosenWorkshopIndex();
// Puts the Workshop entries' file names into "WorkshopList" when it does not
// list exactly them already (its scroll and value then stay).
void FillWorkshopList(tbGame& game);
// Asks the store for the chosen entry's content (no once-per-selection test).
void DownloadChosenWorkshopEntry(tbGame& game);

}  // namespace Tamber
