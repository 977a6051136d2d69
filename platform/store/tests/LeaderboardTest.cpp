/*
 * Exercises leaderboards from creating a board to ranking, downloading and reopening, and then the
 * rules of PendingCall itself. A request returns a call handle, a PendingCall binds a handler to
 * it, and RunCallbacks delivers the answer; the helpers wrap these three steps so that a test can
 * treat a request as a plain function. The fixture fills one board with 26 players whose ranks can
 * be worked out by hand. Downloaded rows must be read inside the handler, because their handle
 * stops working once delivery is over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

using namespace platform::store;
using store_test::FreshFolder;
using store_test::LocalOptions;
using store_test::StartOrFail;

namespace {

// Makes one request and delivers its answer.
template <typename T, typename Request>
std::optional<T> Answer(Client& client, Request request, bool* ioFailure = nullptr) {
    // Stays empty if the handler never runs, which callers can tell apart from an answer that
    // reports a failure. It is declared before the call, so it outlives the handler that writes to
    // it.
    std::optional<T> answer;
    PendingCall<T> call(client);
    call.Bind(request(), [&](const T& result, bool failed) {
        answer = result;
        if (ioFailure != nullptr) {
            *ioFailure = failed;
        }
    });
    // One round is enough: the request was made before it, and its answer is due on the next
    // RunCallbacks.
    client.RunCallbacks();
    return answer;
}

BoardHandle FindBoard(Client& client, const std::string& name, SortMethod sort = SortMethod::Descending) {
    // A missing answer and a board that was not found both come back as 0, so tests compare the
    // handle with 0 before using it.
    auto found = Answer<LeaderboardFound>(
        client, [&] { return client.FindOrCreateLeaderboard(name, sort, DisplayType::Numeric); });
    return found && found->found ? found->board : 0;
}

ScoreUploaded Upload(Client& client, BoardHandle board, std::int32_t score,
                     UploadMethod method = UploadMethod::KeepBest, std::vector<std::int32_t> details = {}) {
    // The lambda captures by reference, which is fine because Answer calls it before returning. If
    // no answer comes, the caller gets a default-made ScoreUploaded.
    auto answer = Answer<ScoreUploaded>(
        client, [&] { return client.UploadLeaderboardScore(board, method, score, details); });
    return answer.value_or(ScoreUploaded{});
}

struct Row {
    std::uint64_t user;
    int rank;
    int score;
    // Compares user, rank and score together, so whole lists of rows can be checked with one
    // EXPECT_EQ.
    bool operator==(const Row&) const = default;
};

std::vector<Row> Download(Client& client, BoardHandle board, EntriesRequest request, int start, int end) {
    std::vector<Row> rows;
    PendingCall<ScoresDownloaded> call(client);
    // The rows are copied out inside the handler, while result.entries can still be read. An empty
    // range has an entryCount of 0 and leaves the list empty.
    call.Bind(client.DownloadLeaderboardEntries(board, request, start, end),
              [&](const ScoresDownloaded& result, bool) {
                  for (int i = 0; i < result.entryCount; ++i) {
                      LeaderboardEntry entry;
                      EXPECT_TRUE(client.GetDownloadedLeaderboardEntry(result.entries, i, entry));
                      rows.push_back({entry.userId, entry.globalRank, entry.score});
                  }
              });
    client.RunCallbacks();
    return rows;
}

}  // namespace

TEST(StoreLeaderboards, ABoardIsCreatedOnceAndFoundAgainAfterReopening) {
    const auto options = LocalOptions(FreshFolder());
    BoardHandle first = 0;
    {
        // The inner block ends this client before the second one starts on the same options, so
        // the handle found later must come from the file and not from memory.
        auto client = StartOrFail(options);
        ASSERT_NE(client, nullptr);
        first = FindBoard(*client, "Level 1 HighScore");
        EXPECT_NE(first, 0u);
        EXPECT_EQ(FindBoard(*client, "Level 1 HighScore"), first);
        EXPECT_NE(FindBoard(*client, "Level 2 HighScore"), first);
        EXPECT_EQ(client->GetLeaderboardName(first), "Level 1 HighScore");
        // Just two boards exist, so a handle 100 above the first belongs to neither and its name
        // is empty.
        EXPECT_EQ(client->GetLeaderboardName(first + 100), "");
    }
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(FindBoard(*client, "Level 1 HighScore"), first);
}

TEST(StoreLeaderboards, ABadBoardNameIsNotFound) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    for (const std::string& name : {std::string(), std::string(128, 'L')}) {
        // Starts as true so that the false expected below proves the handler wrote it. A bad name
        // is a normal answer with found unset, not an I/O failure, and it is tried both empty and
        // at 128 characters.
        bool ioFailure = true;
        auto found = Answer<LeaderboardFound>(
            *client,
            [&] {
                return client->FindOrCreateLeaderboard(name, SortMethod::Descending, DisplayType::Numeric);
            },
            &ioFailure);
        ASSERT_TRUE(found.has_value());
        EXPECT_FALSE(found->found) << name.size();
        EXPECT_FALSE(ioFailure);
    }
}

// Each step gives the uploaded score, whether it should replace the stored one, and what is stored
// afterwards. On a descending board 100 then 50 keeps 100, a second 100 is not better and changes
// nothing, and 150 wins. ForceUpdate then puts 20 in place of 150. An ascending board turns this
// round: 150 loses to 100, and -5 beats it.
TEST(StoreLeaderboards, KeepBestKeepsOnlyABetterScoreByTheBoardsOrder) {
    struct Step {
        std::int32_t score;
        UploadMethod method;
        bool changed;
        std::int32_t kept;
    };
    struct Case {
        SortMethod sort;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {SortMethod::Descending,
         {{100, UploadMethod::KeepBest, true, 100},
          {50, UploadMethod::KeepBest, false, 100},
          {100, UploadMethod::KeepBest, false, 100},
          {150, UploadMethod::KeepBest, true, 150},
          {20, UploadMethod::ForceUpdate, true, 20}}},
        {SortMethod::Ascending,
         {{100, UploadMethod::KeepBest, true, 100},
          {150, UploadMethod::KeepBest, false, 100},
          {-5, UploadMethod::KeepBest, true, -5}}},
    };
    for (const Case& c : cases) {
        auto client = StartOrFail(LocalOptions(FreshFolder()));
        ASSERT_NE(client, nullptr);
        const BoardHandle board = FindBoard(*client, "Level 3 HighScore", c.sort);
        ASSERT_NE(board, 0u);
        for (const Step& step : c.steps) {
            const ScoreUploaded answer = Upload(*client, board, step.score, step.method);
            EXPECT_TRUE(answer.success);
            // The answer repeats the score that was sent, even when the board keeps another.
            // Uploading 50 answers 50 while the download still shows 100.
            EXPECT_EQ(answer.score, step.score);
            EXPECT_EQ(answer.scoreChanged, step.changed) << step.score;
            // The board has a single player, so the rank is 1 whatever the score.
            EXPECT_EQ(answer.globalRankNew, 1);
            const auto rows = Download(*client, board, EntriesRequest::Friends, 0, 10);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].score, step.kept);
        }
    }
}

TEST(StoreLeaderboards, AnUploadToAnUnknownBoardFails) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    // The store is new and has no boards, so 77 names nothing. The second upload goes to a real
    // board and is refused for its 65 detail values.
    const ScoreUploaded answer = Upload(*client, 77, 10);
    EXPECT_FALSE(answer.success);
    EXPECT_FALSE(answer.scoreChanged);
    const BoardHandle board = FindBoard(*client, "Level 1 HighScore");
    EXPECT_FALSE(
        Upload(*client, board, 10, UploadMethod::KeepBest, std::vector<std::int32_t>(65, 1)).success);
}

class StoreLeaderboardsWithPlayers : public ::testing::Test {
protected:
    // 25 players upload 100, 110, ... 340 in turn; the local player's score is 215.
    void SetUp() override {
        options = LocalOptions(FreshFolder());
        // The players share one database and take turns: each client is destroyed at the end of
        // its pass, before the next one opens the file. Player n gets id 1000 + n and score 100 +
        // 10 * n. This local client hides the fixture's member of the same name, which is set
        // after the loop.
        for (int player = 0; player < 25; ++player) {
            StartOptions other = options;
            other.userId = 1000 + player;
            auto client = StartOrFail(other);
            ASSERT_NE(client, nullptr);
            board = FindBoard(*client, "Level 1 HighScore");
            ASSERT_TRUE(Upload(*client, board, 100 + 10 * player).scoreChanged);
        }
        client = StartOrFail(options);
        ASSERT_NE(client, nullptr);
        // Every client must get the same handle for this name, since the tests use the one kept in
        // board.
        ASSERT_EQ(FindBoard(*client, "Level 1 HighScore"), board);
        const ScoreUploaded mine = Upload(*client, board, 215);
        ASSERT_TRUE(mine.scoreChanged);
        // A previous rank of 0 means the player had no score on the board. The scores above 215
        // are 220, 230, ... 340, which is 13 players, so the new one ranks 14th.
        EXPECT_EQ(mine.globalRankPrevious, 0);
        EXPECT_EQ(mine.globalRankNew, 14);
    }

    StartOptions options;
    BoardHandle board = 0;
    std::unique_ptr<Client> client;
};

TEST_F(StoreLeaderboardsWithPlayers, GlobalRanksStartAtOneAndCoverTheRange) {
    // Asking from 0 to 10 gives ten rows and not eleven, because ranks start at 1.
    const auto top = Download(*client, board, EntriesRequest::Global, 0, 10);
    ASSERT_EQ(top.size(), 10u);
    for (int rank = 1; rank <= 10; ++rank) {
        // The highest score belongs to the last uploader: rank 1 is user 1024 with 340, and rank
        // 10 is user 1015 with 250.
        EXPECT_EQ(top[rank - 1], (Row{1000u + 25 - rank, rank, 100 + 10 * (25 - rank)})) << rank;
    }
    // An end past the last rank is cut to the 26 rows there are. A range wholly past the end, or
    // one whose end lies before its start, gives no rows.
    const auto all = Download(*client, board, EntriesRequest::Global, 1, 100);
    EXPECT_EQ(all.size(), 26u);
    EXPECT_TRUE(Download(*client, board, EntriesRequest::Global, 30, 40).empty());
    EXPECT_TRUE(Download(*client, board, EntriesRequest::Global, 5, 4).empty());
}

TEST_F(StoreLeaderboardsWithPlayers, FriendsAreTheLocalPlayerAlone) {
    // The range asks for more than one row, yet the answer holds just the local player, who keeps
    // the global rank of 14 and is not renumbered to 1.
    const auto friends = Download(*client, board, EntriesRequest::Friends, 0, 10);
    EXPECT_EQ(friends, (std::vector<Row>{{kLocalUserId, 14, 215}}));
}

TEST_F(StoreLeaderboardsWithPlayers, AroundTheUserCountsFromTheirRank) {
    // The bounds are offsets from the player's own rank, so -1 to 1 around rank 14 means ranks 13
    // to 15. The neighbours are players 12 and 11, with 220 and 210.
    const auto around = Download(*client, board, EntriesRequest::AroundUser, -1, 1);
    EXPECT_EQ(around, (std::vector<Row>{{1012u, 13, 220}, {kLocalUserId, 14, 215}, {1011u, 15, 210}}));
}

TEST_F(StoreLeaderboardsWithPlayers, AnEqualScoreRanksBehindTheEarlierUpload) {
    StartOptions late = options;
    late.userId = 5000;
    auto other = StartOrFail(late);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(FindBoard(*other, "Level 1 HighScore"), board);
    // Thirteen scores are higher and the local player's 215 was there first, so the newcomer is
    // 15th and the local player keeps rank 14.
    EXPECT_EQ(Upload(*other, board, 215).globalRankNew, 15);
}

TEST_F(StoreLeaderboardsWithPlayers, ScoresAndDetailsSurviveReopening) {
    ASSERT_TRUE(Upload(*client, board, 500, UploadMethod::KeepBest, {7, -8, 9}).scoreChanged);
    // The old client has to be gone before the file is opened again, and the call below is made
    // afterwards because it is tied to the new client.
    client.reset();
    client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    PendingCall<ScoresDownloaded> call(*client);
    // One slot more than the three details uploaded, so the test can see that the unused slot
    // keeps its 0 while detailsCount reports 3.
    std::vector<std::int32_t> details(4, 0);
    LeaderboardEntry entry;
    bool read = false;
    // A friends request finds the player with a range of 0 to 0, so the single row is read at
    // index 0. The flag carries the result out of the handler and stays false if it never runs.
    call.Bind(client->DownloadLeaderboardEntries(board, EntriesRequest::Friends, 0, 0),
              [&](const ScoresDownloaded& result, bool) {
                  read = client->GetDownloadedLeaderboardEntry(result.entries, 0, entry, details);
              });
    client->RunCallbacks();
    ASSERT_TRUE(read);
    EXPECT_EQ(entry.score, 500);
    EXPECT_EQ(entry.globalRank, 1);
    EXPECT_EQ(entry.detailsCount, 3);
    EXPECT_EQ(details, (std::vector<std::int32_t>{7, -8, 9, 0}));
}

TEST_F(StoreLeaderboardsWithPlayers, RowsAreReadableOnlyWhileTheirAnswerIsDelivered) {
    // Starts at 0 so that the assertion after RunCallbacks proves a handle was delivered. The read
    // that follows then fails because delivery has ended, not because the handle was empty.
    EntriesHandle entries = 0;
    PendingCall<ScoresDownloaded> call(*client);
    call.Bind(client->DownloadLeaderboardEntries(board, EntriesRequest::Global, 1, 3),
              [&](const ScoresDownloaded& result, bool) { entries = result.entries; });
    LeaderboardEntry entry;
    client->RunCallbacks();
    ASSERT_NE(entries, 0u);
    EXPECT_FALSE(client->GetDownloadedLeaderboardEntry(entries, 0, entry));
}

TEST(StoreCalls, RebindingDropsTheRequestWaitedForBefore) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    std::vector<std::string> answered;
    PendingCall<LeaderboardFound> call(*client);
    const CallHandle first =
        client->FindOrCreateLeaderboard("Level 1 HighScore", SortMethod::Descending, DisplayType::Numeric);
    // This handler must never run: binding the same call to the second request drops the wait for
    // the first, though both were made before RunCallbacks.
    call.Bind(first, [&](const LeaderboardFound&, bool) { answered.push_back("first"); });
    const CallHandle second =
        client->FindOrCreateLeaderboard("Level 2 HighScore", SortMethod::Descending, DisplayType::Numeric);
    call.Bind(second, [&](const LeaderboardFound& found, bool) {
        answered.push_back(client->GetLeaderboardName(found.board));
        // The call is idle inside its handler and may wait for another request.
        EXPECT_FALSE(call.IsPending());
        // Binding from inside the handler is allowed, but the new request waits for the next
        // round. The first RunCallbacks therefore adds Level 2 alone and leaves the call pending,
        // and the second adds Level 3.
        call.Bind(client->FindOrCreateLeaderboard("Level 3 HighScore", SortMethod::Descending,
                                                  DisplayType::Numeric),
                  [&](const LeaderboardFound& again, bool) {
                      answered.push_back(client->GetLeaderboardName(again.board));
                  });
    });
    EXPECT_NE(first, second);
    EXPECT_EQ(call.Handle(), second);
    client->RunCallbacks();
    EXPECT_EQ(answered, (std::vector<std::string>{"Level 2 HighScore"}));
    EXPECT_TRUE(call.IsPending());
    client->RunCallbacks();
    EXPECT_EQ(answered, (std::vector<std::string>{"Level 2 HighScore", "Level 3 HighScore"}));
    EXPECT_FALSE(call.IsPending());

    call.Bind(
        client->FindOrCreateLeaderboard("Level 4 HighScore", SortMethod::Descending, DisplayType::Numeric),
        [&](const LeaderboardFound&, bool) { answered.push_back("cancelled"); });
    // Cancelling after the request was made still keeps its handler from running, so the list
    // stays at two names.
    call.Cancel();
    client->RunCallbacks();
    EXPECT_EQ(answered.size(), 2u);
}
