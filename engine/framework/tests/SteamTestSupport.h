#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/framework/Steam/SteamSession.h"
#include "engine/framework/Steam/SteamTables.h"
#include "platform/store/Client.h"

namespace steam_test {

// A connection over a store of its own, with the application's three tables
// and a trace of every request the connection makes of the store.
class SteamTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = wc_test::FreshTempFolder("wc-steam-tests");
        options.database = folder / "store.sqlite";
    }

    void TearDown() override { session.reset(); }

    // Opens the connection and hands it the tables, as the application does at start-up.
    void Open() {
        session = Tamber::Framework::StartSteamSession(options);
        ASSERT_NE(session, nullptr);
        session->Client().SetTrace([this](std::string_view line) { trace.emplace_back(line); });
        Tamber::Framework::SteamSetAchievements(session.get(), &achievements);
        Tamber::Framework::SteamSetStats(session.get(), &stats);
        Tamber::Framework::SteamSetLeaderboards(session.get(), &boards);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Tamber::Framework::SteamRunFrame(session.get());
        }
    }

    // Frames until the stats have arrived (the third frame at the earliest).
    void FramesUntilValid() {
        for (int i = 0; i < 5 && !session->m_statsAndAchievements->IsValid(); ++i) {
            Frame();
        }
        ASSERT_TRUE(session->m_statsAndAchievements->IsValid());
    }

    int Count(std::string_view prefix) const {
        return static_cast<int>(std::count_if(
            trace.begin(), trace.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    // A client of its own on the same store, as another player or an earlier run.
    std::unique_ptr<platform::store::Client> DirectClient(
        std::uint64_t userId = platform::store::kLocalUserId) {
        platform::store::StartOptions direct = options;
        direct.userId = userId;
        std::string error;
        auto client = platform::store::Start(direct, error);
        EXPECT_NE(client, nullptr) << error;
        return client;
    }

    std::filesystem::path folder;
    platform::store::StartOptions options;
    std::vector<Tamber::Framework::tbSteamAchievement> achievements =
        Tamber::Framework::MakeSteamAchievements();
    std::vector<Tamber::Framework::tbSteamStat> stats = Tamber::Framework::MakeSteamStats();
    std::vector<Tamber::Framework::tbSteamLeaderboard> boards = Tamber::Framework::MakeSteamLeaderboards();
    std::vector<std::string> trace;
    std::unique_ptr<Tamber::Framework::CSteamSession> session;
};

}  // namespace steam_test
