#pragma once

#include <cstdint>
#include <vector>

#include "engine/framework/Steam/SteamTables.h"
#include "platform/store/Client.h"
#include "platform/store/Dispatch.h"

namespace Tamber::Framework {

// Requests, receives, sets and stores the player's stats and achievements.
// Unlocks and stat changes made before the stats arrive wait in the queue and
// the table and are sent once they have arrived. The tables belong to the
// caller and must outlive this object (or be replaced); this object must go
// before its client.
class CStatsAndAchievements {
public:
    explicit CStatsAndAchievements(platform::store::Client& client);
    CStatsAndAchievements(const CStatsAndAchievements&) = delete;
    CStatsAndAchievements& operator=(const CStatsAndAchievements&) = delete;

    void SetAchievements(std::vector<tbSteamAchievement>* table) { m_achievements = table; }
    void SetStats(std::vector<tbSteamStat>* table) { m_stats = table; }

    // Queues the achievement for the next flush; repeating it is harmless.
    void UnlockAchievement(int index);
    // Stores the value in the stat table and marks the stats for storing. An
    // index outside the table (or no table) is logged and ignored.
    void SetStat(int index, float value);

    // The per-frame step, after the client's callbacks ran: requests the stats
    // until they arrive, then sends the queued unlocks and stores what changed.
    void RunFrame();
    // Sends every stat of the table and asks the store to keep them, when
    // anything is pending; stays pending when the store refuses.
    void StoreStatsIfDirty();

    // The callbacks; each ignores an answer meant for another game.
    void OnUserStatsReceived(const platform::store::StatsReceived& received);
    void OnUserStatsStored(const platform::store::StatsStored& stored);
    void OnAchievementStored(const platform::store::AchievementStored& stored);
    // A failed installation ends the process with exit code 1.
    void OnPS3TrophiesInstalled(const platform::store::TrophiesInstalled& installed);

    bool IsRequested() const { return m_requested; }
    bool IsValid() const { return m_valid; }
    bool IsStorePending() const { return m_storePending; }
    bool AreTrophiesInstalled() const { return m_trophiesInstalled; }
    std::uint64_t GameId() const { return m_gameId; }

private:
    platform::store::Client* m_client;
    platform::store::Subscription<platform::store::StatsReceived> m_callbackUserStatsReceived;
    platform::store::Subscription<platform::store::StatsStored> m_callbackUserStatsStored;
    platform::store::Subscription<platform::store::AchievementStored> m_callbackAchievementStored;
    platform::store::Subscription<platform::store::TrophiesInstalled> m_callbackPS3TrophiesInstalled;
    std::uint64_t m_gameId;
    bool m_requested = false;
    bool m_valid = false;
    bool m_storePending = false;
    bool m_trophiesInstalled = false;
    std::vector<int> m_unlockQueue;
    std::vector<tbSteamAchievement>* m_achievements = nullptr;
    std::vector<tbSteamStat>* m_stats = nullptr;
};

}  // namespace Tamber::Framework
