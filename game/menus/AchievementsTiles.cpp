// The level tiles of the achievements pages: open exactly for the levels
// the player may choose, recomputed every tick of the page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/AchievementsNames.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// The editor's levels are the counted objectives, numbered from 0 in group
// and list order: the one numbered `number`, or null.
const tbGame::tbObjective* CountedObjective(const tbGame& game, int number) {
    int next = 0;
    for (const auto& group : game.m_ObjectiveGroupList) {
        for (const auto& objective : group->objectives) {
            if (objective->counted == 0) {
                continue;
            }
            if (next == number) {
                return objective.get();
            }
            ++next;
        }
    }
    return nullptr;
}

}  // namespace

int tbGame::UpdateLevelTiles(std::uintptr_t /*argument*/) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr) {
        return 1;
    }
    const std::wstring_view prefix = g_GameMode == kModeRacing ? kRacingTilePrefix : kTilePrefix;
    const int groups = static_cast<int>(m_ObjectiveGroupList.size());
    for (int n = 1; n <= kLastTileNumber; ++n) {
        // Pages hold only the tiles they show: only a level's own is missed.
        GUI::tbIButton* tile = gui->GetButton(std::wstring(prefix) + std::to_wstring(n));
        if (tile == nullptr) {
            if (n <= m_LevelCount && n < groups) {
                const std::string name = platform::os::ToUtf8(std::wstring(prefix) + std::to_wstring(n));
                platform::os::LogWarningOnce(
                    "achievements tile " + name,
                    "the game menu has no level tile \"" + name + "\"; its level cannot be chosen");
            }
            continue;
        }
        if (n > m_LevelCount || n >= groups) {
            tile->SetEnabled(0);
        } else if (g_GameMode != kModeEditor) {
            tile->SetEnabled(m_ObjectiveGroupList[static_cast<std::size_t>(n)]->locked == 0 ? 1 : 0);
        } else if (const tbObjective* objective = CountedObjective(*this, n)) {
            tile->SetEnabled(objective->hidden == 0 ? 1 : 0);
        }
    }
    return 1;
}

}  // namespace Tamber
