/*
 * Covers downloads of shared files and the lookup of player names. ShareFile ties a content handle
 * to a path, UGCDownload asks for that handle, and the answer comes through a PendingCall on the
 * next RunCallbacks. The answer has two separate signs of trouble, a result code and an I/O
 * failure flag, and the tests keep both to tell an unknown handle from a file that has gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

using namespace platform::store;
using store_test::FreshFolder;
using store_test::LocalOptions;
using store_test::StartOrFail;

namespace {

// Keeps both arguments of the handler, so they can be checked after RunCallbacks has returned.
struct Delivered {
    UGCDownloaded result;
    bool ioFailure = false;
};

void WriteBytes(const std::filesystem::path& file, std::size_t count) {
    // The stream closes when the function returns, so the full size is on disk before a client
    // looks at the file.
    std::ofstream out(file, std::ios::binary);
    out << std::string(count, 'x');
}

TEST(StoreSharedContent, ADownloadIsAnsweredOnTheNextRunCallbacksWithTheFilesNameSizeAndOwner) {
    const auto folder = FreshFolder();
    auto client = StartOrFail(LocalOptions(folder));
    ASSERT_NE(client, nullptr);
    WriteBytes(folder / "Sample.wcr", 1234);
    client->ShareFile(7, folder / "Sample.wcr");

    std::vector<Delivered> answers;
    PendingCall<UGCDownloaded> call(*client);
    call.Bind(client->UGCDownload(7), [&](const UGCDownloaded& result, bool ioFailure) {
        answers.push_back({result, ioFailure});
    });
    EXPECT_TRUE(call.IsPending());
    EXPECT_TRUE(answers.empty()) << "never inside the request";
    client->RunCallbacks();
    ASSERT_EQ(answers.size(), 1u);
    const UGCDownloaded& got = answers[0].result;
    EXPECT_FALSE(answers[0].ioFailure);
    EXPECT_EQ(got.result, Result::Ok);
    EXPECT_EQ(got.contentHandle, 7u);
    EXPECT_EQ(got.appId, kLocalAppId);
    EXPECT_EQ(got.sizeInBytes, 1234);
    EXPECT_EQ(got.fileName, "Sample.wcr");
    EXPECT_EQ(got.ownerId, kLocalUserId);
    // A second round must not deliver the same answer again.
    client->RunCallbacks();
    EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST(StoreSharedContent, AnUnsharedHandleIsNotFoundAndAVanishedFileIsAnIoFailure) {
    const auto folder = FreshFolder();
    auto client = StartOrFail(LocalOptions(folder));
    ASSERT_NE(client, nullptr);
    // The file is never written, so the handle is known but there is nothing behind it.
    client->ShareFile(3, folder / "Gone.wcr");
    std::vector<Delivered> answers;
    PendingCall<UGCDownloaded> unknown(*client);
    PendingCall<UGCDownloaded> gone(*client);
    const auto record = [&](const UGCDownloaded& result, bool ioFailure) {
        answers.push_back({result, ioFailure});
    };
    // One handler serves both calls, and the checks below rely on answers arriving in the order of
    // the requests: index 0 is the unknown handle, index 1 the missing file.
    unknown.Bind(client->UGCDownload(99), record);
    gone.Bind(client->UGCDownload(3), record);
    client->RunCallbacks();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].result.result, Result::FileNotFound);
    EXPECT_FALSE(answers[0].ioFailure);
    EXPECT_TRUE(answers[0].result.fileName.empty());
    EXPECT_EQ(answers[1].result.result, Result::Fail);
    EXPECT_TRUE(answers[1].ioFailure);
}

TEST(StoreSharedContent, NotLoggedOnRefusesTheDownloadAndKnowsNoName) {
    const auto folder = FreshFolder();
    StartOptions options = LocalOptions(folder);
    options.loggedOn = false;
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    // The file exists and is shared, so the refusal comes from the login state alone. A refused
    // request returns 0 as its call handle, and even the player's own id has no name.
    WriteBytes(folder / "Sample.wcr", 10);
    client->ShareFile(0, folder / "Sample.wcr");
    EXPECT_EQ(client->UGCDownload(0), 0u);
    EXPECT_EQ(client->PersonaName(kLocalUserId), "");
}

TEST(StorePersonaName, OnlyThePlayersOwnIdHasAName) {
    const auto folder = FreshFolder();
    StartOptions options = LocalOptions(folder);
    options.personaName = "Abcdefghijklmnop";
    auto client = StartOrFail(options);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->PersonaName(kLocalUserId), "Abcdefghijklmnop");
    // The id next to the player's own and the id 0 both give an empty name rather than an error.
    EXPECT_EQ(client->PersonaName(kLocalUserId + 1), "");
    EXPECT_EQ(client->PersonaName(0), "");
}

}  // namespace
