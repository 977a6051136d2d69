/*
 * Sets the limits and goals that go with the current mode and level. SetGoalTexts writes the track
 * and support limits first, then the goal count for riding modes, and last, in the Kids folder
 * only, the title and body of the goal box. The counting itself sits in LevelGoalCount, which
 * takes plain numbers and touches no game state.
 */
#include "game/level/GoalTexts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/TrainingTextTables.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// Racing's last level is the stadium, whose goal spans every group left.
constexpr std::int32_t kLastRacingLevel = 11;

// One mode's building limits; SetGoalTexts copies trackFeet to g_MaxTrackPieces and supports to
// g_MaxSupportPieces.
struct tbTrackLimits {
    std::int32_t trackFeet;
    std::int32_t supports;
};

// Campaign and Racing build big; FreeRide and the editor keep to less.
tbTrackLimits TrackLimitsOf(std::int32_t mode) {
    const bool scored = mode == kModeCampaign || mode == kModeRacing;
    return scored ? tbTrackLimits{30000, 10000} : tbTrackLimits{10000, 200};
}

// The objective groups come with the objectives; until they exist a level
// has none, and counts 0.
std::vector<std::int32_t> CountedObjectivesByGroup(const tbGame& game) {
    // Every group gets an entry, even one that counts 0, so that an index here is still the
    // group's number when LevelGoalCount uses the level as index.
    std::vector<std::int32_t> counts;
    counts.reserve(game.m_ObjectiveGroupList.size());
    for (const auto& group : game.m_ObjectiveGroupList) {
        // Hidden objectives count too.
        counts.push_back(static_cast<std::int32_t>(std::ranges::count_if(
            group->objectives, [](const auto& objective) { return objective->counted != 0; })));
    }
    return counts;
}

GUI::tbIFont* FindGoalFont(GUI::tbIGUIManager* gui, std::wstring_view name) {
    GUI::tbIFont* font = gui != nullptr ? gui->GetFont(name) : nullptr;
    if (font == nullptr && gui != nullptr) {
        const std::string text = platform::os::ToUtf8(name);
        platform::os::LogWarningOnce(
            "goal font " + text, "the game menu has no text \"" + text + "\"; the goal box keeps its text");
    }
    return font;
}

// Title and body are looked up separately, so one missing text does not stop the other from being
// written.
void WriteGoalBox(const tbTrainingText& text) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (GUI::tbIFont* title = FindGoalFont(gui, L"RacingGoal Text")) {
        title->SetText(text.title);
    }
    if (GUI::tbIFont* body = FindGoalFont(gui, L"RacingGoal Text2")) {
        body->SetText(text.body);
    }
}

// Gives the first row for the level, or null when the table has none. The pointer leads into the
// table itself, so nothing is to be freed.
const tbTrainingText* TrainingTextOf(std::int32_t level) {
    const auto* row = std::find_if(kKidsTrainingTexts.begin(), kKidsTrainingTexts.end(),
                                   [level](const tbTrainingText& text) { return text.level == level; });
    return row != kKidsTrainingTexts.end() ? row : nullptr;
}

}  // namespace

std::int32_t LevelGoalCount(std::int32_t mode, std::int32_t level,
                            std::span<const std::int32_t> countedPerGroup) {
    if (mode == kModeFreeRide) {
        return level;
    }
    const auto groups = static_cast<std::int32_t>(countedPerGroup.size());
    if (groups == 0) {
        // This return also guards the clamp below, whose upper bound would be -1 and so lie under
        // its lower bound.
        return 0;
    }
    const std::int32_t first = std::clamp(level, 0, groups - 1);
    // With 14 groups, Racing's level 11 adds groups 11, 12 and 13, while Campaign's level 11 adds
    // group 11 alone. With 9 groups both start at 8 and count just that last one.
    const std::int32_t end = mode == kModeRacing && level == kLastRacingLevel ? groups : first + 1;
    std::int32_t count = 0;
    for (std::int32_t group = first; group < end; ++group) {
        count += countedPerGroup[static_cast<std::size_t>(group)];
    }
    return count;
}

int tbGame::SetGoalTexts() {
    // The limits come before the riding test, so modes that return early get them too.
    const tbTrackLimits limits = TrackLimitsOf(g_GameMode);
    g_MaxTrackPieces = limits.trackFeet;
    g_MaxSupportPieces = limits.supports;
    if (!IsRidingMode(g_GameMode)) {
        return 1;
    }
    g_LevelGoalCount = LevelGoalCount(g_GameMode, g_LevelIndex, CountedObjectivesByGroup(*this));
    if (m_LevelFolder != L"Kids") {
        return 1;
    }
    // A Campaign level without a training text, and Racing at any level, leave the goal box as it
    // is.
    if (g_GameMode == kModeCampaign) {
        if (const tbTrainingText* text = TrainingTextOf(g_LevelIndex)) {
            WriteGoalBox(*text);
        }
    } else if (g_GameMode == kModeFreeRide) {
        WriteGoalBox(kKidsFreeRideText);
    }
    return 1;
}

}  // namespace Tamber
