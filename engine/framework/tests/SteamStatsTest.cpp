/*
 * Checks achievements and stats from their built-in tables to the store and back. After Open() the
 * first frame marks the trophies installed, the second requests the stats and the third receives
 * them. Unlocks and stat changes wait for a later frame, which sends and stores them, and the
 * store's answer comes a frame after that. Some tests call the session's callback handlers
 * directly, so that they can choose the answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "SteamTestSupport.h"
#include "engine/framework/Steam/SteamAchievementTable.h"
#include "engine/framework/Steam/SteamStatTable.h"
#include "platform/os/Log.h"

using namespace Tamber::Framework;
using platform::store::Result;
using steam_test::SteamTest;

TEST(SteamTables, TheApplicationsTablesHoldTheGamesNames) {
    const auto achievements = MakeSteamAchievements();
    ASSERT_EQ(achievements.size(), 15u);
    EXPECT_EQ(achievements[0].apiName, "ACH_LOOP");
    EXPECT_EQ(achievements[10].displayName, "Drop that Ship!");
    EXPECT_EQ(achievements[14].apiName, "ACH_PERFECTIONIST");
    // The index has to equal the position, since callers select achievements by number.
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        EXPECT_EQ(achievements[i].index, static_cast<int>(i));
        EXPECT_TRUE(achievements[i].description.empty());
        EXPECT_FALSE(achievements[i].achieved);
        EXPECT_EQ(achievements[i].icon, 0);
    }
    const auto stats = MakeSteamStats();
    ASSERT_EQ(stats.size(), 18u);
    EXPECT_EQ(stats[0].name, "StuntsPulled");
    EXPECT_EQ(stats[16].name, "16xMultiplierAchieved");
    EXPECT_EQ(stats[17].name, "ZiruzursUploaded");
    const auto boards = MakeSteamLeaderboards();
    ASSERT_EQ(boards.size(), 30u);
    EXPECT_EQ(boards[0].name, "Level 1 HighScore");
    EXPECT_EQ(boards[29].name, "Level 30 HighScore");
    EXPECT_EQ(boards[29].handle, 0u);
    EXPECT_FALSE(boards[29].downloaded);
}

// The limit counts a closing null, so 4 leaves room for three bytes. In the third case those would
// be 'a', 'b' and 0xC3, the first half of a two-byte UTF-8 character, so that character is dropped
// whole. A limit of 0 gives an empty text.
TEST(SteamTables, BoundedTextKeepsWholeCharacters) {
    EXPECT_EQ(BoundedText("abcdef", 4), "abc");
    EXPECT_EQ(BoundedText("abc", 4), "abc");
    EXPECT_EQ(BoundedText("ab\xC3\xA9", 4), "ab");
    EXPECT_EQ(BoundedText("abc", 0), "");
}

TEST_F(SteamTest, TheStatsAreAskedForOnTheSecondFrameAndReplaceTheTablesTexts) {
    Open();
    Frame();
    EXPECT_EQ(Count("RequestCurrentStats"), 0) << "the first frame only marks the trophies installed";
    EXPECT_TRUE(session->m_statsAndAchievements->AreTrophiesInstalled());
    Frame();
    EXPECT_EQ(Count("RequestCurrentStats"), 1);
    EXPECT_FALSE(session->m_statsAndAchievements->IsValid());
    ::testing::internal::CaptureStderr();
    Frame();
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(session->m_statsAndAchievements->IsValid());
    EXPECT_NE(output.find("Received stats and achievements from Steam\n"), std::string::npos) << output;
    EXPECT_EQ(achievements[10].displayName, "Drop that Ship!");
    // The built-in table has empty descriptions, so this text must have come from the store.
    EXPECT_EQ(achievements[12].description, "Link 250 track sections.");
    Frame(3);
    EXPECT_EQ(Count("RequestCurrentStats"), 1);
}

TEST_F(SteamTest, AnUnlockRepeatedBeforeTheStatsArriveIsSentOnceAfterThemAndAnAchievedOneNever) {
    {
        // A separate client stores achievement 1 beforehand and is gone at the end of the block,
        // before the session under test opens.
        auto earlier = DirectClient();
        earlier->RequestCurrentStats();
        earlier->RunCallbacks();
        earlier->SetAchievement("ACH_BARRELROLL");
        ASSERT_TRUE(earlier->StoreStats());
    }
    Open();
    // No stats are known yet, so the unlocks are held until the answer shows what is already
    // achieved. The repeat of 0 then adds nothing and 1 is dropped as achieved, so one call out of
    // three reaches the store.
    SteamUnlockAchievement(session.get(), 0);
    SteamUnlockAchievement(session.get(), 0);
    SteamUnlockAchievement(session.get(), 1);
    Frame(2);
    EXPECT_EQ(Count("SetAchievement"), 0);
    Frame();
    ASSERT_TRUE(session->m_statsAndAchievements->IsValid());
    EXPECT_EQ(Count("SetAchievement ACH_LOOP"), 1);
    EXPECT_EQ(Count("SetAchievement"), 1);
    EXPECT_TRUE(achievements[0].achieved);
    EXPECT_TRUE(achievements[1].achieved);
    // The unlock is sent after the answer to the request, in the same frame, then stored.
    const auto request = std::find(trace.begin(), trace.end(), "RequestCurrentStats");
    const auto unlock = std::find(trace.begin(), trace.end(), "SetAchievement ACH_LOOP");
    ASSERT_NE(unlock, trace.end());
    // Had the request been absent, find would have returned end() and this check would fail too.
    EXPECT_LT(request, unlock);
    EXPECT_EQ(trace.back(), "StoreStats");
    ::testing::internal::CaptureStderr();
    Frame();
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("StoreStats - success\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Achievement 'ACH_LOOP' unlocked!\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("ACH_BARRELROLL"), std::string::npos) << output;
    SteamUnlockAchievement(session.get(), 0);
    Frame();
    EXPECT_EQ(Count("SetAchievement"), 1);
}

// SteamSetStat changes the table at once and only marks a store as pending. The next frame sends
// all 18 stats, changed or not, and stores once.
TEST_F(SteamTest, AStatChangeIsStoredAtTheNextFlushWithEveryStat) {
    Open();
    FramesUntilValid();
    // Counted from here because the frames before may already have stored.
    const int before = Count("StoreStats");
    SteamSetStat(session.get(), 2, 88.5f);
    EXPECT_EQ(stats[2].value, 88.5f);
    EXPECT_TRUE(session->m_statsAndAchievements->IsStorePending());
    Frame();
    EXPECT_FALSE(session->m_statsAndAchievements->IsStorePending());
    EXPECT_EQ(Count("StoreStats"), before + 1);
    EXPECT_EQ(Count("SetStat "), 18);
    EXPECT_EQ(Count("SetStat TopSpeed 88.5"), 1);
    Frame();
    EXPECT_EQ(Count("StoreStats"), before + 1) << "nothing pending, nothing stored";
}

TEST_F(SteamTest, AnIndexOutsideItsTableIsLoggedAndIgnored) {
    Open();
    FramesUntilValid();
    platform::os::ResetWarningsForTests();
    const auto statsBefore = stats;
    // 18 is the first index past the table. Warnings add up through the test, so the later counts
    // include the earlier ones.
    SteamSetStat(session.get(), 18, 1.0f);
    SteamSetStat(session.get(), -1, 1.0f);
    EXPECT_EQ(platform::os::WarningCount(), 2);
    EXPECT_FALSE(session->m_statsAndAchievements->IsStorePending());
    for (std::size_t i = 0; i < stats.size(); ++i) {
        EXPECT_EQ(stats[i].value, statsBefore[i].value);
    }
    SteamUnlockAchievement(session.get(), 15);
    Frame();
    EXPECT_EQ(platform::os::WarningCount(), 3);
    EXPECT_EQ(Count("SetAchievement"), 0);
    SteamUploadScore(session.get(), 30, 5.0f);
    EXPECT_EQ(platform::os::WarningCount(), 4);
    EXPECT_EQ(Count("UploadLeaderboardScore"), 0);
}

// The first value, 3, is stored and confirmed over two frames. Infinity is sent in one frame and
// refused by the answer in the next, which puts the stored 3 back into the table.
TEST_F(SteamTest, AStatTheStoreRefusesIsReadBackFromIt) {
    Open();
    FramesUntilValid();
    SteamSetStat(session.get(), 5, 3.0f);
    Frame(2);
    SteamSetStat(session.get(), 5, std::numeric_limits<float>::infinity());
    Frame();
    ::testing::internal::CaptureStderr();
    Frame();
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("StoreStats - some failed to validate\n"), std::string::npos) << output;
    EXPECT_EQ(stats[5].value, 3.0f);
}

TEST_F(SteamTest, AStatsRequestRefusedIsTriedAgainEveryFrame) {
    // Has to be set before Open() starts the session. Of the four frames below the first only
    // installs the trophies, which leaves three refused requests; the unlock stays unsent because
    // no stats arrive.
    options.loggedOn = false;
    Open();
    EXPECT_EQ(session->m_userId, 0u);
    SteamUnlockAchievement(session.get(), 0);
    Frame(4);
    EXPECT_EQ(Count("RequestCurrentStats"), 3);
    EXPECT_FALSE(session->m_statsAndAchievements->IsRequested());
    EXPECT_FALSE(achievements[0].achieved);
}

TEST_F(SteamTest, AnAnswerForAnotherGameIsIgnored) {
    Open();
    // This local reference hides the fixture's stats table for the rest of the test.
    CStatsAndAchievements& stats = *session->m_statsAndAchievements;
    // An answer names the game it is for. With the number off by 1 it must leave the state alone;
    // the same answer with the right number is accepted.
    stats.OnUserStatsReceived({stats.GameId() + 1, Result::Ok, 0});
    EXPECT_FALSE(stats.IsValid());
    stats.OnUserStatsReceived({stats.GameId(), Result::Ok, 0});
    EXPECT_TRUE(stats.IsValid());
}

// A failed stats answer leaves IsValid() false. The log shows the numeric code, 2 for Fail and 3
// for NoConnection, and progress of 120 out of 250 is logged as progress, not as an unlock.
TEST_F(SteamTest, AFailedAnswerIsReportedWithItsCode) {
    Open();
    CStatsAndAchievements& stats = *session->m_statsAndAchievements;
    ::testing::internal::CaptureStderr();
    stats.OnUserStatsReceived({stats.GameId(), Result::Fail, 0});
    stats.OnUserStatsStored({stats.GameId(), Result::NoConnection});
    stats.OnAchievementStored({stats.GameId(), "ACH_LINKAGE", 120, 250});
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(stats.IsValid());
    EXPECT_NE(output.find("RequestStats - failed, 2\n"), std::string::npos) << output;
    EXPECT_NE(output.find("StoreStats - failed, 3\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Achievement 'ACH_LINKAGE' progress callback, (120,250)\n"), std::string::npos)
        << output;
}

TEST_F(SteamTest, AFailedTrophyInstallationEndsTheProcess) {
    Open();
    CStatsAndAchievements& stats = *session->m_statsAndAchievements;
    const std::uint64_t game = stats.GameId();
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
    // text is a regular expression matched against the child's stderr, hence the escaped brackets.
    EXPECT_EXIT(stats.OnPS3TrophiesInstalled({game, Result::DiskFull, 123456}), ::testing::ExitedWithCode(1),
                "Failed to install PS3 trophies because the HD is full \\(required space=123456\\)");
    EXPECT_EXIT(stats.OnPS3TrophiesInstalled({game, Result::Fail, 0}), ::testing::ExitedWithCode(1),
                "Failed to install PS3 trophies \\(2\\)");
}

TEST_F(SteamTest, StatsAchievementsAndScoresSurviveClosingAndReopening) {
    Open();
    FramesUntilValid();
    SteamSetStat(session.get(), 9, 250.0f);
    SteamUnlockAchievement(session.get(), 12);
    // Boards are found one per frame, so 31 frames are enough for all 30.
    Frame(static_cast<int>(boards.size()) + 1);
    ASSERT_NE(boards[4].handle, 0u);
    SteamUploadScore(session.get(), 4, 4321.0f);
    Frame(2);
    session.reset();

    // Fresh tables hold no earlier values, so what is checked below must have been read back from
    // the store.
    achievements = MakeSteamAchievements();
    stats = MakeSteamStats();
    boards = MakeSteamLeaderboards();
    Open();
    FramesUntilValid();
    EXPECT_EQ(stats[9].value, 250.0f);
    EXPECT_TRUE(achievements[12].achieved);
    EXPECT_FALSE(achievements[13].achieved);
    Frame(static_cast<int>(boards.size()) + 1);
    SteamRefreshLeaderboards(session.get());
    Frame(static_cast<int>(boards.size()) + 1);
    EXPECT_EQ(boards[4].global[0].score, 4321);
    EXPECT_EQ(boards[4].friends[0].score, 4321);
    EXPECT_EQ(boards[4].friends[0].userId, platform::store::kLocalUserId);
}

TEST_F(SteamTest, WithoutAConnectionTheGameGoesOnAndTheOperationsChangeNothing) {
    options.backend = platform::store::Backend::Offline;
    platform::os::ResetWarningsForTests();
    ::testing::internal::CaptureStderr();
    // A failed start is reported by log text and one warning, and gives a null session instead of
    // ending the process.
    session = StartSteamSession(options);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(session, nullptr);
    EXPECT_NE(output.find("SteamAPI_Init() failed\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Steam must be running to play this game (SteamAPI_Init() failed)."),
              std::string::npos)
        << output;
    EXPECT_EQ(platform::os::WarningCount(), 1);
    EXPECT_EQ(GetSteamRemoteStorage(), nullptr);

    const auto statsBefore = stats;
    // The operations take a null session and still return 1, so the return value does not tell
    // whether anything was sent.
    EXPECT_EQ(SteamSetAchievements(nullptr, &achievements), 1);
    EXPECT_EQ(SteamSetStats(nullptr, &stats), 1);
    EXPECT_EQ(SteamSetLeaderboards(nullptr, &boards), 1);
    EXPECT_EQ(SteamSetStat(nullptr, 0, 5.0f), 1);
    EXPECT_EQ(SteamUnlockAchievement(nullptr, 0), 1);
    EXPECT_EQ(SteamUploadScore(nullptr, 0, 5.0f), 1);
    EXPECT_EQ(SteamRefreshLeaderboards(nullptr), 1);
    SteamRunFrame(nullptr);
    EXPECT_EQ(stats[0].value, statsBefore[0].value);
    EXPECT_FALSE(achievements[0].achieved);
}

TEST_F(SteamTest, TheSessionPublishesItsRemoteStorageWhileItLives) {
    std::filesystem::create_directories(folder / "Remote");
    // Written before Open() because the session takes its file count and quota when it starts; the
    // five bytes of "track" are the 5 checked below.
    std::ofstream(folder / "Remote" / "track.wzt") << "track";
    Open();
    EXPECT_EQ(GetSteamRemoteStorage(), &session->Client());
    EXPECT_EQ(session->m_fileCount, 1);
    EXPECT_EQ(session->m_quotaTotal - session->m_quotaAvailable, 5u);
    EXPECT_EQ(session->m_userId, platform::store::kLocalUserId);
    EXPECT_EQ(session->Client().GetNotificationPosition(), platform::store::NotificationPosition::TopRight);
    // The published pointer refers to the session's own client, so it has to be cleared when the
    // session goes.
    session.reset();
    EXPECT_EQ(GetSteamRemoteStorage(), nullptr);
}
