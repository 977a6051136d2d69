/*
 * Carries achievements and stats between the caller's tables and the store. RunFrame drives it:
 * the first frame marks the trophies installed, later ones request the stats until a request is
 * accepted, and nothing is sent before OnUserStatsReceived has set m_valid. From then on each
 * frame empties the unlock queue into the store and stores pending changes. The answers arrive as
 * callbacks while the client runs them, so the client has to be pumped for any of this to advance.
 */
#include "engine/framework/Steam/StatsAndAchievements.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/framework/Steam/SteamMessages.h"

namespace Tamber::Framework {

using platform::store::Result;

// The subscriptions capture this object's address, which is why it cannot be copied. Only the low
// 24 bits of the application id are kept for comparison with the events' game id: 0x01000010 would
// become 0x10.
CStatsAndAchievements::CStatsAndAchievements(platform::store::Client& client)
    : m_client(&client),
      m_callbackUserStatsReceived(client, [this](const auto& event) { OnUserStatsReceived(event); }),
      m_callbackUserStatsStored(client, [this](const auto& event) { OnUserStatsStored(event); }),
      m_callbackAchievementStored(client, [this](const auto& event) { OnAchievementStored(event); }),
      m_callbackPS3TrophiesInstalled(client, [this](const auto& event) { OnPS3TrophiesInstalled(event); }),
      m_gameId(client.AppId() & 0xFFFFFFu) {}

void CStatsAndAchievements::UnlockAchievement(int index) {
    // The index is not checked until RunFrame takes it from the queue, so an unlock may be queued
    // before the achievement table is set.
    m_unlockQueue.push_back(index);
}

void CStatsAndAchievements::SetStat(int index, float value) {
    if (!IsTableIndex("SetStat", "stat", index, m_stats != nullptr ? m_stats->size() : 0)) {
        return;
    }
    (*m_stats)[static_cast<std::size_t>(index)].value = value;
    // Only the table changes here; StoreStatsIfDirty sends it later. Setting the same stat to 5
    // and then 7 before that sends just the 7.
    m_storePending = true;
}

void CStatsAndAchievements::RunFrame() {
    if (!m_trophiesInstalled) {
        // The local store installs no trophies: the first frame only marks them installed.
        m_trophiesInstalled = true;
    } else if (!m_requested) {
        // A refused request is tried again next frame.
        m_requested = m_client->RequestCurrentStats();
    }
    // Until the stats have arrived, the queue and the pending flag are left as they are.
    if (!m_valid) {
        return;
    }
    for (int index : m_unlockQueue) {
        // A skipped index is not kept, since the whole queue is cleared after the loop. The table
        // should therefore be set before the stats arrive.
        if (m_achievements == nullptr ||
            !IsTableIndex("UnlockAchievement", "achievement", index, m_achievements->size())) {
            continue;
        }
        tbSteamAchievement& achievement = (*m_achievements)[static_cast<std::size_t>(index)];
        // Skips achievements the player already has, whether reported by the store or unlocked
        // earlier in this queue, so a duplicate causes no second store.
        if (!achievement.achieved) {
            achievement.achieved = true;
            achievement.icon = 0;
            m_client->SetAchievement(achievement.apiName);
            m_storePending = true;
        }
    }
    m_unlockQueue.clear();
    // Runs after the queue so that unlocks made in this frame are stored in the same frame.
    StoreStatsIfDirty();
}

void CStatsAndAchievements::StoreStatsIfDirty() {
    if (!m_storePending) {
        return;
    }
    if (m_stats != nullptr) {
        // The table does not record which stat changed, so one change sends every entry.
        for (const tbSteamStat& stat : *m_stats) {
            m_client->SetStat(stat.name, stat.value);
        }
    }
    // The flag falls only when the store accepts the request; otherwise the next frame sends
    // everything again. The outcome of the storing itself comes later, in OnUserStatsStored.
    m_storePending = !m_client->StoreStats();
}

void CStatsAndAchievements::OnUserStatsReceived(const platform::store::StatsReceived& received) {
    if (received.gameId != m_gameId) {
        return;
    }
    if (received.result != Result::Ok) {
        SteamDebugMessage(fmt::format("RequestStats - failed, {}\n", static_cast<int>(received.result)));
        return;
    }
    SteamDebugMessage("Received stats and achievements from Steam\n");
    // Opens the gate in RunFrame; it is never closed again.
    m_valid = true;
    if (m_achievements != nullptr) {
        for (tbSteamAchievement& achievement : *m_achievements) {
            // Overwrites the table's flag with the store's, so RunFrame compares queued unlocks
            // with the player's real state.
            m_client->GetAchievement(achievement.apiName, achievement.achieved);
            achievement.displayName =
                BoundedText(m_client->GetAchievementDisplayAttribute(achievement.apiName, "name"), 128);
            achievement.description =
                BoundedText(m_client->GetAchievementDisplayAttribute(achievement.apiName, "desc"), 256);
        }
    }
    if (m_stats != nullptr) {
        for (tbSteamStat& stat : *m_stats) {
            m_client->GetStat(stat.name, stat.value);
        }
    }
}

void CStatsAndAchievements::OnUserStatsStored(const platform::store::StatsStored& stored) {
    if (stored.gameId != m_gameId) {
        return;
    }
    if (stored.result == Result::Ok) {
        SteamDebugMessage("StoreStats - success\n");
    } else if (stored.result == Result::InvalidParam) {
        // Some values were refused: read back what the store kept.
        SteamDebugMessage("StoreStats - some failed to validate\n");
        // A made-up success event with our own game id passes both checks of that method and
        // reloads the tables through the normal path.
        OnUserStatsReceived({m_gameId, Result::Ok, 0});
    } else {
        SteamDebugMessage(fmt::format("StoreStats - failed, {}\n", static_cast<int>(stored.result)));
    }
}

void CStatsAndAchievements::OnAchievementStored(const platform::store::AchievementStored& stored) {
    if (stored.gameId != m_gameId) {
        return;
    }
    // A maximum of zero marks a full unlock; otherwise the event reports partial progress, such as
    // 3 of 10.
    if (stored.maxProgress != 0) {
        SteamDebugMessage(fmt::format("Achievement '{}' progress callback, ({},{})\n", stored.achievementName,
                                      stored.currentProgress, stored.maxProgress));
    } else {
        SteamDebugMessage(fmt::format("Achievement '{}' unlocked!", stored.achievementName));
    }
}

void CStatsAndAchievements::OnPS3TrophiesInstalled(const platform::store::TrophiesInstalled& installed) {
    if (installed.gameId != m_gameId) {
        return;
    }
    if (installed.result == Result::Ok) {
        m_trophiesInstalled = true;
        return;
    }
    if (installed.result == Result::DiskFull) {
        SteamDebugMessage(
            fmt::format("Failed to install PS3 trophies because the HD is full (required space={})\n",
                        installed.requiredDiskSpace),
            256);
    } else {
        SteamDebugMessage(
            fmt::format("Failed to install PS3 trophies ({})", static_cast<int>(installed.result)), 256);
    }
    // Unlike a return, this does not unwind the stack: destructors of local objects in the callers
    // do not run.
    std::exit(1);
}

}  // namespace Tamber::Framework
