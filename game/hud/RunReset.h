#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Tamber::Hud {

// The ride camera's view at the start of a run: yaw and pitch in radians.
struct tbStartView {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// The start view on the level folder `levelFolder`: on "Kids" it looks
// along the station's exit (`stationVariant`, 0 West, 1 North, 2 East,
// 3 South), steeper; on every other level along one fixed line.
tbStartView RunStartView(std::wstring_view levelFolder, int stationVariant);

// What happens to one racing-goal page: it stops being always rendered,
// always ticked, and (for the pause) which current pages keep it rendered.
struct tbGoalPageStop {
    bool render = false;
    bool tick = false;
    // While the stunt goal or the hint page is the current page the page
    // stays rendered.
    bool keptOverGoalPages = false;
};

// Pages 2 to 10 ("RacingGoal/RacingGoal2.xml" on), in that order.
inline constexpr std::size_t kRacingGoalPageCount = 9;

// At a run reset: the hint and goal pages stop rendering; the stunt popup
// and the four number popups stop ticking too.
inline constexpr std::array<tbGoalPageStop, kRacingGoalPageCount> kResetGoalPages{{
    {.render = true},
    {.render = true},
    {.render = true, .tick = true},
    {.render = true},
    {.render = true},
    {.render = true, .tick = true},
    {.render = true, .tick = true},
    {.render = true, .tick = true},
    {.render = true, .tick = true},
}};

// When the game pauses: the same, but the stunt goal (page 5) and the
// target-speed popup (page 8) stay on screen over the stunt goal or the hint
// page.
inline constexpr std::array<tbGoalPageStop, kRacingGoalPageCount> kPauseGoalPages{{
    {.render = true},
    {.render = true},
    {.render = true, .tick = true},
    {.render = true, .keptOverGoalPages = true},
    {.render = true},
    {.render = true, .tick = true},
    {.render = true, .tick = true, .keptOverGoalPages = true},
    {.render = true, .tick = true},
    {.render = true, .tick = true},
}};

}  // namespace Tamber::Hud
