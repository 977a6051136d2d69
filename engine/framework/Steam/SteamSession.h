#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/framework/Steam/Leaderboards.h"
#include "engine/framework/Steam/StatsAndAchievements.h"
#include "engine/framework/Steam/SteamTables.h"
#include "platform/store/Client.h"

namespace Tamber::Framework {

// The connection record: the client, the player, the stats-and-achievements
// and leaderboard objects and the remote storage. Destroying it deletes the
// two objects first and then ends the connection.
class CSteamSession {
    // First, so that it is the last to go.
    std::unique_ptr<platform::store::Client> m_client;

public:
    explicit CSteamSession(std::unique_ptr<platform::store::Client> client);
    ~CSteamSession();
    CSteamSession(const CSteamSession&) = delete;
    CSteamSession& operator=(const CSteamSession&) = delete;

    platform::store::Client& Client() { return *m_client; }

    std::uint64_t m_userId = 0;  // 0 when the player is not logged on
    std::unique_ptr<CStatsAndAchievements> m_statsAndAchievements;
    std::unique_ptr<CLeaderboards> m_leaderboards;
    platform::store::Client* m_remoteStorage = nullptr;
    int m_fileCount = 0;
    std::uint64_t m_quotaTotal = 0;
    std::uint64_t m_quotaAvailable = 0;
};

// Makes the connection record over a started client and publishes its remote
// storage (GetSteamRemoteStorage) until the record goes.
std::unique_ptr<CSteamSession> CreateSteamSession(std::unique_ptr<platform::store::Client> client);

// Connects to the store and makes the connection record. When the store does
// not start, writes "SteamAPI_Init() failed" and the reason to the debug
// output, logs the player's message "Steam must be running to play this game
// (SteamAPI_Init() failed)." once, and returns null: the game goes on without
// stats, achievements and boards.
std::unique_ptr<CSteamSession> StartSteamSession(const platform::store::StartOptions& options);

// The store's warning hook: the text goes to the debug output.
void SteamWarningHook(int severity, std::string_view text);

// The remote storage of the open connection, for the Workshop code; null without one.
platform::store::Client* GetSteamRemoteStorage();

// The Steam step of the frame move: runs the client's callbacks, then the
// per-frame step of the stats and achievements. Does nothing without a record.
void SteamRunFrame(CSteamSession* session);

// The framework manager's seven Steam operations. Each does nothing and
// returns 1 without a connection record.
int SteamUnlockAchievement(CSteamSession* session, int index);
int SteamSetStat(CSteamSession* session, int index, float value);
int SteamSetAchievements(CSteamSession* session, std::vector<tbSteamAchievement>* table);
int SteamSetStats(CSteamSession* session, std::vector<tbSteamStat>* table);
int SteamRefreshLeaderboards(CSteamSession* session);
int SteamUploadScore(CSteamSession* session, int index, float score);
int SteamSetLeaderboards(CSteamSession* session, std::vector<tbSteamLeaderboard>* table);

}  // namespace Tamber::Framework
