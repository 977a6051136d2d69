/*
 * Checks how a level's goal is worked out and shown: the number of objectives to complete, the
 * limits on track and support pieces, and the title and body of the goal box. The counting rule is
 * tested alone on made-up group sizes; the rest runs SetGoalTexts on a started game. That method
 * leaves its results in globals and in two GUI fonts, so the tests put known values there before
 * the call and read them back after it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/Font/IFont.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/GoalTexts.h"
#include "game/level/tests/MenuGameSession.h"
#include "game/objectives/ObjectiveModel.h"

namespace {

using Tamber::tbGame;
using Tamber::Testing::tbMenuGameSession;

// Group g holds 10 g + 1 counted objectives, so every sum names its groups.
std::vector<std::int32_t> Groups(int count) {
    std::vector<std::int32_t> groups;
    groups.reserve(static_cast<std::size_t>(count));
    // A count of 0 gives an empty list, which the cases without groups rely on; a count of 13 ends
    // with group 12, holding 121.
    for (int g = 0; g < count; ++g) {
        groups.push_back(10 * g + 1);
    }
    return groups;
}

// One call of LevelGoalCount. The field groups is a length, so the last group that can be read is
// groups - 1.
struct CountCase {
    std::int32_t mode;
    std::int32_t level;
    int groups;
    std::int32_t expected;
};

// Campaign reads one group, clamped into the list: with 31 groups, level 99 gives group 30 (301)
// and level -4 gives group 0 (1). Racing at 3 and 99 does the same, but at 11 it adds up the
// groups from 11 on: 111 + 121 = 232 with 13 groups. FreeRide returns the level number, even with
// an empty list.
TEST(GoalTexts, TheGoalCountsTheLevelsGroupOrRacingsLastLevelToTheEnd) {
    const CountCase cases[] = {
        {Tamber::kModeCampaign, 1, 31, 11},
        {Tamber::kModeRacing, 3, 12, 31},
        {Tamber::kModeRacing, 11, 13, 111 + 121},
        {Tamber::kModeCampaign, 11, 13, 111},
        // Beyond the last group: the last group.
        {Tamber::kModeRacing, 99, 13, 121},
        {Tamber::kModeCampaign, 99, 31, 301},
        {Tamber::kModeRacing, 11, 5, 41},
        {Tamber::kModeCampaign, -4, 31, 1},
        {Tamber::kModeFreeRide, 21, 31, 21},
        {Tamber::kModeFreeRide, 21, 0, 21},
        // No groups at all: nothing to count, where group -1 would be read.
        {Tamber::kModeCampaign, 1, 0, 0},
        {Tamber::kModeRacing, 11, 0, 0},
    };
    for (const CountCase& c : cases) {
        const std::vector<std::int32_t> groups = Groups(c.groups);
        EXPECT_EQ(Tamber::LevelGoalCount(c.mode, c.level, groups), c.expected)
            << c.mode << " " << c.level << " " << c.groups;
    }
}

// A goal of -1 marks a row whose expected count is taken from the loaded objective groups; the
// other rows state it outright.
struct LimitCase {
    const wchar_t* mode;
    std::int32_t level;
    std::int32_t track;
    std::int32_t supports;
    std::int32_t goal;
};

// The counted objectives of the level's groups: group `first` alone, or
// every group from it on.
std::int32_t CountedFrom(const tbGame& game, std::size_t first, bool toTheEnd) {
    std::int32_t count = 0;
    // With toTheEnd false the bound is first + 1, so exactly one group is visited. Nothing clamps
    // first, so the caller must make sure that group exists.
    for (std::size_t g = first; g < (toTheEnd ? game.m_ObjectiveGroupList.size() : first + 1); ++g) {
        for (const auto& objective : game.m_ObjectiveGroupList[g]->objectives) {
            count += objective->counted != 0 ? 1 : 0;
        }
    }
    return count;
}

// The limits go by mode; the goal counts the data set's counted objectives
// (Campaign level 1 its own group, Racing 11 every group from 11 on), and
// FreeRide its level number; the editor keeps what it had.
TEST(GoalTexts, TheLimitsGoByModeAndTheGoalCountsTheLevelsCountedObjectives) {
    // Differs from the goals FreeRide expects, 21 and 7, so finding it after the call means the
    // count was not written.
    constexpr std::int32_t kUntouched = 77;
    const LimitCase cases[] = {
        {L"Campaign", 1, 30000, 10000, -1},     {L"Racing", 11, 30000, 10000, -1},
        {L"FreeRide", 21, 10000, 200, 21},      {L"FreeRide", 7, 10000, 200, 7},
        {L"Editor", 1, 10000, 200, kUntouched},
    };
    for (const LimitCase& c : cases) {
        // The mode is given when the game starts, so each row needs its own session.
        tbMenuGameSession session;
        tbGame* game = session.StartGame(L"Level1", c.mode);
        // Set after StartGame, so that nothing the start left in these globals can pass for a
        // result. The limits begin at 1, a value no row expects.
        Tamber::g_LevelIndex = c.level;
        Tamber::g_LevelGoalCount = kUntouched;
        Tamber::g_MaxTrackPieces = 1;
        Tamber::g_MaxSupportPieces = 1;
        EXPECT_EQ(game->SetGoalTexts(), 1);
        // Failure messages carry the length of the mode's name: 8 for Campaign and FreeRide, 6 for
        // Racing and Editor.
        const std::size_t mode = std::wstring(c.mode).size();
        EXPECT_EQ(Tamber::g_MaxTrackPieces, c.track) << mode;
        EXPECT_EQ(Tamber::g_MaxSupportPieces, c.supports) << mode;
        if (c.goal >= 0) {
            EXPECT_EQ(Tamber::g_LevelGoalCount, c.goal) << mode;
            continue;
        }
        // CountedFrom indexes groups 1 and 11 without a bounds check, so the list must hold at
        // least 12 groups before it is called.
        ASSERT_GT(game->m_ObjectiveGroupList.size(), 11u);
        const std::int32_t counted = CountedFrom(*game, static_cast<std::size_t>(c.level), c.level == 11);
        // Without this, two zero counts would agree and the equality below would prove nothing.
        EXPECT_GT(counted, 0) << "the data set's level " << c.level << " counts objectives";
        EXPECT_EQ(Tamber::g_LevelGoalCount, counted) << mode;
    }
}

// None of the texts expected from SetGoalTexts equals these two, so reading one back means the
// goal box was left alone.
constexpr const wchar_t* kPageTitle = L"Page title";
constexpr const wchar_t* kPageBody = L"Page body";

// Holds copies of the texts, so a result stays valid when the next call overwrites the fonts.
struct Shown {
    std::wstring title;
    std::wstring body;
};

// The goal box after SetGoalTexts at `level` of the park `folder`, its
// texts first set to the page's stand-ins. (Games start on "Level1", the
// park the data set has; the goal texts read only the folder's name.)
Shown GoalBoxAt(tbGame& game, const std::wstring& folder, std::int32_t level) {
    Tamber::GUI::tbIFont* title = tbMenuGameSession::Gui().GetFont(L"RacingGoal Text");
    Tamber::GUI::tbIFont* body = tbMenuGameSession::Gui().GetFont(L"RacingGoal Text2");
    if (title == nullptr || body == nullptr) {
        ADD_FAILURE() << "the goal box's texts are missing";
        return {};
    }
    // The reset must come before SetGoalTexts; otherwise a text written for an earlier level would
    // still be there and look like this level's.
    title->SetText(kPageTitle);
    body->SetText(kPageBody);
    game.m_LevelFolder = folder;
    Tamber::g_LevelIndex = level;
    game.SetGoalTexts();
    return {title->GetText(), body->GetText()};
}

struct TrainingCase {
    std::int32_t level;
    const wchar_t* title;
};

// One session serves all the levels because GoalBoxAt resets the box each time. Levels 8, 9, 12
// and 30 have no training text and so keep the page's.
TEST(GoalTexts, TheKidsCampaignTrainsOnLevelsOneToSevenTenAndElevenAndOtherLevelsKeepThePageText) {
    tbMenuGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    const TrainingCase cases[] = {
        {1, L"Link Training"},   {2, L"Gem Training"},
        {3, L"Smash Training"},  {4, L"Accelerator/Brake Training"},
        {5, L"Jump Training"},   {6, L"Complex Maneuvers"},
        {7, L"Final Training"},  {8, kPageTitle},
        {9, kPageTitle},         {10, L"Accelerator Powerups"},
        {11, L"Brake Powerups"}, {12, kPageTitle},
        {30, kPageTitle},
    };
    for (const TrainingCase& c : cases) {
        const Shown shown = GoalBoxAt(*game, L"Kids", c.level);
        EXPECT_EQ(shown.title, c.title) << c.level;
        // Title and body must change together: a new title over the old body, or the reverse,
        // fails here.
        EXPECT_EQ(shown.body == kPageBody, shown.title == kPageTitle) << c.level;
    }
    // The comparison is exact, down to the double blanks between sentences, so any edit to the
    // wording has to be made here too.
    EXPECT_EQ(GoalBoxAt(*game, L"Kids", 1).body,
              L"Link all isolated tracks.  When a track segment is within range, a glowing track bridge will "
              L"appear.  Press 'A' to make the bridge permanent.  Timing is imporant or newly created track "
              L"pieces may contain sharp curves that pull too many G's and derail your coaster");
    EXPECT_EQ(
        GoalBoxAt(*game, L"Kids", 3).body,
        L"Align the coaster train with the boulders and crash through too shatter them.  Be carefull not "
        L"to let the train get too low or it will crash.");
    EXPECT_EQ(GoalBoxAt(*game, L"Kids", 10).body,
              L"Collect the green acclerator tickets then press 'B' for speed boost.");
}

struct FolderCase {
    const wchar_t* folder;
    const wchar_t* mode;
    std::int32_t level;
    const wchar_t* title;
};

// The folder name is matched with its case, so "kids" writes nothing. Within "Kids", FreeRide
// shows the same hint at levels 3 and 21, while Racing and the editor leave the page's text.
TEST(GoalTexts, OnlyTheKidsParkWritesTextsAndInFreeRideItIsThePowerUpHint) {
    const FolderCase cases[] = {
        {L"Kids", L"FreeRide", 21, L"Power Ups"},  {L"Kids", L"FreeRide", 3, L"Power Ups"},
        {L"Level1", L"FreeRide", 21, kPageTitle},  {L"Level1", L"Campaign", 1, kPageTitle},
        {L"Tropical", L"Campaign", 2, kPageTitle}, {L"kids", L"Campaign", 1, kPageTitle},
        {L"Kids", L"Racing", 1, kPageTitle},       {L"Kids", L"Editor", 1, kPageTitle},
    };
    for (const FolderCase& c : cases) {
        tbMenuGameSession session;
        tbGame* game = session.StartGame(L"Level1", c.mode);
        const Shown shown = GoalBoxAt(*game, c.folder, c.level);
        const std::size_t name = std::wstring(c.folder).size() + std::wstring(c.mode).size();
        EXPECT_EQ(shown.title, c.title) << name;
        // Branches on the title actually shown, which the line above has already compared with the
        // expected one.
        if (shown.title == L"Power Ups") {
            EXPECT_EQ(
                shown.body,
                L"3 accelerator powerups and 3 brake powerups are available.  Press 'B' for speed boost, "
                L"press 'Y' to brake.  Press 'X' to turn off auto level and hold the current climb or "
                L"dive.");
        } else {
            EXPECT_EQ(shown.body, kPageBody) << name;
        }
    }
}

}  // namespace
