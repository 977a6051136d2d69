/*
 * Follows a leaderboard table through a session: finding each board's handle, uploading scores,
 * and downloading the global and friends lists. Open() hands the table over and sends the first
 * find; after that a Frame() delivers the waiting answer, which sets off the request for the next
 * board. A board without a handle takes no score, so tests run enough frames first. The fixture's
 * trace records the calls made to the store, and Count() counts them by name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SteamTestSupport.h"
#include "platform/store/Dispatch.h"

using namespace Tamber::Framework;
using namespace platform::store;
using steam_test::SteamTest;

namespace {

// Only the names are set, so the handles start at 0, which marks a board not found yet.
std::vector<tbSteamLeaderboard> Boards(std::initializer_list<const char*> names) {
    std::vector<tbSteamLeaderboard> table;
    for (const char* name : names) {
        table.push_back({});
        table.back().name = name;
    }
    return table;
}

}  // namespace

// Frame n fills board n - 1 and sends the find for the next, so 30 boards take 30 frames.
TEST_F(SteamTest, TheBoardsAreFoundOneAtATime) {
    Open();
    EXPECT_TRUE(session->m_leaderboards->IsFinding());
    EXPECT_EQ(Count("FindOrCreateLeaderboard"), 1);
    EXPECT_EQ(boards[0].handle, 0u) << "the answer waits for the frame";
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        EXPECT_NE(boards[frame - 1].handle, 0u) << frame;
        if (frame < 30) {
            EXPECT_EQ(boards[frame].handle, 0u) << frame;
        }
    }
    EXPECT_FALSE(session->m_leaderboards->IsFinding());
    EXPECT_EQ(Count("FindOrCreateLeaderboard"), 30);
    std::set<BoardHandle> handles;
    for (const tbSteamLeaderboard& board : boards) {
        handles.insert(board.handle);
        EXPECT_EQ(session->Client().GetLeaderboardName(board.handle), board.name);
    }
    EXPECT_EQ(handles.size(), 30u);
    Frame(3);
    EXPECT_EQ(Count("FindOrCreateLeaderboard"), 30);
}

// The empty name makes the second find fail, and the third board is then not asked for. Handing
// the table over again resumes at the first board without a handle: the third call is for the
// empty name once more, fails too, and board 2 still has no handle.
TEST_F(SteamTest, AFailedFindStopsTheChainUntilTheTableIsHandedOverAgain) {
    boards = Boards({"Level 1 HighScore", "", "Level 3 HighScore"});
    Open();
    Frame(5);
    EXPECT_NE(boards[0].handle, 0u);
    EXPECT_EQ(boards[1].handle, 0u);
    EXPECT_EQ(boards[2].handle, 0u);
    EXPECT_FALSE(session->m_leaderboards->IsFinding());
    EXPECT_EQ(Count("FindOrCreateLeaderboard"), 2);
    SteamSetLeaderboards(session.get(), &boards);
    Frame(5);
    EXPECT_EQ(Count("FindOrCreateLeaderboard"), 3);
    EXPECT_EQ(boards[2].handle, 0u);
}

TEST_F(SteamTest, AnUploadedScoreIsTruncatedAndOnlyABetterOneIsKept) {
    boards = Boards({"Level 1 HighScore", "Level 2 HighScore"});
    Open();
    SteamUploadScore(session.get(), 0, 500.0f);
    EXPECT_EQ(Count("UploadLeaderboardScore"), 0) << "a board without a handle takes no score";
    Frame(2);
    ASSERT_NE(boards[1].handle, 0u);
    // Lower scores are sent as well, and the store keeps the better: 50 goes out but 123 stays.
    // Truncation is toward zero, so -5.9 gives -5. 3e10 does not fit an int and is held to
    // 2147483520, or 2^31 - 128, the largest float below 2^31.
    const struct {
        int board;
        float score;
        int sent;
        int kept;
    } steps[] = {
        {0, 123.9f, 123, 123},
        {0, 50.0f, 50, 123},
        {0, 200.7f, 200, 200},
        {1, -5.9f, -5, -5},
        {1, 3e10f, 2147483520, 2147483520},
    };
    for (const auto& step : steps) {
        trace.clear();
        SteamUploadScore(session.get(), step.board, step.score);
        EXPECT_EQ(trace, (std::vector<std::string>{"UploadLeaderboardScore " +
                                                   std::to_string(boards[step.board].handle) + " " +
                                                   std::to_string(step.sent)}));
        Frame();
        SteamRefreshLeaderboards(session.get());
        Frame(3);
        EXPECT_EQ(boards[step.board].global[0].score, step.kept) << step.score;
        EXPECT_EQ(boards[step.board].global[0].globalRank, 1);
    }
}

// A refresh sends two requests for a board, kinds 0 and 2, and moves on once they are answered.
// The downloaded flag is set when the requests go out, not when entries arrive, so board 0 has it
// before a frame has run. Three boards make 6 calls, and a second refresh makes 6 more.
TEST_F(SteamTest, ARefreshDownloadsEveryFoundBoardAgainOneAtATime) {
    boards = Boards({"Level 1 HighScore", "Level 2 HighScore", "Level 3 HighScore"});
    Open();
    Frame(3);
    ASSERT_NE(boards[2].handle, 0u);
    trace.clear();
    SteamRefreshLeaderboards(session.get());
    EXPECT_TRUE(boards[0].downloaded);
    EXPECT_FALSE(boards[1].downloaded);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "DownloadLeaderboardEntries " + std::to_string(boards[0].handle) + " 0 0 10",
                         "DownloadLeaderboardEntries " + std::to_string(boards[0].handle) + " 2 0 10"}));
    Frame();
    EXPECT_TRUE(boards[1].downloaded);
    EXPECT_FALSE(boards[2].downloaded);
    Frame();
    EXPECT_TRUE(boards[2].downloaded);
    Frame();
    EXPECT_FALSE(session->m_leaderboards->IsDownloading());
    EXPECT_EQ(Count("DownloadLeaderboardEntries"), 6);
    SteamRefreshLeaderboards(session.get());
    Frame(3);
    EXPECT_EQ(Count("DownloadLeaderboardEntries"), 12);
}

TEST_F(SteamTest, TheTopTenGlobalAndTheFriendsEntriesFillTheBoard) {
    boards = Boards({"Level 1 HighScore"});
    for (int player = 0; player < 25; ++player) {
        auto other = DirectClient(2000 + player);
        PendingCall<LeaderboardFound> find(*other);
        BoardHandle handle = 0;
        find.Bind(
            other->FindOrCreateLeaderboard("Level 1 HighScore", SortMethod::Descending, DisplayType::Numeric),
            [&](const LeaderboardFound& found, bool) { handle = found.board; });
        // The handle arrives only through the bound callback, so this must run before the upload
        // uses it.
        other->RunCallbacks();
        other->UploadLeaderboardScore(handle, UploadMethod::KeepBest, 1000 + player, {});
    }
    Open();
    Frame();
    // The other players hold 1000 to 1024, so the global ten end at 1015 and leave this score out;
    // it is found among the friends.
    SteamUploadScore(session.get(), 0, 1010.0f);
    SteamRefreshLeaderboards(session.get());
    Frame();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(boards[0].global[i].globalRank, i + 1);
        EXPECT_EQ(boards[0].global[i].score, 1024 - i);
        EXPECT_EQ(boards[0].global[i].userId, 2024u - i);
    }
    EXPECT_EQ(boards[0].friends[0].userId, kLocalUserId);
    EXPECT_EQ(boards[0].friends[0].score, 1010);
    EXPECT_EQ(boards[0].friends[0].globalRank, 16) << "behind 14 better scores and the earlier equal one";
    EXPECT_EQ(boards[0].friends[1].userId, 0u);
}

// Gives OnGlobalScoresDownloaded more entries than a board takes. The test requests ranks 1 to 25
// itself and passes the answer on by hand, since a normal refresh stops at 10.
TEST_F(SteamTest, ADownloadOfTwentyFiveEntriesFillsTen) {
    boards = Boards({"Level 1 HighScore"});
    for (int player = 0; player < 25; ++player) {
        auto other = DirectClient(3000 + player);
        PendingCall<LeaderboardFound> find(*other);
        BoardHandle handle = 0;
        find.Bind(
            other->FindOrCreateLeaderboard("Level 1 HighScore", SortMethod::Descending, DisplayType::Numeric),
            [&](const LeaderboardFound& found, bool) { handle = found.board; });
        other->RunCallbacks();
        other->UploadLeaderboardScore(handle, UploadMethod::KeepBest, 100 * (player + 1), {});
    }
    Open();
    Frame();
    SteamRefreshLeaderboards(session.get());
    Frame();
    // Clears what the refresh loaded, so the entries checked below must come from the larger
    // download.
    boards[0].global = {};

    int delivered = 0;
    PendingCall<ScoresDownloaded> all(session->Client());
    all.Bind(session->Client().DownloadLeaderboardEntries(boards[0].handle, EntriesRequest::Global, 1, 25),
             [&](const ScoresDownloaded& downloaded, bool ioFailure) {
                 delivered = downloaded.entryCount;
                 session->m_leaderboards->OnGlobalScoresDownloaded(downloaded, ioFailure);
             });
    Frame();
    EXPECT_EQ(delivered, 25);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(boards[0].global[i].globalRank, i + 1);
        EXPECT_EQ(boards[0].global[i].score, 2500 - 100 * i);
    }
    EXPECT_FALSE(session->m_leaderboards->GlobalIOFailure());
}
