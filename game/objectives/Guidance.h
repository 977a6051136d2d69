#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/Game.h"
#include "platform/math/Types.h"

namespace Tamber {

// The stunt a gold gem starts, by its row's whole name; 10 for any name the
// table does not know.
int StuntOfGoldGem(std::wstring_view rowName);

// The stunt goal a collected token starts for the generator's draw `draw`:
// bronze 0 to 3, silver 4 to 8, gold by its row name; -1 for the kinds that
// only score.
int StuntGoalOfToken(int tokenKind, std::wstring_view rowName, int draw);

// One token's frame: collected below `range` of the car (unmoved); drawn a
// frame step towards the car up to three ranges; beyond, drifting home and
// snapping onto it once closer than the step.
struct tbTokenStep {
    bool collected = false;
    bool moved = false;
    platform::math::Vec3 position;
};
tbTokenStep StepToken(const platform::math::Vec3& car, const platform::math::Vec3& token,
                      const platform::math::Vec3& home, float range, float frameScale);

// How level 2's page over a collected stunt gem is laid out: its plate's x,
// width and height and the text's characters per line on the 1280 by 1024
// screen, the page's select input and the text.
struct tbStuntGemHint {
    float x;
    float width;
    float height;
    int selectInput;
    int perLine;
    const wchar_t* text;
};
// The layout for a game controller or the keyboard, for the run's first
// stunt-gem page or a later one.
const tbStuntGemHint& StuntGemHintOf(bool controller, bool firstGem);

// A track objective within reach while a link target is chosen: its sort
// key (the glider's distance to its start, or a key that sorts it last), the
// section and its objective's index in the current group.
struct tbGame::tbClosestTrack {
    float distance = 0.0f;
    tbTrack* track = nullptr;
    int objectiveIndex = 0;
};

// The most link candidates one frame keeps.
inline constexpr int kMaxLinkCandidates = 10;

// The sort key of a candidate `distance` away: the section the help arrow
// points at sorts last (100001), a station entrance just before it (100000,
// also when it is the target), both after every section in reach.
float LinkCandidateKey(float distance, bool isTarget, bool isStationEntrance);

// How near the glider a section's start must be to become a candidate: one
// and a half link reaches (150, 75 in straight flight, 100 in Racing's
// level 8).
float LinkCandidateReach(bool straightFlight, std::int32_t mode, std::int32_t level);

// Nearest key first, by exchanging each entry with every later one whose
// key is strictly lower.
void SortLinkCandidates(tbGame::tbClosestTrack* candidates, int count);

}  // namespace Tamber
