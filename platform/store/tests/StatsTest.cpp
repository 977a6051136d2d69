/*
 * Follows stats and achievements from the request that loads them to the file that keeps them.
 * RequestCurrentStats must be answered through RunCallbacks before values can be read or set;
 * setting changes them in memory, and StoreStats saves them and reports the outcome as an event in
 * a later round. Most persistence tests therefore close one client, open another on the same
 * options and read the values back. The rest cover failed saves, refused values, separate players,
 * the trace and the cases where no connection exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/os/Paths.h"

namespace fs = std::filesystem;
using namespace platform::store;
using store_test::FreshFolder;
using store_test::LocalOptions;
using store_test::ReceiveStats;
using store_test::Recorder;
using store_test::StartOrFail;

TEST(StoreStats, AnswersArriveOnTheNextRunCallbacksNeverInsideTheRequest) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    int received = 0;
    int storedAnswers = 0;
    // Subscribed before any request is made, so the count also shows that no stored event arrives
    // too early.
    Subscription<StatsStored> stored(*client, [&](const StatsStored&) { ++storedAnswers; });
    Subscription<StatsReceived> subscription(*client, [&](const StatsReceived& event) {
        ++received;
        EXPECT_EQ(event.result, Result::Ok);
        // The game id is the low 24 bits of the app id, hence the mask.
        EXPECT_EQ(event.gameId, kLocalAppId & 0xFFFFFFu);
        EXPECT_EQ(event.userId, kLocalUserId);
        // A request made while answers are delivered waits for the next round.
        EXPECT_TRUE(client->StoreStats());
        EXPECT_EQ(storedAnswers, 0);
    });
    ASSERT_TRUE(client->RequestCurrentStats());
    EXPECT_EQ(received, 0);
    // The first round delivers the received event, whose handler asks for a store. The second
    // delivers the answer to that store, and received stays at 1 because the first event is not
    // repeated.
    client->RunCallbacks();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(storedAnswers, 0);
    client->RunCallbacks();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(storedAnswers, 1);
}

TEST(StoreStats, ValuesExistOnlyOnceTheStatsArrived) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    // Both variables start with values the store would not give for untouched stats, so the later
    // 0 and false must have been written by the getters.
    float value = -1.0f;
    bool achieved = true;
    EXPECT_FALSE(client->GetStat("TopSpeed", value));
    EXPECT_FALSE(client->SetStat("TopSpeed", 3.0f));
    EXPECT_FALSE(client->GetAchievement("ACH_LOOP", achieved));
    EXPECT_FALSE(client->SetAchievement("ACH_LOOP"));
    EXPECT_FALSE(client->StoreStats());
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_LOOP", "name"), "");

    ASSERT_TRUE(client->RequestCurrentStats());
    // Asking is not enough: values can be read once RunCallbacks has delivered the answer.
    EXPECT_FALSE(client->GetStat("TopSpeed", value)) << "the stats have been asked for, not received";
    client->RunCallbacks();
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    // A stat that was never stored reads as 0 and still counts as found.
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(client->GetAchievement("ACH_LOOP", achieved));
    EXPECT_FALSE(achieved);
}

TEST(StoreStats, StatsAndAchievementsSurviveClosingAndReopening) {
    const auto options = LocalOptions(FreshFolder());
    {
        auto client = StartOrFail(options);
        ASSERT_NE(client, nullptr);
        // The recorders are declared after the client, so they are destroyed before it at the end
        // of the block.
        Recorder<StatsStored> stored(*client);
        Recorder<AchievementStored> achievements(*client);
        ReceiveStats(*client);
        EXPECT_TRUE(client->SetStat("StuntsPulled", 12.0f));
        EXPECT_TRUE(client->SetStat("TopSpeed", 87.25f));
        EXPECT_TRUE(client->SetAchievement("ACH_LOOP"));
        // Setting an achievement that is already set succeeds but brings no second event; exactly
        // one is expected below.
        EXPECT_TRUE(client->SetAchievement("ACH_LOOP"));
        ASSERT_TRUE(client->StoreStats());
        client->RunCallbacks();
        ASSERT_EQ(stored.events.size(), 1u);
        EXPECT_EQ(stored.events[0].result, Result::Ok);
        ASSERT_EQ(achievements.events.size(), 1u);
        EXPECT_EQ(achievements.events[0].achievementName, "ACH_LOOP");
        EXPECT_EQ(achievements.events[0].maxProgress, 0u);
        // A stat set but never stored is lost with the connection, as with the service.
        EXPECT_TRUE(client->SetStat("AirTime", 5.0f));
    }
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    float value = 0.0f;
    ASSERT_TRUE(client->GetStat("StuntsPulled", value));
    EXPECT_EQ(value, 12.0f);
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 87.25f);
    // AirTime was set after the last StoreStats, so it reads as the default 0 and not as 5.
    ASSERT_TRUE(client->GetStat("AirTime", value));
    EXPECT_EQ(value, 0.0f);
    bool achieved = false;
    ASSERT_TRUE(client->GetAchievement("ACH_LOOP", achieved));
    EXPECT_TRUE(achieved);
    ASSERT_TRUE(client->GetAchievement("ACH_BARRELROLL", achieved));
    EXPECT_FALSE(achieved);
}

TEST(StoreStats, AchievementsAreTheTablesAndAnswerItsTexts) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_DROPTHATSHIP", "name"), "Drop that Ship!");
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_LINKAGE", "desc"), "Link 250 track sections.");
    // The answers are text, so a visible achievement gives the string 0 and not a false value. An
    // unknown attribute and an unknown achievement both give an empty string.
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_LINKAGE", "hidden"), "0");
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_LINKAGE", "colour"), "");
    EXPECT_EQ(client->GetAchievementDisplayAttribute("ACH_NOSUCHTHING", "name"), "");
    bool achieved = false;
    EXPECT_FALSE(client->GetAchievement("ACH_NOSUCHTHING", achieved));
    EXPECT_FALSE(client->SetAchievement("ACH_NOSUCHTHING"));
    EXPECT_FALSE(client->SetStat("", 1.0f));
    // Stat names may have up to 127 characters: 128 is refused and 127 is accepted. Unlike
    // achievements, a stat needs no entry in a table, so an unheard-of name will do.
    EXPECT_FALSE(client->SetStat(std::string(128, 'x'), 1.0f));
    EXPECT_TRUE(client->SetStat(std::string(127, 'x'), 1.0f));
}

TEST(StoreStats, AStatThatIsNotAFiniteFloatFailsValidationAndKeepsItsStoredValue) {
    const auto options = LocalOptions(FreshFolder());
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    // Held by pointer so that it can be destroyed before the client it listens to is replaced
    // further down.
    auto stored = std::make_unique<Recorder<StatsStored>>(*client);
    ReceiveStats(*client);
    ASSERT_TRUE(client->SetStat("TopSpeed", 5.0f));
    ASSERT_TRUE(client->StoreStats());
    // SetStat takes NaN and infinity without complaint. The check happens at StoreStats, which
    // also returns true and reports the refusal in its event.
    ASSERT_TRUE(client->SetStat("TopSpeed", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(client->SetStat("AirTime", std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(client->SetStat("NumLoops", 7.0f));
    ASSERT_TRUE(client->StoreStats());
    client->RunCallbacks();
    // Both stores are answered in one round and in order: the first with 5 is fine, the second
    // fails validation.
    ASSERT_EQ(stored->events.size(), 2u);
    EXPECT_EQ(stored->events[0].result, Result::Ok);
    EXPECT_EQ(stored->events[1].result, Result::InvalidParam);
    float value = 0.0f;
    // The refused values are also undone in memory: TopSpeed goes back to the stored 5, and
    // AirTime, which was never stored, goes back to 0.
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 5.0f);
    ASSERT_TRUE(client->GetStat("AirTime", value));
    EXPECT_EQ(value, 0.0f);

    // The recorder has to go first, since assigning the new client destroys the old one.
    stored.reset();
    client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    ASSERT_TRUE(client->GetStat("NumLoops", value));
    EXPECT_EQ(value, 7.0f) << "the valid stats of a partly refused store are kept";
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 5.0f);
}

TEST(StoreStats, AFailedSaveIsReportedAndTheChangesWaitForTheNextStore) {
    const fs::path folder = FreshFolder();
    const auto options = LocalOptions(folder);
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    std::vector<std::string> warnings;
    client->SetWarningHook([&](int, std::string_view text) { warnings.emplace_back(text); });
    {
        // This block ends the recorders before the client is reset below.
        Recorder<StatsStored> stored(*client);
        Recorder<AchievementStored> achievements(*client);
        ReceiveStats(*client);

        // A folder where the temporary file must go makes the save fail.
        const fs::path blocker = options.database.string() + ".tmp";
        fs::create_directories(blocker);
        ASSERT_TRUE(client->SetStat("TopSpeed", 9.0f));
        ASSERT_TRUE(client->SetAchievement("ACH_JOYRIDE"));
        // The request itself is accepted; that the save failed is learnt from the event and the
        // warning.
        ASSERT_TRUE(client->StoreStats());
        client->RunCallbacks();
        ASSERT_EQ(stored.events.size(), 1u);
        EXPECT_EQ(stored.events[0].result, Result::Fail);
        // An achievement is not announced until it is really saved, so its event is held back
        // along with the failed store.
        EXPECT_TRUE(achievements.events.empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("store.sqlite"), std::string::npos) << warnings[0];
        EXPECT_FALSE(fs::exists(options.database));

        // With the folder gone the same save can succeed. Nothing is set again, so the second
        // StoreStats must still hold the changes from the first.
        fs::remove_all(blocker);
        ASSERT_TRUE(client->StoreStats());
        client->RunCallbacks();
        ASSERT_EQ(stored.events.size(), 2u);
        EXPECT_EQ(stored.events[1].result, Result::Ok);
        ASSERT_EQ(achievements.events.size(), 1u);
        EXPECT_EQ(achievements.events[0].achievementName, "ACH_JOYRIDE");
    }

    // A new client shows that the retried values reached the file and were not just kept in
    // memory.
    client.reset();
    client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    float value = 0.0f;
    bool achieved = false;
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 9.0f);
    ASSERT_TRUE(client->GetAchievement("ACH_JOYRIDE", achieved));
    EXPECT_TRUE(achieved);
}

TEST(StoreStats, EachPlayerHasStatsOfTheirOwn) {
    auto options = LocalOptions(FreshFolder());
    {
        auto client = StartOrFail(options);
        ASSERT_NE(client, nullptr);
        ReceiveStats(*client);
        ASSERT_TRUE(client->SetStat("TopSpeed", 40.0f));
        ASSERT_TRUE(client->StoreStats());
    }
    // The database stays the same and just the user id changes, so a value of 0 shows that the 40
    // stored by the first player is kept apart from this one.
    options.userId = 42;
    auto other = StartOrFail(options);
    ASSERT_NE(other, nullptr);
    ReceiveStats(*other);
    float value = -1.0f;
    ASSERT_TRUE(other->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 0.0f);
}

TEST(StoreStats, AClientNotLoggedOnRefusesEveryRequest) {
    auto options = LocalOptions(FreshFolder());
    options.loggedOn = false;
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    // Starting still succeeds without a login. Requests are then turned down at once, with false
    // or a call handle of 0, so there is nothing to wait for in RunCallbacks.
    EXPECT_FALSE(client->LoggedOn());
    EXPECT_EQ(client->UserId(), 0u);
    EXPECT_FALSE(client->RequestCurrentStats());
    EXPECT_EQ(
        client->FindOrCreateLeaderboard("Level 1 HighScore", SortMethod::Descending, DisplayType::Numeric),
        0u);
    EXPECT_EQ(client->DownloadLeaderboardEntries(1, EntriesRequest::Global, 1, 10), 0u);
    EXPECT_EQ(client->UploadLeaderboardScore(1, UploadMethod::KeepBest, 5, {}), 0u);
}

TEST(StoreStats, TheTraceListsTheRequestsInOrder) {
    auto client = StartOrFail(LocalOptions(FreshFolder()));
    ASSERT_NE(client, nullptr);
    std::vector<std::string> lines;
    client->SetTrace([&](std::string_view line) { lines.emplace_back(line); });
    // Adds a single line to the trace, since the round of callbacks is not listed. The trace is
    // set before this call so that the request is caught.
    ReceiveStats(*client);
    client->SetStat("TopSpeed", 2.5f);
    client->SetAchievement("ACH_LOOP");
    client->StoreStats();
    EXPECT_EQ(lines, (std::vector<std::string>{"RequestCurrentStats", "SetStat TopSpeed 2.5",
                                               "SetAchievement ACH_LOOP", "StoreStats"}));
}

TEST(StoreStats, TheOfflineBackendNeverConnects) {
    StartOptions options = LocalOptions(FreshFolder());
    // The start is refused with a reason in the error text, and no database may be made on the
    // way.
    options.backend = Backend::Offline;
    std::string error;
    EXPECT_EQ(Start(options, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(options.database));
}

TEST(StoreStats, TheDefaultDatabaseLivesInTheSaveFolder) {
    EXPECT_EQ(DefaultDatabasePath(), platform::os::SaveFolder() / "Store" / "LocalStore.sqlite");
}
