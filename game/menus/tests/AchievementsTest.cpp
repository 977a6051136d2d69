/*
 * Checks the steps behind the achievements pages: which level tiles are enabled, what the
 * leaderboard rows say, which level counts as highlighted and which medals are visible. The
 * fixture starts a level in a given mode and keeps a pointer to its game; the tests alter the
 * objective groups, run one step, and read the outcome back from the GUI or mesh manager by name.
 * Board rows come from made-up entries and a name lookup passed in as a callback. The results test
 * also writes the global level index and report, which the session does not own.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Font/IFont.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/AchievementsNames.h"
#include "game/menus/AchievementsSteps.h"
#include "game/menus/tests/MenusSession.h"
#include "game/objectives/ObjectiveModel.h"

namespace {

using Tamber::tbGame;

const std::wstring kFirstPage(Tamber::kAchievementsPages[0]);

std::wstring Text(const std::wstring& name) {
    // A missing font yields a marker with its name, so a failed comparison tells which text was
    // absent instead of dereferencing null.
    Tamber::GUI::tbIFont* font = Tamber::Testing::tbMenusSession::Gui().GetFont(name);
    return font != nullptr ? font->GetText() : L"<no text " + name + L">";
}
// Rows count from 1 and board entries from 0: row 3 shows entry 2.
std::wstring RowName(int n) {
    return Text(std::wstring(Tamber::kLeaderboardNamePrefix) + std::to_wstring(n));
}
std::wstring RowScore(int n) {
    return Text(std::wstring(Tamber::kLeaderboardScorePrefix) + std::to_wstring(n));
}

// 1 shown, 0 hidden, -1 no such plane.
int Shown(const std::wstring& plane) {
    Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(plane);
    if (mesh == nullptr || mesh->GetInstanceCount() == 0) {
        return -1;
    }
    return mesh->GetInstance(0)->GetEnabled() != 0 ? 1 : 0;
}
// Stars run from 0 to 2 in the order of starScores; a larger value would index past the suffixes.
std::wstring Medal(int n, int star) {
    return L"Achievement " + std::to_wstring(n) + L" " +
           std::wstring(Tamber::kMedalSuffixes[static_cast<std::size_t>(star)]);
}

// Holds one running level for each test. TEST_F constructs its fixture without arguments, so the
// mode is a default argument here, and each further mode needs a derived fixture that passes its
// own.
class AchievementsTest : public ::testing::Test {
protected:
    explicit AchievementsTest(const wchar_t* mode = L"Campaign") : session(mode) {}
    void SetUp() override {
        game = session.Game();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
        // Level numbers are used as indices without subtracting one, so level 30 needs a list of
        // at least 31 entries. A fatal failure in SetUp keeps the test body from running.
        ASSERT_GE(game->m_ObjectiveGroupList.size(), 31u);
    }
    // Only the first `open` levels may be played.
    void OpenLevels(int open) const {
        for (std::size_t n = 0; n < game->m_ObjectiveGroupList.size(); ++n) {
            // Entry 0 is unlocked for any `open` from 0 up: OpenLevels(5) opens entries 0 to 5,
            // and OpenLevels(0) locks all but entry 0.
            game->m_ObjectiveGroupList[n]->locked = static_cast<int>(n) <= open ? 0 : 1;
        }
    }
    // The prefix must end in its space, as the number is appended directly: "Achievement " and 5
    // give "Achievement 5".
    static Tamber::GUI::tbIButton* Tile(const std::wstring& prefix, int n) {
        return Tamber::Testing::tbMenusSession::Gui().GetButton(prefix + std::to_wstring(n));
    }

    Tamber::Testing::tbMenusSession session;
    // Borrowed from the session, whose destructor deletes the process.
    tbGame* game = nullptr;
};

TEST_F(AchievementsTest, WithOnlyLevelOneOpenOnlyItsTileIsEnabled) {
    OpenLevels(1);
    game->UpdateLevelTiles(0);
    for (int n = 1; n <= 30; ++n) {
        ASSERT_NE(Tile(L"Achievement ", n), nullptr) << n;
        EXPECT_EQ(Tile(L"Achievement ", n)->IsEnabled(), n == 1 ? 1 : 0) << n;
    }
    // The same tiles are updated a second time, so tiles switched off before must come on again; 5
    // and 6 are the two sides of the limit.
    OpenLevels(5);
    game->UpdateLevelTiles(0);
    EXPECT_EQ(Tile(L"Achievement ", 5)->IsEnabled(), 1);
    EXPECT_EQ(Tile(L"Achievement ", 6)->IsEnabled(), 0);
}

class RacingAchievementsTest : public AchievementsTest {
protected:
    RacingAchievementsTest() : AchievementsTest(L"Racing") {}
};

// Racing has eleven levels: a twelfth tile stays off even with its group open.
TEST_F(RacingAchievementsTest, ATileBeyondTheLevelCountIsDisabled) {
    ASSERT_EQ(game->m_LevelCount, 11);
    // Gives the update a tile past the level count to act on. OpenLevels(30) unlocks entry 12 too,
    // so the count of 11 is the one reason left for this tile to be off.
    Tamber::Testing::tbMenusSession::Gui().CreateButton(L"RacingAchievement 12", 0, nullptr);
    ASSERT_NE(Tile(L"RacingAchievement ", 12), nullptr);
    OpenLevels(30);
    game->UpdateLevelTiles(0);
    for (int n = 1; n <= 11; ++n) {
        ASSERT_NE(Tile(L"RacingAchievement ", n), nullptr) << n;
        EXPECT_EQ(Tile(L"RacingAchievement ", n)->IsEnabled(), 1) << n;
    }
    EXPECT_EQ(Tile(L"RacingAchievement ", 12)->IsEnabled(), 0);
}

class EditorAchievementsTest : public AchievementsTest {
protected:
    EditorAchievementsTest() : AchievementsTest(L"Editor") {}
    // Appends one objective, owned by the group. Only the hidden and counted flags vary between
    // calls; the group number is stored in the objective as well, so it has to match the list it
    // goes into.
    void Add(std::size_t group, bool counted, bool hidden) const {
        game->m_ObjectiveGroupList[group]->objectives.push_back(std::make_unique<tbGame::tbObjective>(
            L"Goal", std::vector<tbGame::tbObjectiveInstance*>{}, hidden ? 1 : 0, 0, 0, 0, counted ? 1 : 0,
            static_cast<std::int32_t>(group)));
    }
};

// The editor's levels are its counted objectives, numbered from 0 over the
// groups in order: a tile follows the hidden flag of the objective with its
// number, and keeps its state when there is none.
TEST_F(EditorAchievementsTest, TilesFollowTheCountedObjectives) {
    // Removes the objectives the level came with, so that the numbering depends on the four added
    // below alone.
    for (auto& group : game->m_ObjectiveGroupList) {
        group->objectives.clear();
    }
    Add(1, true, false);  // 0
    Add(1, false, true);  // not counted
    Add(1, true, true);   // 1
    Add(2, true, false);  // 2
    // Pushing objectives into a group does not touch the count, so it is set by hand to the three
    // counted ones.
    game->m_LevelCount = 3;
    // Every group except entry 0 is locked, yet tile 2 is expected on: in the editor the lock does
    // not decide.
    OpenLevels(0);
    Tile(L"Achievement ", 3)->SetEnabled(0);
    game->UpdateLevelTiles(0);
    // Tile 1 follows objective 1, which is hidden; tile 2 follows objective 2, which is not.
    // Objective 0 has no tile. Tile 3 is within the count but has no objective, so it stays off as
    // set above, and tile 4 lies beyond the count.
    EXPECT_EQ(Tile(L"Achievement ", 1)->IsEnabled(), 0);
    EXPECT_EQ(Tile(L"Achievement ", 2)->IsEnabled(), 1);
    EXPECT_EQ(Tile(L"Achievement ", 3)->IsEnabled(), 0);
    EXPECT_EQ(Tile(L"Achievement ", 4)->IsEnabled(), 0);
    // Starting from the opposite state tells the two cases apart: tile 3 is left alone and stays
    // on, tile 4 is actively switched off.
    Tile(L"Achievement ", 3)->SetEnabled(1);
    Tile(L"Achievement ", 4)->SetEnabled(1);
    game->UpdateLevelTiles(0);
    EXPECT_EQ(Tile(L"Achievement ", 3)->IsEnabled(), 1);
    EXPECT_EQ(Tile(L"Achievement ", 4)->IsEnabled(), 0);
}

// Boards with entries in every row for the first page's levels.
std::vector<Tamber::Framework::tbSteamLeaderboard> Boards() {
    std::vector<Tamber::Framework::tbSteamLeaderboard> boards = Tamber::Framework::MakeSteamLeaderboards();
    for (std::size_t b = 0; b < boards.size(); ++b) {
        for (std::size_t r = 0; r < 10; ++r) {
            // Scores differ by board and row, so a row read from the wrong board shows: board 1
            // starts at 1000 * 2 = 2000, and its second entry has 1999.
            boards[b].global[r] = {.userId = 0x100 + r,
                                   .globalRank = static_cast<std::int32_t>(r + 1),
                                   .score = static_cast<std::int32_t>(1000 * (b + 1) - r)};
            // Ranks start at 40, so a friend's rank cannot be mistaken for the row number: entry 2
            // has rank 42 and score 9.
            boards[b].friends[r] = {.userId = 0x200 + r,
                                    .globalRank = static_cast<std::int32_t>(40 + r),
                                    .score = static_cast<std::int32_t>(7 + r)};
        }
    }
    return boards;
}

// The source keeps only a pointer, so the vector must outlive it. The name table is static, which
// lets the lambda use it without a capture; users not in it are called "Player".
Tamber::tbLeaderboardSource Source(const std::vector<Tamber::Framework::tbSteamLeaderboard>& boards) {
    static const std::map<std::uint64_t, std::string> names{
        {0x100, "Abcdefghijklmnop"}, {0x101, "Bo"}, {0x200, "Fran"}};
    return {.boards = &boards, .personaName = [](std::uint64_t user) {
                const auto found = names.find(user);
                return found != names.end() ? found->second : std::string("Player");
            }};
}

TEST_F(AchievementsTest, RowsShowTheHighlightedLevelsBoardOnlyForOpenLevels) {
    std::vector<Tamber::Framework::tbSteamLeaderboard> boards = Boards();
    boards[1].global[2].userId = 0;                 // an empty entry
    boards[1].global[3].userId = 0x7'0000'0000ull;  // only the high half set: empty as well
    OpenLevels(5);
    // Control 1 on the first page is level 2, whose board is boards[1].
    session.Highlight(kFirstPage, 1);
    int view = 0;
    Tamber::ShowLeaderboardRows(*game, view, false, Source(boards));
    EXPECT_EQ(Text(std::wstring(Tamber::kLeaderboardTitle)), L"Global");
    EXPECT_EQ(RowName(1), L"(1) Abcdefghi");
    EXPECT_EQ(RowScore(1), L"2000");
    EXPECT_EQ(RowName(2), L"(2) Bo");
    EXPECT_EQ(RowScore(2), L"1999");
    // An empty entry leaves a gap: its row gets a single space, and row 5 below keeps its own
    // entry instead of moving up.
    for (const int n : {3, 4}) {
        EXPECT_EQ(RowName(n), L" ") << n;
        EXPECT_EQ(RowScore(n), L" ") << n;
    }
    EXPECT_EQ(RowName(5), L"(5) Player");
    // These entries are filled in the board, but levels 6 to 10 are locked, and row n is shown
    // only when level n is open.
    for (int n = 6; n <= 10; ++n) {
        EXPECT_EQ(RowName(n), L" ") << n;
        EXPECT_EQ(RowScore(n), L" ") << n;
    }

    // The view switches on the same frame: title and rows.
    Tamber::ShowLeaderboardRows(*game, view, true, Source(boards));
    // The step changes the caller's variable, so the next call goes on from the friends' view.
    EXPECT_EQ(view, 1);
    EXPECT_EQ(Text(std::wstring(Tamber::kLeaderboardTitle)), L"Friends");
    // Only the global entry 2 was emptied, so the friends' row 3 has text again.
    EXPECT_EQ(RowName(3), L"(42) Player");
    EXPECT_EQ(RowScore(3), L"9");

    // No tile highlighted: every row of the page is blank.
    session.Highlight(kFirstPage, -1);
    Tamber::ShowLeaderboardRows(*game, view, false, Source(boards));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(RowName(n), L" ") << n;
        EXPECT_EQ(RowScore(n), L" ") << n;
    }
}

TEST_F(AchievementsTest, ALongNameIsCutToThirteenBytes) {
    std::vector<Tamber::Framework::tbSteamLeaderboard> boards = Boards();
    OpenLevels(30);
    session.Highlight(kFirstPage, 0);
    int view = 0;
    Tamber::ShowLeaderboardRows(*game, view, false, Source(boards));
    // The limit covers the rank as well: "(1) " takes four bytes and leaves nine for the name.
    EXPECT_EQ(RowName(1), L"(1) Abcdefghi");
    // A two-digit rank makes the prefix five bytes long, so the name loses one more letter.
    boards[0].global[0].globalRank = 12;
    Tamber::ShowLeaderboardRows(*game, view, false, Source(boards));
    EXPECT_EQ(RowName(1), L"(12) Abcdefgh");
}

TEST(LeaderboardName, IsCutAtACharacterBoundaryAndTakesTheNameAsItIs) {
    // The limit counts UTF-8 bytes while the result holds wide characters. In the accented case
    // "(3) Ab" is 6 bytes and three two-byte letters make 12, shown as only 9 wide characters.
    struct Case {
        std::int32_t rank;
        const char* name;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {12, "Abcdefghijklmnop", L"(12) Abcdefgh"},
        {3, "Bo", L"(3) Bo"},
        // Two-byte characters: the sixth would end at byte 14.
        {3, "Ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", L"(3) Ab\u00E9\u00E9\u00E9"},
        // A three-byte character that would straddle byte 13 is left out whole.
        {100, "abcdefg\xE2\x82\xAC", L"(100) abcdefg"},
        {1, "%s%n%d", L"(1) %s%n%d"},
        {5, "", L"(5) "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tamber::FormatLeaderboardName(c.rank, c.name), c.shown) << c.name;
    }
}

TEST_F(AchievementsTest, TheHighlightedLevelFollowsTheCurrentAchievementsPage) {
    // A start value that none of the pages yields, so the first round proves that the step writes
    // the level.
    int level = 7;
    for (std::size_t p = 0; p < Tamber::kAchievementsPages.size(); ++p) {
        const std::wstring page(Tamber::kAchievementsPages[p]);
        game->m_GameMenu->SetPage(session.Page(page), 0.0f);
        game->m_GameMenu->Update(0);
        ASSERT_EQ(game->m_GameMenu->GetCurrentPage(), session.Page(page));
        session.Highlight(page, 3);
        Tamber::TrackHighlightedLevel(*game, level);
        // Control 3 is the fourth tile, and each page holds ten levels: 4, 14, then 24.
        EXPECT_EQ(level, 4 + 10 * static_cast<int>(p)) << p;
        // The page arrows and no highlight name no level.
        for (const int other : {10, 11, -1}) {
            session.Highlight(page, other);
            Tamber::TrackHighlightedLevel(*game, level);
            EXPECT_EQ(level, 4 + 10 * static_cast<int>(p)) << p << " " << other;
        }
    }
    // A page outside the achievements leaves the level as it was, so the 24 of the last round
    // remains.
    game->m_GameMenu->SetPage(session.Page(L"GameMenu/Options/Options.xml"), 0.0f);
    game->m_GameMenu->Update(0);
    Tamber::TrackHighlightedLevel(*game, level);
    EXPECT_EQ(level, 24);
}

TEST_F(AchievementsTest, MedalsShowForEachStarTheBestScoreReaches) {
    // All levels share the same thresholds, so the best score alone decides. Level 3 stops one
    // short of gold at 299, and level 11 meets it exactly at 300.
    for (auto& group : game->m_ObjectiveGroupList) {
        group->starScores[0] = 100;
        group->starScores[1] = 200;
        group->starScores[2] = 300;
        group->bestScore = 0;
    }
    game->m_ObjectiveGroupList[1]->bestScore = 100;
    game->m_ObjectiveGroupList[2]->bestScore = 200;
    game->m_ObjectiveGroupList[3]->bestScore = 299;
    game->m_ObjectiveGroupList[11]->bestScore = 300;
    game->m_ObjectiveGroupList[30]->bestScore = 5000;
    // A level without star scores gives no medal, whatever its best.
    game->m_ObjectiveGroupList[4]->starScores[0] = 0;
    // The best of 0 would reach a threshold of 0 or -1 in a plain comparison, so thresholds that
    // are not positive have to be left out.
    game->m_ObjectiveGroupList[4]->starScores[1] = 0;
    game->m_ObjectiveGroupList[4]->starScores[2] = -1;
    Tamber::ShowLevelMedals(*game);
    const std::map<int, std::vector<int>> expected{{1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 0}},
                                                   {4, {0, 0, 0}}, {5, {0, 0, 0}}, {11, {1, 1, 1}},
                                                   {30, {1, 1, 1}}};
    for (const auto& [n, stars] : expected) {
        for (int star = 0; star < 3; ++star) {
            EXPECT_EQ(Shown(Medal(n, star)), stars[static_cast<std::size_t>(star)]) << n << " " << star;
        }
    }
    // Lowering the best must hide planes already shown, so the step has to write both states and
    // not just switch medals on.
    game->m_ObjectiveGroupList[2]->bestScore = 0;
    Tamber::ShowLevelMedals(*game);
    EXPECT_EQ(Shown(Medal(2, 0)), 0);
    EXPECT_EQ(Shown(Medal(2, 1)), 0);
}

TEST_F(AchievementsTest, TheResultsMedalIsTheOneBestStarOrNone) {
    Tamber::tbIMeshManager* meshes = Tamber::tbIMeshManager::GetInstance();
    for (const std::wstring_view suffix : Tamber::kMedalSuffixes) {
        const std::wstring name = L"Results " + std::wstring(suffix);
        // Created only when the level has no such mesh. The instance is needed too, because Shown
        // reports a mesh without one as -1.
        if (meshes->FindStaticMesh(name) == nullptr) {
            meshes->CreateStaticMesh(name, L"Models\\plane.x", L"", nullptr, 0, nullptr)
                ->CreateInstance(name + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
        }
    }
    auto& group = *game->m_ObjectiveGroupList[4];
    group.starScores[0] = 100;
    group.starScores[1] = 200;
    group.starScores[2] = 300;
    struct Case {
        int level;
        std::int32_t score;
        int shown;  // -1 none, else the star
    };
    // Levels 0, 31 and -2 carry a score that would earn gold but are no level from 1 to 30. They
    // follow a gold case on the same planes, so the step must also clear what it showed before.
    const Case cases[] = {{4, 99, -1},    {4, 100, 0},  {4, 250, 1},   {4, 300, 2},
                          {4, 100000, 2}, {0, 300, -1}, {31, 300, -1}, {-2, 300, -1}};
    const int savedLevel = Tamber::g_LevelIndex;
    for (const Case& c : cases) {
        Tamber::g_LevelIndex = c.level;
        Tamber::g_Report.Score = c.score;
        Tamber::ShowResultsMedal(*game);
        for (int star = 0; star < 3; ++star) {
            EXPECT_EQ(
                Shown(L"Results " + std::wstring(Tamber::kMedalSuffixes[static_cast<std::size_t>(star)])),
                star == c.shown ? 1 : 0)
                << c.level << " " << c.score << " " << star;
        }
    }
    // A score of 50 exceeds a threshold of 0, yet no medal may come from it.
    group.starScores[0] = 0;
    Tamber::g_LevelIndex = 4;
    Tamber::g_Report.Score = 50;
    Tamber::ShowResultsMedal(*game);
    EXPECT_EQ(Shown(L"Results Bronze Plane"), 0);
    Tamber::g_LevelIndex = savedLevel;
}

}  // namespace
