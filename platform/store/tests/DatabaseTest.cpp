/*
 * Drives the store through its SQLite file: which files it refuses to open, when it first writes
 * one, and what it reports about the files beside it. Each test works in a fresh folder. The
 * refusal test mostly lets a client write a real database, closes that client, damages the file
 * from outside and then starts a second client on it. A refused start returns null, fills the
 * error text and must leave the file's bytes alone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/os/Files.h"

namespace fs = std::filesystem;
using namespace platform::store;
using store_test::FreshFolder;
using store_test::LocalOptions;
using store_test::ReceiveStats;
using store_test::StartOrFail;

namespace {

// A database made outside the store, from SQL text.
void MakeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it is missing, so this serves both for building a
    // database and for altering one that RealStore left behind.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    // A failed read gives an empty vector, the same as an empty file; the reason is dropped.
    std::string error;
    return platform::os::ReadWholeFile(file, error).value_or(std::vector<std::uint8_t>{});
}

// Makes a store database with one stored stat and returns its bytes.
std::vector<std::uint8_t> RealStore(const fs::path& folder) {
    // The client is a local, so it is gone when this returns and the caller may then change the
    // file. StoreStats has to come before the bytes are read, because nothing is on disk until
    // then.
    auto client = StartOrFail(LocalOptions(folder));
    if (client == nullptr) {
        return {};
    }
    ReceiveStats(*client);
    client->SetStat("TopSpeed", 3.0f);
    client->StoreStats();
    return Bytes(folder / "store.sqlite");
}

}  // namespace

TEST(StoreDatabase, ABadFileFailsTheStartNamesTheFileAndIsLeftAsItWas) {
    struct Case {
        const char* name;
        std::string expected;  // part of the error
    };
    const Case cases[] = {
        {"text", "not a store database"},
        {"truncated", "store.sqlite"},
        {"foreign table", "table \"stats\" is missing or not the store's"},
        {"extra table", "has 5 tables, expected 4"},
        {"missing table", "has 3 tables, expected 4"},
        {"extra view", "holds a view \"everything\" of its own"},
        {"newer version", "has version 7, expected 1"},
        {"broken rule", "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshFolder();
        const fs::path file = folder / "store.sqlite";
        const std::string name = c.name;
        if (name == "text") {
            std::ofstream(file) << "this is not a database at all, just some words";
        } else if (name == "truncated") {
            const std::vector<std::uint8_t> whole = RealStore(folder);
            // Half of more than 4096 bytes still leaves at least 2048, so the cut file keeps the
            // 100-byte header that marks a SQLite database.
            ASSERT_GT(whole.size(), 4096u);
            std::string error;
            ASSERT_TRUE(
                platform::os::WriteFileAtomically(file, std::span(whole).first(whole.size() / 2), error));
        } else if (name == "foreign table") {
            // The version and the four table names are the expected ones here, so what gives this
            // file away is the columns.
            MakeDatabase(
                file,
                "PRAGMA user_version = 1; CREATE TABLE stats (user, name, value); CREATE TABLE achievements "
                "(x); CREATE TABLE boards (x); CREATE TABLE scores (x);");
        } else if (name == "extra table") {
            RealStore(folder);
            MakeDatabase(file, "CREATE TABLE notes (text);");
        } else if (name == "missing table") {
            RealStore(folder);
            MakeDatabase(file, "DROP TABLE scores;");
        } else if (name == "extra view") {
            RealStore(folder);
            MakeDatabase(file, "CREATE VIEW everything AS SELECT * FROM stats;");
        } else if (name == "newer version") {
            RealStore(folder);
            MakeDatabase(file, "PRAGMA user_version = 7;");
        } else if (name == "broken rule") {
            RealStore(folder);
            MakeDatabase(file,
                         "PRAGMA ignore_check_constraints = 1; "
                         "INSERT INTO scores VALUES (1, 1, 99999999999, 1, x'');");
        }
        // Taken after the damage and before the start, so the comparison at the end catches a
        // start that repairs, upgrades or rewrites the file it refuses.
        const std::vector<std::uint8_t> before = Bytes(file);
        std::string error;
        EXPECT_EQ(Start(LocalOptions(folder), error), nullptr);
        EXPECT_NE(error.find("store.sqlite"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(Bytes(file), before);
    }
}

TEST(StoreDatabase, AnEmptyFileIsANewStore) {
    const fs::path folder = FreshFolder();
    // Opening for output and closing at once leaves a file of zero bytes.
    std::ofstream(folder / "store.sqlite").close();
    auto client = StartOrFail(LocalOptions(folder));
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    float value = -1.0f;
    ASSERT_TRUE(client->GetStat("TopSpeed", value));
    EXPECT_EQ(value, 0.0f);
}

TEST(StoreDatabase, NothingIsWrittenUntilSomethingIsStored) {
    const fs::path folder = FreshFolder();
    auto client = StartOrFail(LocalOptions(folder));
    ASSERT_NE(client, nullptr);
    ReceiveStats(*client);
    // Starting and receiving stats leave no file behind. The first StoreStats makes it, even
    // though no stat was set, and the temporary file of the save must be gone afterwards.
    EXPECT_FALSE(fs::exists(folder / "store.sqlite"));
    ASSERT_TRUE(client->StoreStats());
    EXPECT_TRUE(fs::exists(folder / "store.sqlite"));
    EXPECT_FALSE(fs::exists(folder / "store.sqlite.tmp"));
}

TEST(StoreDatabase, RemoteStorageCountsTheFilesBesideTheDatabase) {
    const fs::path folder = FreshFolder();
    auto client = StartOrFail(LocalOptions(folder));
    ASSERT_NE(client, nullptr);
    // The Remote folder does not exist yet, which counts as zero files.
    EXPECT_EQ(client->RemoteFileCount(), 0);
    fs::create_directories(folder / "Remote");
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before they are counted: 10 + 5 = 15 in use, which is the total minus what is available.
    std::ofstream(folder / "Remote" / "track1.wzt") << "0123456789";
    std::ofstream(folder / "Remote" / "track2.wzt") << "01234";
    EXPECT_EQ(client->RemoteFileCount(), 2);
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    ASSERT_TRUE(client->RemoteQuota(total, available));
    EXPECT_EQ(total - available, 15u);
}

TEST(StoreDatabase, AMissingAchievementTableFailsTheStart) {
    const fs::path folder = FreshFolder();
    StartOptions options = LocalOptions(folder);
    options.achievementTable = folder / "NoSuchTable.txt";
    std::string error;
    EXPECT_EQ(Start(options, error), nullptr);
    EXPECT_NE(error.find("NoSuchTable.txt"), std::string::npos) << error;
}
