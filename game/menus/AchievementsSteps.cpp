// The achievements pages' part of the pause and results menus: the
// leaderboard rows of the highlighted level, the highlighted level itself
// and the medals, all recomputed every frame from the objective groups and
// the downloaded boards.
#include "game/menus/AchievementsSteps.h"

#include <cstddef>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/GameGlobals.h"
#include "game/menus/AchievementsNames.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// The prefix brings its own trailing space and the number is not padded: "Leaderboard Name " and 7
// give "Leaderboard Name 7".
std::wstring Numbered(std::wstring_view prefix, int n) {
    return std::wstring(prefix) + std::to_wstring(n);
}

// The game menu's pages must hold every text and plane these steps name;
// one that does not is passed over, and said once.
void LogMissing(std::string_view kind, std::wstring_view name) {
    const std::string text = platform::os::ToUtf8(name);
    // The key holds both kind and name, so each missing item gets its own single warning although
    // the steps run every frame.
    platform::os::LogWarningOnce("achievements " + std::string(kind) + " " + text,
                                 "the game menu has no " + std::string(kind) + " \"" + text +
                                     "\"; the achievements pages go on without it");
}

// May return null after logging; SetText accepts that, so callers pass the result on unchecked.
GUI::tbIFont* FindFont(GUI::tbIGUIManager& gui, std::wstring_view name) {
    GUI::tbIFont* font = gui.GetFont(name);
    if (font == nullptr) {
        LogMissing("text", name);
    }
    return font;
}

// Texts change only when they differ: setting one lays its glyphs out anew.
void SetText(GUI::tbIFont* font, std::wstring_view text) {
    if (font != nullptr && font->GetText() != text) {
        font->SetText(text);
    }
}

void ShowPlane(tbIMeshManager& meshes, std::wstring_view name, bool shown) {
    tbIStaticMesh* mesh = meshes.FindStaticMesh(name);
    // A mesh without instances counts as missing, just like no mesh at all. Only instance 0 is
    // switched.
    tbInstance* instance = mesh != nullptr && mesh->GetInstanceCount() > 0 ? mesh->GetInstance(0) : nullptr;
    if (instance == nullptr) {
        LogMissing("medal plane", name);
        return;
    }
    instance->SetEnabled(shown ? 1 : 0);
}

// A star whose score is 0 or less was never set for the level: it gives no medal.
bool Reaches(std::int32_t score, std::int32_t starScore) {
    return starScore > 0 && score >= starScore;
}

// The list position is the level number, and callers start at 1, so group 0 is not used here. The
// negative test comes before the cast, which would otherwise turn -1 into a huge index. The
// pointer is borrowed from the game's list.
const tbGame::tbObjectiveGroup* Group(const tbGame& game, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= game.m_ObjectiveGroupList.size()) {
        return nullptr;
    }
    return game.m_ObjectiveGroupList[static_cast<std::size_t>(n)].get();
}

GUI::tbIPage* CurrentMenuPage() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIMenu* menu = gui != nullptr ? gui->GetCurrentMenu() : nullptr;
    return menu != nullptr ? menu->GetCurrentPage() : nullptr;
}

// Fills one page's ten rows from a single board, the one picked by that page's own highlight. The
// caller has checked that the game menu exists, and `page` must be a valid index into
// kAchievementsPages.
void ShowRows(const tbGame& game, GUI::tbIGUIManager& gui, int page, int view,
              const tbLeaderboardSource& source) {
    GUI::tbIPage* achievements = game.m_GameMenu->GetPage(kAchievementsPages[static_cast<std::size_t>(page)]);
    if (achievements == nullptr) {
        return;
    }
    const int highlight = achievements->GetHighlightIndex();
    // Only the page's tiles (controls 0-9) stand for a level.
    const int board = highlight >= 0 && highlight < kTilesPerPage ? highlight + kTilesPerPage * page : -1;
    const int boardCount = source.boards != nullptr ? static_cast<int>(source.boards->size()) : 0;
    // Boards count from 0: on page index 1, highlight 4 gives board 14, which is level 15. If only
    // 14 boards are there, the rows keep their last texts. A board of -1 passes this test, so that
    // without a highlighted tile the loop below blanks the rows.
    if (board >= boardCount) {
        return;
    }
    for (int r = 0; r < kTilesPerPage; ++r) {
        // Rows are numbered on across the pages: row 0 of page index 2 is text 21.
        const int n = kTilesPerPage * page + r + 1;
        GUI::tbIFont* name = FindFont(gui, Numbered(kLeaderboardNamePrefix, n));
        GUI::tbIFont* score = FindFont(gui, Numbered(kLeaderboardScorePrefix, n));
        const tbGame::tbObjectiveGroup* group = Group(game, n);
        const bool locked = group == nullptr || group->locked != 0;
        if (board < 0 || locked) {
            SetText(name, kBlankRow);
            SetText(score, kBlankRow);
            continue;
        }
        const Framework::tbSteamLeaderboard& entries = (*source.boards)[static_cast<std::size_t>(board)];
        const platform::store::LeaderboardEntry& entry = view == 0
                                                             ? entries.global[static_cast<std::size_t>(r)]
                                                             : entries.friends[static_cast<std::size_t>(r)];
        // Only the low 32 bits decide whether an entry is empty, so an id with nothing but high
        // bits set also gives a blank row.
        if ((entry.userId & 0xFFFFFFFFull) == 0) {
            SetText(name, kBlankRow);
            SetText(score, kBlankRow);
            continue;
        }
        // Without a name lookup the row still shows its rank and score, with nothing after the
        // rank.
        const std::string persona = source.personaName ? source.personaName(entry.userId) : std::string();
        SetText(name, FormatLeaderboardName(entry.globalRank, persona));
        SetText(score, std::to_wstring(entry.score));
    }
}

}  // namespace

tbLeaderboardSource StoreLeaderboardSource() {
    tbLeaderboardSource source;
    if (Framework::tbIFrameworkManagerPlatform* framework =
            Framework::tbIFrameworkManagerPlatform::PeekInstance()) {
        // Borrowed from the framework manager, not copied, so a source should be made for each use
        // and not kept.
        source.boards = framework->GetLeaderboards();
    }
    return source;
}

std::wstring FormatLeaderboardName(std::int32_t rank, std::string_view personaName) {
    // The rank stands first so that the cut falls on the name. With 13 bytes kept, rank 12 and
    // "Windrider" become "(12) Windride"; a longer rank leaves less room for the name.
    const std::string text = "(" + std::to_string(rank) + ") " + std::string(personaName);
    return platform::os::FromUtf8(Framework::BoundedText(text, kLeaderboardNameBytes));
}

// The view flips before anything is checked, so a key press counts even when there is no GUI or
// game menu to show it.
int ShowLeaderboardRows(const tbGame& game, int& view, bool switchView, const tbLeaderboardSource& source) {
    if (switchView) {
        view = view == 0 ? 1 : 0;
    }
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr || game.m_GameMenu == nullptr) {
        return 1;
    }
    // Set before the Workshop test, so the title follows the view on that page too, while the rows
    // stay as they were.
    SetText(FindFont(*gui, kLeaderboardTitle), view == 0 ? kGlobalTitle : kFriendsTitle);
    const GUI::tbIPage* current = CurrentMenuPage();
    if (current != nullptr && current->GetName() == kWorkshopPage) {
        return 1;
    }
    // Every achievements page is filled, not just the current one, each from its own highlight.
    for (int page = 0; page < static_cast<int>(kAchievementsPages.size()); ++page) {
        ShowRows(game, *gui, page, view, source);
    }
    return 1;
}

// Writes a level number counted from 1, unlike the board index in ShowRows: highlight 4 on page
// index 1 gives level 15. The caller's value stays untouched on each path that finds no tile.
int TrackHighlightedLevel(const tbGame& game, int& highlightedLevel) {
    if (game.m_GameMenu == nullptr) {
        return 1;
    }
    GUI::tbIPage* current = game.m_GameMenu->GetCurrentPage();
    if (current == nullptr) {
        return 1;
    }
    for (std::size_t page = 0; page < kAchievementsPages.size(); ++page) {
        if (current->GetName() != kAchievementsPages[page]) {
            continue;
        }
        // Only a tile names a level: the arrows and no highlight leave it.
        const int highlight = current->GetHighlightIndex();
        if (highlight >= 0 && highlight < kTilesPerPage) {
            highlightedLevel = highlight + 1 + kTilesPerPage * static_cast<int>(page);
        }
        return 1;
    }
    return 1;
}

// Medals add up here: with star scores 100, 200 and 300, a best score of 250 shows bronze and
// silver and hides gold. Star i of the group goes with suffix i, so both must keep the same order.
int ShowLevelMedals(const tbGame& game) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    if (meshes == nullptr) {
        return 1;
    }
    for (int n = 1; n <= kMedalLevels; ++n) {
        const tbGame::tbObjectiveGroup* group = Group(game, n);
        // A level without a group leaves its three planes in whatever state they had.
        if (group == nullptr) {
            continue;
        }
        for (std::size_t star = 0; star < kMedalSuffixes.size(); ++star) {
            ShowPlane(*meshes, Numbered(kTilePrefix, n) + L" " + std::wstring(kMedalSuffixes[star]),
                      Reaches(group->bestScore, group->starScores[star]));
        }
    }
    return 1;
}

int ShowResultsMedal(const tbGame& game) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    if (meshes == nullptr) {
        return 1;
    }
    const auto plane = [](std::size_t star) {
        return std::wstring(kResultsMedalPrefix) + std::wstring(kMedalSuffixes[star]);
    };
    // At most one shows: the best star the run's score reaches.
    int best = -1;
    // Below 1 there is no level to judge by, so `best` stays -1 and the loop at the end hides all
    // three planes.
    if (g_LevelIndex >= 1) {
        if (const tbGame::tbObjectiveGroup* group = Group(game, g_LevelIndex)) {
            // Goes from gold down and stops at the first star reached. A star that was never set
            // is stepped over: scores 100, 200 and 0 with a run of 250 give silver.
            for (int star = 2; star >= 0 && best < 0; --star) {
                if (Reaches(g_Report.Score, group->starScores[star])) {
                    best = star;
                }
            }
        }
    }
    // Sets all three planes each time, which also hides the medal of an earlier run.
    for (int star = 2; star >= 0; --star) {
        ShowPlane(*meshes, plane(static_cast<std::size_t>(star)), star == best);
    }
    return 1;
}

}  // namespace Tamber
